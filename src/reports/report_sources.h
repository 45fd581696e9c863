#pragma once

#include "reports/formula.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace varnel {

class Database;

// One column of a report's data. Values arrive as QVariant: text as QString, money as qint64
// ten-thousandths, numbers as double, dates as QDate, yes/no as bool; a NULL as an invalid
// QVariant.
struct SourceColumn {
    QString name;
    QString sql; // the expression that reads it; empty for a column worked out from the others
    FieldType type;
};

using SourceRow = std::vector<QVariant>;

// The data a report definition reads, by name ("sales", "labels", ...). All the SQL of the
// reports lives here: a definition names a source and lays out its columns, and a selection
// formula may name the source's fields ({Sale.ReceiptDate}).
struct ReportSource {
    QString name;
    std::vector<SourceColumn> columns; // those with sql first, in select order, then the worked-out ones
    QString from;
    // A cheaper FROM for a run without a selection formula (no joins a formula would need); empty
    // when there is none.
    QString fromUnselected;
    QString where; // always applied, before the selection formula; may be empty
    QString groupBy; // for sources that sum; may be empty
    QString orderBy; // the first key is the field a definition may group by
    FieldMap fields; // what a selection formula may name
    std::function<void(SourceRow&)> derive; // fills the worked-out columns; may be empty

    int columnIndex(const QString& name) const; // -1 when there is none
    const SourceColumn* column(const QString& name) const;
};

// The source called name, or null.
const ReportSource* findSource(const QString& name);
QStringList sourceNames();

// Reads the rows of a source under a condition, one at a time, in the source's order. The
// visitor sees a row that is only valid during the call. Throws DbError.
void readSource(Database& db, const ReportSource& source, const SqlCondition& condition,
    const std::function<void(const SourceRow&)>& visit);

// The sums of value per label for a chart, in label order, under the same condition.
std::vector<std::pair<QVariant, QVariant>> readChart(Database& db, const ReportSource& source,
    const SqlCondition& condition, const QString& labelColumn, const QString& valueColumn);

// Binds the values of a condition from position first on.
class Statement;
void bindCondition(Statement& statement, const SqlCondition& condition, int first = 1);

} // namespace varnel
