#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QIODevice;

namespace varnel {

// One record of a CSV file: its fields, and the line of the file it starts on (from 1), which is
// what a person finds in an editor even when a quoted field spans lines.
struct CsvRecord {
    std::int64_t line = 0;
    QStringList fields;
};

// What stopped reading a file: it could not be read, it is not UTF-8 text, or its quoting is
// broken. line is 0 when the whole file is at fault.
struct CsvFault {
    std::int64_t line = 0;
    QString reason;
};

// Told how far reading has come: the file's lines read so far and the bytes of its size.
using CsvProgress = std::function<void(std::int64_t lines, std::int64_t bytesRead, std::int64_t bytesTotal)>;

// Reads a CSV file record by record with libcsv: fields separated by commas, quoted with double
// quotes (a quote inside doubled), quoted fields may hold commas and line breaks. Lines end with
// LF or CR LF; a byte-order mark at the start is skipped; blank lines are no records. Blanks
// around an unquoted field are dropped, inside quotes they stay. Text must be UTF-8.
//
// visit is called for each record in order; it returns false to stop. Returns the fault that
// stopped reading, or one with an empty reason when the file was read to its end (or visit
// stopped it).
CsvFault readCsv(const QString& path, const std::function<bool(CsvRecord&)>& visit, const CsvProgress& progress = {});

// A field as a CSV file writes it: quoted when it holds a comma, a quote, a line break or blanks
// at either end (which an unquoted field would lose), with quotes doubled.
QByteArray csvField(const QString& text);
// A line of fields, ended with CR LF as spreadsheets write it.
QByteArray csvLine(const QStringList& fields);

} // namespace varnel
