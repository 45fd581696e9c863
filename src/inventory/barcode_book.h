#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace varnel {

class Database;

inline constexpr int LabelUpcShortest = 10; // customer and employee cards
inline constexpr int LabelUpcLongest = 13; // parts
inline constexpr int LabelDescpLength = 25;
inline constexpr int LabelLocationLength = 8;

// A label waiting in the queue, as stored.
struct LabelRecord {
    QString upcNo; // the number between two asterisks, as the barcode font wants it
    QString descp;
    QString location;
    Money cost;
    QDate purchDate; // null when none was typed
    QDate postDate;
};

// The barcode screen's boxes as typed.
struct LabelEntry {
    QString upc;
    QString descp;
    QString location;
    QString cost;
    QString purchDate;
};

enum class LabelBox { None, Upc, Descp, Location, Cost, PurchDate };

struct LabelCheck {
    std::optional<LabelRecord> record;
    QString problem;
    LabelBox box = LabelBox::None;
};

// The label the boxes make, or the first thing wrong with them: a UPC # and a description are
// needed; the UPC # has 10 to 13 digits and nothing else; the cost (empty counts as 0) is an
// amount as every money box takes it (typedAmount); the purchase date is empty or a date (the six-digit form counts).
LabelCheck checkLabelEntry(const LabelEntry& entry, const QDate& postDate);

// True when the UPC box may hold the text: empty, or digits only (no sign, no decimal point).
bool labelUpcTypable(const QString& text);

// Appends labels to the queue. Never prints them and never marks them printed.
class BarcodeBook {
public:
    explicit BarcodeBook(Database& db)
        : m_db(db)
    {
    }
    // Throws Refusal for a record the checks would refuse, DbError when the store fails.
    void addLabel(const LabelRecord& label);

private:
    Database& m_db;
};

} // namespace varnel
