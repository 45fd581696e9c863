#include "core/shipped_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace varnel {

namespace {

QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (or in a program without one), the kernel's link to
    // the running program says where it is.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

bool isShippedFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(QDir(path).filePath(QStringLiteral("store"))).isDir();
}

} // namespace

QString shippedFolder()
{
    const QString besideProgram = QDir::cleanPath(executableFolder() + QStringLiteral("/../share/varnel"));
    if (isShippedFolder(besideProgram))
        return besideProgram;
    const QString buildTree = QStringLiteral(VARNEL_BUILD_SHARE_DIR);
    if (isShippedFolder(buildTree))
        return buildTree;
    return {};
}

QString shippedFile(const QString& name)
{
    const QString folder = shippedFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace varnel
