/*
 * Reads the line-by-line text of a report file into a ReportDefinition. Each line is split into
 * words, the first word in any case picks the statement, and the remaining words fill one part of
 * the definition. A bad line throws DefinitionError with its line number. The first line with
 * words must be the header, and once every line is read the definition must name a source and have
 * columns or a label sheet. loadDefinition reads the file and rethrows any error with a message
 * that also names the path.
 */
#include "reports/report_definition.h"

#include "reports/reports_text.h"

#include <QFile>
#include <QFileInfo>
#include <map>

namespace varnel {

DefinitionError::DefinitionError(int line, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_line(line)
{
}

namespace {

// Every parse error goes through here, so both the message and the error object carry the line
// number.
[[noreturn]] void fail(int line, const QString& what)
{
    throw DefinitionError(line, reportsText::definitionLine(line, what));
}

// The words of a line; "quoted text" is one word, a doubled quote inside stands for one.
QStringList words(const QString& line, int lineNo)
{
    QStringList out;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        // A # outside quotes ends the line's words; inside quotes it is kept as text.
        if (line.at(i) == u'#')
            break;
        QString word;
        if (line.at(i) == u'"') {
            ++i;
            for (;;) {
                if (i >= line.size())
                    fail(lineNo, QStringLiteral("a quoted text has no closing quote"));
                if (line.at(i) == u'"') {
                    // A doubled quote inside a quoted text adds one quote and goes on, so "a ""b""
                    // c" gives the single word a "b" c.
                    if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                        word += u'"';
                        i += 2;
                        continue;
                    }
                    // The word ends at its closing quote even with no blank after it, so the next
                    // character starts a new word.
                    ++i;
                    break;
                }
                word += line.at(i++);
            }
        } else {
            while (i < line.size() && !line.at(i).isSpace())
                word += line.at(i++);
        }
        // An empty quoted text still adds a word, so "" counts toward a statement's number of
        // words.
        out << word;
    }
    return out;
}

int number(const QString& word, int lineNo, int low, int high, const char* what)
{
    bool ok = false;
    const int n = word.toInt(&ok);
    // The range is inclusive: for the font size, 6 and 24 pass and 25 fails. Text with letters or
    // decimals fails toInt.
    if (!ok || n < low || n > high)
        fail(lineNo,
            QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                .arg(QLatin1String(what))
                .arg(low)
                .arg(high)
                .arg(word));
    return n;
}

const std::map<QString, CellFormat>& formats()
{
    // Built once, on first use. Keys are lower case because the column words are lower-cased
    // before lookup, so Money and MONEY both match.
    static const std::map<QString, CellFormat> f { { QStringLiteral("text"), CellFormat::Text },
        { QStringLiteral("money"), CellFormat::Money }, { QStringLiteral("date"), CellFormat::Date },
        { QStringLiteral("whole"), CellFormat::Whole }, { QStringLiteral("quantity"), CellFormat::Quantity },
        { QStringLiteral("yesno"), CellFormat::YesNo }, { QStringLiteral("rate"), CellFormat::Rate },
        { QStringLiteral("ssn4"), CellFormat::Ssn4 }, { QStringLiteral("cashier"), CellFormat::Cashier },
        { QStringLiteral("code39"), CellFormat::Code39 } };
    return f;
}

void needWords(const QStringList& w, int low, int high, int lineNo, const char* form)
{
    // Both bounds are inclusive; form is the statement as it should be written, shown back in the
    // message.
    if (w.size() < low || w.size() > high)
        fail(lineNo, QStringLiteral("write it as: %1").arg(QLatin1String(form)));
}

} // namespace

ReportDefinition parseDefinition(const QString& text)
{
    ReportDefinition def;
    // A carriage return left at a line's end is a space to words(), so CRLF files read the same.
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool sawHeader = false;
    for (int i = 0; i < lines.size(); ++i) {
        // Line numbers count from 1 and include blank and comment lines, so they match what an
        // editor shows.
        const int lineNo = i + 1;
        const QStringList w = words(lines.at(i), lineNo);
        if (w.isEmpty())
            continue;
        const QString key = w.at(0).toLower();
        // The header is the first line with words; it must have exactly two words, and the version
        // must be written as 1.
        if (!sawHeader) {
            if (key != QLatin1String("varnel-report") || w.size() != 2 || w.at(1) != QLatin1String("1"))
                fail(lineNo, QStringLiteral("a report file begins with the line \"varnel-report 1\""));
            sawHeader = true;
            continue;
        }
        if (key == QLatin1String("source")) {
            needWords(w, 2, 2, lineNo, "source NAME");
            // The source name is lower-cased, while column fields and headings are kept as
            // written.
            def.source = w.at(1).toLower();
        } else if (key == QLatin1String("paper")) {
            needWords(w, 2, 3, lineNo, "paper Letter|A4 [portrait|landscape]");
            const QString size = w.at(1).toLower();
            if (size == QLatin1String("letter"))
                def.paper = QStringLiteral("Letter");
            else if (size == QLatin1String("a4"))
                def.paper = QStringLiteral("A4");
            else
                fail(lineNo, QStringLiteral("the paper is Letter or A4, not \"%1\"").arg(w.at(1)));
            // Without a third word, landscape keeps the value it already had.
            if (w.size() == 3) {
                const QString o = w.at(2).toLower();
                if (o != QLatin1String("portrait") && o != QLatin1String("landscape"))
                    fail(lineNo, QStringLiteral("the paper is portrait or landscape, not \"%1\"").arg(w.at(2)));
                def.landscape = o == QLatin1String("landscape");
            }
        } else if (key == QLatin1String("font")) {
            needWords(w, 2, 2, lineNo, "font POINTS");
            def.fontSize = number(w.at(1), lineNo, 6, 24, "the font size");
        } else if (key == QLatin1String("column")) {
            needWords(w, 4, 7, lineNo, "column \"Heading\" FIELD WIDTH [left|right|center] [FORMAT] [total]");
            ColumnDefinition c;
            c.heading = w.at(1);
            c.field = w.at(2);
            c.width = number(w.at(3), lineNo, 1, 200, "a column's width");
            // The words after the width may come in any order, and a later alignment or format
            // replaces an earlier one; for example, column "Sum" Amount 12 money right total sets
            // the format, the alignment and the total.
            for (int k = 4; k < w.size(); ++k) {
                const QString word = w.at(k).toLower();
                if (word == QLatin1String("left"))
                    c.align = Align::Left;
                else if (word == QLatin1String("right"))
                    c.align = Align::Right;
                else if (word == QLatin1String("center"))
                    c.align = Align::Center;
                else if (word == QLatin1String("total"))
                    c.total = true;
                else if (const auto f = formats().find(word); f != formats().end())
                    c.format = f->second;
                else
                    fail(lineNo, QStringLiteral("\"%1\" is no alignment, format or \"total\"").arg(w.at(k)));
            }
            def.columns.push_back(c);
        } else if (key == QLatin1String("group")) {
            needWords(w, 4, 4, lineNo, "group FIELD \"Heading\" \"Footer\"");
            // Only a second group line is refused; a repeated source, paper, font, grand-total,
            // chart or labels line replaces the earlier value.
            if (def.group)
                fail(lineNo, QStringLiteral("a report has one group"));
            def.group = GroupDefinition { w.at(1), w.at(2), w.at(3) };
        } else if (key == QLatin1String("grand-total")) {
            needWords(w, 2, 2, lineNo, "grand-total \"Label\"");
            def.grandTotal = w.at(1);
        } else if (key == QLatin1String("chart")) {
            needWords(w, 4, 4, lineNo, "chart LABELFIELD VALUEFIELD \"Caption\"");
            def.chart = ChartDefinition { w.at(1), w.at(2), w.at(3) };
        } else if (key == QLatin1String("labels")) {
            needWords(w, 3, 3, lineNo, "labels COLUMNS ROWS");
            def.labels = LabelSheetDefinition { number(w.at(1), lineNo, 1, 6, "the labels across"),
                number(w.at(2), lineNo, 1, 30, "the labels down") };
        } else {
            fail(lineNo, QStringLiteral("\"%1\" is not a statement of a report file").arg(w.at(0)));
        }
    }
    if (!sawHeader)
        fail(0, QStringLiteral("the file is empty"));
    if (def.source.isEmpty())
        fail(0, QStringLiteral("no source names the report's data"));
    // A label sheet needs no columns.
    if (!def.labels && def.columns.empty())
        fail(0, QStringLiteral("the report has no columns"));
    return def;
}

ReportDefinition loadDefinition(const QString& path)
{
    QFile file(path);
    // Checked before opening, so a missing file gets its own message rather than the open error's
    // text.
    if (!QFileInfo::exists(path))
        throw DefinitionError(0, reportsText::definitionProblem(path, QStringLiteral("the file is missing.")));
    if (!file.open(QIODevice::ReadOnly))
        throw DefinitionError(0, reportsText::definitionProblem(path, file.errorString() + QLatin1Char('.')));
    // A definition is a page of text; anything much bigger is not one.
    const QByteArray bytes = file.read(1 << 20);
    // read stops at 1 << 20 bytes (1048576); the rest of a larger file is not parsed.
    if (file.error() != QFileDevice::NoError)
        throw DefinitionError(0, reportsText::definitionProblem(path, file.errorString() + QLatin1Char('.')));
    try {
        return parseDefinition(QString::fromUtf8(bytes));
    } catch (const DefinitionError& e) {
        // The line number is kept, and the message is passed with the path to definitionProblem,
        // so one text names both the file and the fault.
        throw DefinitionError(e.line(), reportsText::definitionProblem(path, e.message() + QLatin1Char('.')));
    }
}

} // namespace varnel
