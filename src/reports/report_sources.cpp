/*
 * Holds every report source in a table built once on first use and keyed by lower-case name, and
 * turns a source plus a selection condition into SQL. makeSources gives each source its SELECT
 * columns, FROM, optional WHERE, GROUP BY and ORDER BY, and a FieldMap that translates a formula's
 * Table.Field names into aliased columns. readSource and readChart build their statements through
 * fromWhere and whereClause, bind the condition's parameters with bindCondition, and convert each
 * cell with readValue by the column's declared type. Worked-out columns have no SQL; the source's
 * derive function fills them after each row is read.
 */
#include "reports/report_sources.h"

#include "core/money.h"
#include "data/database.h"

#include <cmath>
#include <map>

namespace varnel {

// A linear, case-insensitive search in which the first column with a matching name wins, so
// "custid" finds "CustID".
int ReportSource::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const SourceColumn* ReportSource::column(const QString& name) const
{
    const int i = columnIndex(name);
    return i < 0 ? nullptr : &columns[size_t(i)];
}

namespace {

using T = FieldType;

// Registers each field under "Table.Name" for formulas and "alias.Name" for the SQL; for example,
// table "Sale", alias "s" and "Tax" map {Sale.Tax} to s.Tax.
void addFields(FieldMap& map, const QString& table, const QString& alias,
    std::initializer_list<std::pair<const char*, FieldType>> fields)
{
    for (const auto& [name, type] : fields)
        map.add(table + QLatin1Char('.') + QLatin1String(name), alias + QLatin1Char('.') + QLatin1String(name), type);
}

// The sale header's fields, shared by the sales source and the line sources, so a formula can
// select on {Sale.ReceiptDate} in any of them.
void saleFields(FieldMap& f)
{
    addFields(f, QStringLiteral("Sale"), QStringLiteral("s"),
        { { "ReceiptNo", T::Number }, { "ReceiptDate", T::Date }, { "CustID", T::Text }, { "SubTotal", T::Money },
            { "Tax", T::Money }, { "Disc", T::Money }, { "ReceiptTotal", T::Money }, { "PayType", T::Text },
            { "TransNo", T::Text }, { "Paid", T::YesNo }, { "PostDate", T::Date } });
}

// The part's fields under alias i, shared by every source that joins Inventory as i.
void inventoryFields(FieldMap& f)
{
    addFields(f, QStringLiteral("Inventory"), QStringLiteral("i"),
        { { "PartNo", T::Text }, { "UPCNo", T::Text }, { "PartDescp", T::Text }, { "PartPrice", T::Money },
            { "PartCost", T::Money }, { "Taxable", T::YesNo }, { "TaxRate", T::Money }, { "InvType", T::Text },
            { "Inactive", T::YesNo }, { "PostDate", T::Date } });
}

// A part's quantity on hand: what came in less what went out, over all its movements. A part
// without movements has none (NULL), which the lists show as an empty cell.
const char* const OnHand = "(SELECT PartNo, SUM(ReceiveQty) - SUM(SaleQty) AS OnHand FROM InventoryCount "
                           "GROUP BY PartNo) q";

// Amount times a quantity, to the ten-thousandth.
QVariant valueOf(const QVariant& qty, const QVariant& price)
{
    // A NULL quantity (a part without movements) or a NULL price gives a value of 0 rather than an
    // empty cell.
    if (!qty.isValid() || !price.isValid())
        return QVariant::fromValue(qint64(0));
    // The price is in ten-thousandths and the quantity is a double, and the product is rounded to
    // a whole ten-thousandth with halves going away from zero: 3 at 12500 (1.25) gives 37500, and
    // 2.5 at 3333 gives 8332.5, which becomes 8333.
    return QVariant::fromValue(qint64(std::llround(qty.toDouble() * double(price.toLongLong()))));
}

std::map<QString, ReportSource> makeSources()
{
    std::map<QString, ReportSource> all;
    // Keyed by the source's name, so a later source of the same name would replace an earlier one;
    // every name here is lower case, which findSource relies on when it lowercases its argument.
    const auto add = [&](ReportSource s) { all[s.name] = std::move(s); };

    {
        ReportSource s;
        s.name = QStringLiteral("customers");
        s.columns = { { "CustID", "c.CustID", T::Text }, { "CustName", "c.CustName", T::Text },
            { "CustAdd", "c.CustAdd", T::Text }, { "CustCity", "c.CustCity", T::Text },
            { "CustState", "c.CustState", T::Text }, { "CustZip", "c.CustZip", T::Text },
            { "CustPhone", "c.CustPhone", T::Text }, { "CustEmail", "c.CustEmail", T::Text },
            { "CreditHold", "c.CreditHold", T::YesNo }, { "CreditLimit", "c.CreditLimit", T::Money },
            { "Inactive", "c.Inactive", T::YesNo } };
        s.from = QStringLiteral("Customer c");
        s.orderBy = QStringLiteral("c.CustName, c.CustID");
        addFields(s.fields, QStringLiteral("Customer"), QStringLiteral("c"),
            { { "CustID", T::Text }, { "UPCNo", T::Text }, { "CustName", T::Text }, { "CustCity", T::Text },
                { "CustState", T::Text }, { "CustZip", T::Text }, { "CreditHold", T::YesNo },
                { "CreditLimit", T::Money }, { "Inactive", T::YesNo }, { "PostDate", T::Date } });
        add(std::move(s));
    }
    {
        // Never the whole social security number nor the date of birth: a list is read by
        // more people than the employee's record.
        ReportSource s;
        s.name = QStringLiteral("employees");
        // The list shows one combined name column, while formulas can still select on first and
        // last name separately through the fields below; SSNLast4 reads only the last four
        // characters of the stored number, and a value shorter than four characters gives empty
        // text.
        s.columns = { { "EmpID", "e.EmpID", T::Text }, { "EmpName", "e.EmpLName || ', ' || e.EmpFName", T::Text },
            { "EmpMidIn", "e.EmpMidIn", T::Text }, { "EmpCity", "e.EmpCity", T::Text },
            { "EmpState", "e.EmpState", T::Text }, { "EmpPhone", "e.EmpPhone", T::Text },
            { "EmpHireDate", "e.EmpHireDate", T::Date },
            { "SSNLast4", "CASE WHEN LENGTH(e.EmpSSN) >= 4 THEN SUBSTR(e.EmpSSN, LENGTH(e.EmpSSN) - 3, 4) ELSE '' END",
                T::Text },
            { "Inactive", "e.Inactive", T::YesNo } };
        s.from = QStringLiteral("Employee e");
        s.orderBy = QStringLiteral("e.EmpLName, e.EmpFName, e.EmpID");
        addFields(s.fields, QStringLiteral("Employee"), QStringLiteral("e"),
            { { "EmpID", T::Text }, { "EmpFName", T::Text }, { "EmpLName", T::Text }, { "EmpCity", T::Text },
                { "EmpState", T::Text }, { "EmpHireDate", T::Date }, { "Inactive", T::YesNo },
                { "PostDate", T::Date } });
        add(std::move(s));
    }
    {
        ReportSource s;
        s.name = QStringLiteral("inventory");
        // CostValue and RetailValue have no SQL and come last, at positions 8 and 9, so readSource
        // leaves them for derive; OnHand is at 6, PartCost at 4 and PartPrice at 5.
        s.columns = { { "PartNo", "i.PartNo", T::Text }, { "UPCNo", "i.UPCNo", T::Text },
            { "PartDescp", "i.PartDescp", T::Text }, { "InvType", "i.InvType", T::Text },
            { "PartCost", "i.PartCost", T::Money }, { "PartPrice", "i.PartPrice", T::Money },
            { "OnHand", "q.OnHand", T::Number }, { "Inactive", "i.Inactive", T::YesNo }, { "CostValue", "", T::Money },
            { "RetailValue", "", T::Money } };
        // The left join keeps parts without movements, whose OnHand is then NULL.
        s.from = QStringLiteral("Inventory i LEFT JOIN %1 ON q.PartNo = i.PartNo").arg(QLatin1String(OnHand));
        s.orderBy = QStringLiteral("i.PartNo");
        inventoryFields(s.fields);
        // Runs once per row after the SQL columns are read: cost value and retail value are the
        // on-hand quantity times the cost and times the price.
        s.derive = [](SourceRow& r) {
            r[8] = valueOf(r[6], r[4]);
            r[9] = valueOf(r[6], r[5]);
        };
        add(std::move(s));
    }
    {
        ReportSource s;
        s.name = QStringLiteral("movements");
        // Movement is the text the CASE gives for TransCode, and MoveDate is the receive date or,
        // when that is NULL, the sale date.
        s.columns = { { "PartNo", "m.PartNo", T::Text }, { "PartDescp", "COALESCE(i.PartDescp, '')", T::Text },
            { "OnHand", "q.OnHand", T::Number },
            { "Movement",
                "CASE m.TransCode WHEN 100 THEN 'Received' WHEN 99 THEN 'Adjusted' WHEN 88 THEN 'Sold' ELSE "
                "'Other' END",
                T::Text },
            { "MoveDate", "COALESCE(m.ReceiveDate, m.SaleDate)", T::Date }, { "QtyIn", "m.ReceiveQty", T::Number },
            { "QtyOut", "m.SaleQty", T::Number } };
        // Movements of a part that was deleted since are still the store's history.
        s.from = QStringLiteral("InventoryCount m LEFT JOIN Inventory i ON i.PartNo = m.PartNo LEFT JOIN %1 ON "
                                "q.PartNo = m.PartNo")
                     .arg(QLatin1String(OnHand));
        // Lists each part's movements in date order, with the transaction code breaking ties
        // within one date.
        s.orderBy = QStringLiteral("m.PartNo, COALESCE(m.ReceiveDate, m.SaleDate), m.TransCode");
        inventoryFields(s.fields);
        addFields(s.fields, QStringLiteral("InventoryCount"), QStringLiteral("m"),
            { { "PartNo", T::Text }, { "TransCode", T::Number }, { "ReceiveDate", T::Date },
                { "ReceiveQty", T::Number }, { "SaleDate", T::Date }, { "SaleQty", T::Number } });
        add(std::move(s));
    }
    {
        ReportSource s;
        s.name = QStringLiteral("reorder");
        // Here a part with no movements counts as 0 on hand, not NULL; with a reorder quantity of
        // 10 and 3 on hand, Shortfall is 7.
        s.columns = { { "PartNo", "i.PartNo", T::Text }, { "PartDescp", "i.PartDescp", T::Text },
            { "InvType", "i.InvType", T::Text }, { "OnHand", "COALESCE(q.OnHand, 0)", T::Number },
            { "ReOrderQty", "r.ReOrderQty", T::Number },
            { "Shortfall", "r.ReOrderQty - COALESCE(q.OnHand, 0)", T::Number },
            { "PartCost", "i.PartCost", T::Money } };
        // The inner join keeps only parts that have a reorder quantity.
        s.from = QStringLiteral("Inventory i JOIN InventoryReOrder r ON r.PartNo = i.PartNo LEFT JOIN %1 ON "
                                "q.PartNo = i.PartNo")
                     .arg(QLatin1String(OnHand));
        // Lists active parts at or below their reorder quantity; a part exactly at it appears with
        // a Shortfall of 0.
        s.where = QStringLiteral("i.Inactive = 0 AND COALESCE(q.OnHand, 0) <= r.ReOrderQty");
        s.orderBy = QStringLiteral("i.PartNo");
        inventoryFields(s.fields);
        // Lets a selection formula name the reorder quantity as well.
        s.fields.add(QStringLiteral("InventoryReOrder.ReOrderQty"), QStringLiteral("r.ReOrderQty"), T::Number);
        add(std::move(s));
    }
    {
        ReportSource s;
        s.name = QStringLiteral("barcodes");
        s.columns = { { "BarcodeID", "b.BarcodeID", T::Number }, { "UPCNo", "b.UPCNo", T::Text },
            { "Descp", "b.Descp", T::Text }, { "Location", "b.Location", T::Text }, { "Cost", "b.Cost", T::Money },
            { "PurchDate", "b.PurchDate", T::Date }, { "PostDate", "b.PostDate", T::Date },
            { "Printed", "b.Printed", T::YesNo } };
        s.from = QStringLiteral("Barcode b");
        s.orderBy = QStringLiteral("b.BarcodeID");
        addFields(s.fields, QStringLiteral("Barcode"), QStringLiteral("b"),
            { { "UPCNo", T::Text }, { "Descp", T::Text }, { "Location", T::Text }, { "Cost", T::Money },
                { "PurchDate", T::Date }, { "PostDate", T::Date }, { "Printed", T::YesNo } });
        add(std::move(s));
    }
    {
        ReportSource s;
        s.name = QStringLiteral("sales");
        s.columns = { { "ReceiptNo", "s.ReceiptNo", T::Number }, { "ReceiptDate", "s.ReceiptDate", T::Date },
            { "CustID", "s.CustID", T::Text }, { "CustName", "COALESCE(c.CustName, '')", T::Text },
            { "TransNo", "s.TransNo", T::Text }, { "SubTotal", "s.SubTotal", T::Money }, { "Tax", "s.Tax", T::Money },
            { "Disc", "s.Disc", T::Money }, { "ReceiptTotal", "s.ReceiptTotal", T::Money },
            { "PayType", "s.PayType", T::Text }, { "Paid", "s.Paid", T::YesNo } };
        // The left join keeps sales without a matching customer, whose CustName then shows as
        // empty text through COALESCE.
        s.from = QStringLiteral("Sale s LEFT JOIN Customer c ON c.CustID = s.CustID");
        s.orderBy = QStringLiteral("s.ReceiptDate, s.ReceiptNo");
        saleFields(s.fields);
        s.fields.add(QStringLiteral("Customer.CustName"), QStringLiteral("c.CustName"), T::Text);
        add(std::move(s));
    }
    // The line-level FROM shared by sales-by-type and sales-tax: each sales line with its sale,
    // and with its part when the part still exists.
    const QString lines
        = QStringLiteral("SalesDetail d JOIN Sale s ON s.ReceiptNo = d.ReceiptNo LEFT JOIN Inventory i ON i.PartNo "
                         "= d.PartNo");
    // Lets formulas on line sources name sale, part and line fields alike.
    const auto lineFields = [](FieldMap& f) {
        saleFields(f);
        inventoryFields(f);
        addFields(f, QStringLiteral("SalesDetail"), QStringLiteral("d"),
            { { "PartNo", T::Text }, { "Qty", T::Number }, { "Descp", T::Text }, { "Price", T::Money },
                { "LineTotal", T::Money } });
    };
    {
        ReportSource s;
        s.name = QStringLiteral("sales-by-type");
        // Grouping by PartNo leaves several descriptions per part, so MAX picks one.
        s.columns = { { "InvType", "COALESCE(i.InvType, '')", T::Text }, { "PartNo", "d.PartNo", T::Text },
            { "Descp", "MAX(d.Descp)", T::Text }, { "Qty", "SUM(d.Qty)", T::Number },
            { "Amount", "SUM(d.LineTotal)", T::Money } };
        s.from = lines;
        // Every line belongs to a sale; without a selection the sales need not be read at all, and
        // the lines are summed per part first, from the store's index of the part sums alone (in
        // part order, nothing to sort): 100,000 sales of ten lines take 0.2 s instead of 2.9 s. The
        // sums of those sums, and the greatest of the greatest, are the report's figures.
        s.fromUnselected = QStringLiteral("(SELECT PartNo, MAX(Descp) AS Descp, SUM(Qty) AS Qty, SUM(LineTotal) AS "
                                          "LineTotal FROM SalesDetail GROUP BY PartNo) d LEFT JOIN Inventory i ON "
                                          "i.PartNo = d.PartNo");
        // The group keys and order keys are the same, so the first ORDER BY key, the type, is the
        // field a definition may group by.
        s.groupBy = QStringLiteral("COALESCE(i.InvType, ''), d.PartNo");
        s.orderBy = s.groupBy;
        lineFields(s.fields);
        add(std::move(s));
    }
    {
        // The tax of a rate is what the receipts collected: the lines of one sale at one rate
        // are taxed together and rounded to the cent once, as the sales screen does, and then
        // added up per day and rate. The rate is the part's as the store keeps it now.
        ReportSource s;
        s.name = QStringLiteral("sales-tax");
        s.columns = { { "ReceiptDate", "t.ReceiptDate", T::Date }, { "TaxRate", "t.TaxRate", T::Money },
            { "TaxableSales", "SUM(t.Taxable)", T::Money }, { "NonTaxableSales", "SUM(t.NonTaxable)", T::Money },
            { "Tax", "SUM(t.Tax)", T::Money } };
        // A CASE with no ELSE gives NULL for a non-taxable part, so a sale's non-taxable lines
        // form their own group with a NULL rate.
        const QString rate = QStringLiteral("CASE WHEN i.Taxable = 1 THEN i.TaxRate END");
        // The line total in ten-thousandths times the rate; non-taxable lines add 0.
        const QString basis = QStringLiteral("SUM(CASE WHEN i.Taxable = 1 THEN d.LineTotal * i.TaxRate ELSE 0 END)");
        // Ten-thousandths times ten-thousandths of a percent: 10^8 of them make a cent; halves
        // go away from zero, as the ticket rounds its tax.
        const QString cents
            = QStringLiteral("(CASE WHEN %1 >= 0 THEN (%1 + 50000000) / 100000000 ELSE -((50000000 - %1) "
                             "/ 100000000) END) * 100")
                  .arg(basis);
        // The condition goes into the inner query through %WHERE%, so lines are filtered before
        // each sale is taxed, and the outer query only adds up per date and rate. Example: a 10.00
        // line (100000) at 6.25% (62500) gives a basis of 6,250,000,000; adding 50,000,000 and
        // dividing by 10^8 gives 63 cents, kept as 6300 ten-thousandths.
        s.from = QStringLiteral("(SELECT s.ReceiptDate AS ReceiptDate, %1 AS TaxRate, SUM(CASE WHEN i.Taxable = 1 THEN "
                                "d.LineTotal ELSE 0 END) AS Taxable, SUM(CASE WHEN i.Taxable = 1 THEN 0 ELSE "
                                "d.LineTotal END) AS NonTaxable, %2 AS Tax FROM %3%WHERE% GROUP BY s.ReceiptNo, "
                                "s.ReceiptDate, %1) t")
                     .arg(rate, cents, lines);
        s.groupBy = QStringLiteral("t.ReceiptDate, t.TaxRate");
        s.orderBy = s.groupBy;
        lineFields(s.fields);
        add(std::move(s));
    }
    {
        ReportSource s;
        s.name = QStringLiteral("cash-receipts");
        s.columns = { { "TransNo", "r.TransNo", T::Text }, { "PostDate", "r.PostDate", T::Date },
            { "BeginningTotal", "r.BeginningTotal", T::Money }, { "TotalCash", "r.TotalCash", T::Money },
            { "TotalCredit", "r.TotalCredit", T::Money }, { "TotalStoreCredit", "r.TotalStoreCredit", T::Money },
            { "EndingTotal", "r.EndingTotal", T::Money } };
        s.from = QStringLiteral("CashRegister r");
        s.orderBy = QStringLiteral("r.PostDate, r.TransNo");
        addFields(s.fields, QStringLiteral("CashRegister"), QStringLiteral("r"),
            { { "TransNo", T::Text }, { "BeginningTotal", T::Money }, { "TotalCash", T::Money },
                { "TotalCredit", T::Money }, { "TotalStoreCredit", T::Money }, { "EndingTotal", T::Money },
                { "PostDate", T::Date } });
        add(std::move(s));
    }
    return all;
}

const std::map<QString, ReportSource>& sources()
{
    // Built on the first call and kept for the program's life; C++ initializes a function-local
    // static once, even when several threads call at the same time.
    static const std::map<QString, ReportSource> all = makeSources();
    return all;
}

// Joins the source's own WHERE and the condition's SQL with AND; with neither it returns an empty
// string, so callers can always append the result, which otherwise starts with a space.
QString whereClause(const ReportSource& source, const SqlCondition& condition)
{
    QStringList parts;
    if (!source.where.isEmpty())
        parts << source.where;
    if (!condition.isEmpty())
        parts << condition.sql;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// A source that sums in two steps names the place of its conditions inside its FROM (%WHERE%).
QString fromWhere(const ReportSource& source, const SqlCondition& condition)
{
    static const QString mark = QStringLiteral("%WHERE%");
    // The cheaper FROM is used only when there is no condition and the source has one, because any
    // selection needs the full joins its fields name.
    const QString& from = condition.isEmpty() && !source.fromUnselected.isEmpty() ? source.fromUnselected : source.from;
    // A source with the %WHERE% mark gets its conditions at that mark and none after the FROM; any
    // other source gets its WHERE after the FROM.
    if (from.contains(mark))
        return QString(from).replace(mark, whereClause(source, condition));
    return from + whereClause(source, condition);
}

// Converts a cell by its column's declared type, not by what the database stored: money becomes
// qint64 ten-thousandths and numbers become double, while a NULL becomes an invalid QVariant
// whatever the type.
QVariant readValue(const RowCursor& row, int i, FieldType type)
{
    if (row.isNull(i))
        return QVariant();
    switch (type) {
    case FieldType::Text:
        return row.text(i);
    case FieldType::Money:
        return QVariant::fromValue(qint64(row.integer(i)));
    case FieldType::Number:
        return row.real(i);
    case FieldType::Date:
        return row.date(i);
    case FieldType::YesNo:
        return row.flag(i);
    }
    // Reached only for a FieldType value outside the listed cases.
    return QVariant();
}

} // namespace

const ReportSource* findSource(const QString& name)
{
    // Lowercased so that "Sales" and "sales" find the same source.
    const auto it = sources().find(name.toLower());
    return it == sources().end() ? nullptr : &it->second;
}

QStringList sourceNames()
{
    QStringList names;
    // Returned in the map's key order, which sorts them by name.
    for (const auto& [name, s] : sources())
        names << name;
    return names;
}

void bindCondition(Statement& statement, const SqlCondition& condition, int first)
{
    // Positions count up from first, one per parameter, in the order the condition lists them.
    int i = first;
    for (const SqlValue& v : condition.params)
        std::visit([&](const auto& value) { statement.bind(i++, value); }, v);
}

void readSource(Database& db, const ReportSource& source, const SqlCondition& condition,
    const std::function<void(const SourceRow&)>& visit)
{
    QStringList select;
    int selected = 0;
    // Only columns with SQL are selected; because the header keeps them first, position i in the
    // result is column i of the source.
    for (const SourceColumn& c : source.columns) {
        if (!c.sql.isEmpty()) {
            select << c.sql;
            ++selected;
        }
    }
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + fromWhere(source, condition);
    if (!source.groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + source.groupBy;
    if (!source.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + source.orderBy;

    // The byte array keeps the UTF-8 text alive while prepare reads it.
    const QByteArray text = sql.toUtf8();
    Statement statement = db.prepare(text.constData());
    // Parameters bind from position 1; a %WHERE% source carries the condition only once, inside
    // its FROM, so the placeholder count still matches.
    bindCondition(statement, condition);
    // One row, sized for every column, is reused for all rows: each row overwrites the selected
    // cells and derive rewrites the worked-out ones, which is why the visitor must not keep it.
    SourceRow row(source.columns.size());
    statement.each([&](const RowCursor& cursor) {
        for (int i = 0; i < selected; ++i)
            row[size_t(i)] = readValue(cursor, i, source.columns[size_t(i)].type);
        if (source.derive)
            source.derive(row);
        visit(row);
    });
}

std::vector<std::pair<QVariant, QVariant>> readChart(Database& db, const ReportSource& source,
    const SqlCondition& condition, const QString& labelColumn, const QString& valueColumn)
{
    const SourceColumn* label = source.column(labelColumn);
    const SourceColumn* value = source.column(valueColumn);
    std::vector<std::pair<QVariant, QVariant>> out;
    // Returns an empty list when either column is unknown or has no SQL, or when the source
    // already groups, since its expressions would then be aggregates that SQL cannot sum again per
    // label.
    if (!label || !value || label->sql.isEmpty() || value->sql.isEmpty() || !source.groupBy.isEmpty())
        return out;
    // Produces one row per distinct label expression, with the value expression summed under the
    // source's FROM and conditions; for example, sales by ReceiptDate with ReceiptTotal give one
    // pair per date, in date order.
    const QString sql = QStringLiteral("SELECT %1, SUM(%2) FROM %3%4 GROUP BY %1 ORDER BY %1")
                            .arg(label->sql, value->sql, fromWhere(source, condition), QString());
    const QByteArray text = sql.toUtf8();
    Statement statement = db.prepare(text.constData());
    bindCondition(statement, condition);
    statement.each([&](const RowCursor& cursor) {
        // The label and the sum are converted by their columns' types, so a money sum stays qint64
        // ten-thousandths.
        out.emplace_back(readValue(cursor, 0, label->type), readValue(cursor, 1, value->type));
    });
    return out;
}

} // namespace varnel
