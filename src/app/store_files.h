#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace varnel {

class Devices;
class StoreDir;

// Registers the program's own resources (logo, default picture, help pages). They live in a
// static library, where nothing else would pull them in; safe to call any number of times.
void initResources();

// Writes into the store the files every store keeps a copy of (the help pages, the default
// picture of EmpPics, ...: everything under ":/store/"). Files already there are kept, so a
// store's own edits survive. Returns the paths that could not be written; empty when all is well.
QStringList installShippedFiles(const StoreDir& dir);

// The store's ports and printer, as its varnel.ini [devices] and the VARNEL_* variables map them
// at the moment of each printout.
std::unique_ptr<Devices> storeDevices(const StoreDir& dir);

} // namespace varnel
