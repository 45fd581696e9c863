#include "app/store_files.h"

#include "data/store.h"
#include "devices/devices.h"
#include "ui/behaviours.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

// Q_INIT_RESOURCE declares its function where it is used, so it must stand outside the namespace.
static void registerVarnelResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace varnel {

void initResources()
{
    static const bool registered = (registerVarnelResources(), true);
    (void)registered;
}

QStringList installShippedFiles(const StoreDir& dir)
{
    initResources();
    const QString root = QStringLiteral(":/store/");
    QStringList failed;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString resource = it.next();
        const QString target = dir.file(resource.mid(root.size()));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !extractResourceFile(resource, target))
            failed << target;
    }
    return failed;
}

std::unique_ptr<Devices> storeDevices(const StoreDir& dir)
{
    return makeStoreDevices([dir] { return PortMapping { dir.com1(), dir.lpt1(), dir.printer() }; });
}

} // namespace varnel
