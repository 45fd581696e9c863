/*
 * Copies every file under the shipped folder's store/ into the same relative path of a store,
 * creating folders as needed and collecting each target that could not be written. Builds the
 * store's devices from its port mapping.
 */
#include "app/store_files.h"

#include "app/app_text.h"
#include "core/shipped_files.h"
#include "data/store.h"
#include "devices/devices.h"
#include "ui/behaviours.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace varnel {

QStringList installShippedFiles(const StoreDir& dir)
{
    const QString folder = shippedFolder();
    if (folder.isEmpty())
        return { appText::shippedFilesMissing() };
    const QString root = QDir(folder).filePath(QStringLiteral("store")) + QLatin1Char('/');
    QStringList failed;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString shipped = it.next();
        // Cutting root, which ends in a slash, off the shipped path leaves the path relative to
        // store/, such as sub/file.
        const QString target = dir.file(shipped.mid(root.size()));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !extractResourceFile(shipped, target))
            failed << target;
    }
    return failed;
}

std::unique_ptr<Devices> storeDevices(const StoreDir& dir)
{
    return makeStoreDevices([dir] { return PortMapping { dir.com1(), dir.lpt1(), dir.printer() }; });
}

} // namespace varnel
