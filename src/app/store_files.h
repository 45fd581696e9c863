#pragma once

#include <QString>
#include <QStringList>

namespace varnel {

class StoreDir;

// Registers the program's own resources (logo, default picture, help pages). They live in a
// static library, where nothing else would pull them in; safe to call any number of times.
void initResources();

// Writes into the store the files every store keeps a copy of (the help pages, the default
// picture of EmpPics, ...: everything under ":/store/"). Files already there are kept, so a
// store's own edits survive. Returns the paths that could not be written; empty when all is well.
QStringList installShippedFiles(const StoreDir& dir);

} // namespace varnel
