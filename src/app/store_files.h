#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace varnel {

class Devices;
class StoreDir;

// Writes into the store the files every store keeps a copy of (the help pages, the default
// picture of EmpPics, the report definitions: everything under "store/" of the program's shipped
// folder). Files already there are kept, so a store's own edits survive. Returns the paths that
// could not be written, or the shipped folder itself when the program's files are not there;
// empty when all is well.
QStringList installShippedFiles(const StoreDir& dir);

// The store's ports and printer, as its varnel.ini [devices] and the VARNEL_* variables map them
// at the moment of each printout.
std::unique_ptr<Devices> storeDevices(const StoreDir& dir);

} // namespace varnel
