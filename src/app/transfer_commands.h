#pragma once

#include "app/cli.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace varnel {

// The operands of import and export: what to move (kind) and the file. Returns what is wrong
// with the command line, or nothing.
QString parseTransfer(
    bool isImport, const QStringList& operands, bool dryRun, bool dated, QString& kind, QString& file);

int runImport(const CommandLine& cl, QTextStream& out, QTextStream& err, const CommandStatus& status);
int runExport(const CommandLine& cl, QTextStream& out, QTextStream& err, const CommandStatus& status);

} // namespace varnel
