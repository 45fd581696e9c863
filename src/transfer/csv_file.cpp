/*
 * Reads a CSV file one line at a time through libcsv in strict mode and decodes each field as
 * UTF-8. The C callbacks fill a shared Collect, and readCsv hands on the records each line
 * finished to a visitor that can stop the read. It returns a CsvFault naming the line of the first
 * read, quoting or decoding failure. csvField and csvLine write the other way, quoting only the
 * fields that need it.
 */
#include "transfer/csv_file.h"

#include "transfer/transfer_text.h"

#include <QFile>
#include <QStringDecoder>
#include <csv.h>

namespace varnel {

namespace {

// What libcsv hands back while a record is being read; its callbacks are plain C.
struct Collect {
    // Stateless, so each field decodes on its own and a bad sequence cannot carry into the next
    // field.
    QStringDecoder decoder { QStringDecoder::Utf8, QStringDecoder::Flag::Stateless };
    CsvRecord record;
    std::int64_t startLine = 0; // where the record being read began; 0 before it has
    std::int64_t line = 0; // the line being fed
    bool badText = false;
    bool stopped = false;
    std::vector<CsvRecord> done; // records finished during one feed
};

void fieldDone(void* bytes, std::size_t size, void* data)
{
    auto* c = static_cast<Collect*>(data);
    QString text = c->decoder.decode(QByteArrayView(static_cast<const char*>(bytes), qsizetype(size)));
    // One field that will not decode marks the whole read bad; readCsv stops after the current
    // line.
    if (c->decoder.hasError()) {
        c->badText = true;
        c->decoder.resetState();
    }
    c->record.fields.append(std::move(text));
}

void recordDone(int, void* data)
{
    auto* c = static_cast<Collect*>(data);
    c->record.line = c->startLine;
    c->done.push_back(std::move(c->record));
    // Reset after the move so the next record starts empty; startLine 0 lets readCsv set it at the
    // next line with content.
    c->record = CsvRecord {};
    c->startLine = 0;
}

bool blankLine(const QByteArray& line)
{
    for (char ch : line) {
        if (ch != '\r' && ch != '\n' && ch != ' ' && ch != '\t')
            return false;
    }
    return true;
}

} // namespace

CsvFault readCsv(const QString& path, const std::function<bool(CsvRecord&)>& visit, const CsvProgress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { 0, transferText::fileNotRead(path, file.errorString()) };
    const std::int64_t total = file.size();

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return { 0, transferText::fileNotRead(path, QStringLiteral("out of memory")) };
    struct Freed {
        csv_parser* p;
        ~Freed() { csv_free(p); }
    } freed { &parser };

    Collect c;
    std::int64_t bytesRead = 0;
    // Each record is handed on after the feed that finished it, with the line it began on; a
    // record is only known to begin at a line that holds more than its line end.
    const auto handOn = [&]() -> bool {
        for (CsvRecord& r : c.done) {
            if (c.badText)
                return false;
            // A false from the visitor ends the read, and readCsv returns no fault.
            if (!visit(r)) {
                c.stopped = true;
                return false;
            }
        }
        c.done.clear();
        return true;
    };
    const auto parseFault = [&](std::int64_t line) {
        return CsvFault { line, transferText::badQuoting(QString::fromLatin1(csv_strerror(csv_error(&parser)))) };
    };

    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.isEmpty() && file.error() != QFileDevice::NoError)
            return { c.line, transferText::fileNotRead(path, file.errorString()) };
        ++c.line;
        bytesRead += line.size();
        // A UTF-8 byte order mark is dropped so it does not join the first field's text.
        if (c.line == 1 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        if (c.startLine == 0 && !blankLine(line))
            c.startLine = c.line;
        // A count short of the line's length means libcsv met a fault in this line.
        if (csv_parse(&parser, line.constData(), std::size_t(line.size()), fieldDone, recordDone, &c)
            != std::size_t(line.size()))
            return parseFault(c.line);
        if (c.badText)
            return { c.done.empty() ? c.startLine : c.done.back().line, transferText::notUtf8() };
        if (!handOn())
            return {};
        if (progress && (c.line % 4096 == 0))
            progress(c.line, bytesRead, total);
    }
    // Saved first, because a record that csv_fini finishes resets startLine to 0.
    const std::int64_t lastStart = c.startLine;
    if (csv_fini(&parser, fieldDone, recordDone, &c) != 0)
        return parseFault(lastStart);
    if (c.badText)
        return { lastStart, transferText::notUtf8() };
    // The result is not checked; a stop by the visitor on the final records still returns no
    // fault.
    handOn();
    if (progress)
        progress(c.line, bytesRead, total);
    return {};
}

QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // A space or tab at either end is quoted too: " a" is written as a quoted field.
    const bool quote = bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')
        || (!bytes.isEmpty()
            && (bytes.front() == ' ' || bytes.front() == '\t' || bytes.back() == ' ' || bytes.back() == '\t'));
    if (!quote)
        return bytes;
    // Inner quotes are doubled, so a"b becomes "a""b".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QByteArray csvLine(const QStringList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += csvField(fields.at(i));
    }
    line += "\r\n";
    return line;
}

} // namespace varnel
