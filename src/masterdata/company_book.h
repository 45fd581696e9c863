#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace varnel {

class Database;

// The store's own record. The nine texts keep the order of the company screen's boxes and of
// the record's first nine fields.
struct CompanyRecord {
    enum Field { Name, Address, City, State, Zip, Phone, Fax, Email, Web, FieldCount };
    std::array<QString, FieldCount> texts;
    QString compId; // "crsk", set when the record is made
    QString prtType; // "Parallel" or "Serial"
    QDate postDate; // the day the record was made
};

// The message naming the required entries when one of name, address, city, state, zip or phone
// is empty or only blanks; empty when the record may be stored. Fax, e-mail and web site may be
// left empty.
QString companyRecordProblem(const CompanyRecord& record);

// The one company record. Every method throws DbError when the store cannot be read or
// written; a write that fails has written nothing.
class CompanyBook {
public:
    explicit CompanyBook(Database& db)
        : m_db(db)
    {
    }

    // The first record, or nothing when the store has none.
    std::optional<CompanyRecord> load();

    // The printer choice of the first record, empty when there is no record.
    QString printerType();

    // Makes the record: the nine texts, CompID "crsk", the printer word and the record's
    // postDate. Refused when a company record already exists, since there is only one.
    void add(const CompanyRecord& record);

    // Rewrites the nine texts and the printer word of the first record; its CompID and PostDate
    // stay. Refused when there is no record.
    void update(const CompanyRecord& record);

private:
    Database& m_db;
};

} // namespace varnel
