#pragma once

#include <QString>

namespace varnel {

// The folder of the files the program ships beside itself: the help pages, the report
// definitions, the default picture (all under "store/", by their place in a store directory)
// and the logo. Installed, it is <executable>/../share/varnel (/usr/share/varnel for
// /usr/bin/varnel); in the build tree the build lays the same folder out beside bin/, and a
// program built elsewhere in the tree (a benchmark) falls back to the build tree's copy. The
// working directory never counts. Empty when neither place holds the folder.
QString shippedFolder();

// A file of that folder by its place in it ("varnellogo.jpg", "store/help/index.html"); empty
// when the folder is missing.
QString shippedFile(const QString& name);

} // namespace varnel
