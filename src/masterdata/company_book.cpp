/*
 * Reads and writes the store's single company record. CompanyBook::load and CompanyBook::update
 * both act on the row with the lowest CompKey. add refuses once any row exists.
 * companyRecordProblem checks the required texts before a save.
 */
#include "masterdata/company_book.h"

#include "data/database.h"
#include "devices/printer_choice.h"
#include "masterdata/masterdata_text.h"

namespace varnel {

namespace {

// Anything but "Parallel" prints on the serial printer wherever the choice is read, so
// that is what is stored for it.
QString printerWord(const QString& prtType)
{
    return printerWord(printerChoiceOf(prtType));
}

} // namespace

QString companyRecordProblem(const CompanyRecord& record)
{
    // This relies on the enum order, where Name to Phone are indices 0 to 5, so the three fields
    // after Phone are never required.
    for (int i = CompanyRecord::Name; i <= CompanyRecord::Phone; ++i) {
        if (record.texts[i].trimmed().isEmpty())
            return masterdataText::companyRequired();
    }
    return {};
}

std::optional<CompanyRecord> CompanyBook::load()
{
    // The nine texts come first in the column list, so column i fills texts[i]. CompID, PrtType
    // and PostDate follow at 9, 10 and 11.
    const auto row = m_db.prepared("SELECT CompName, CompAdd, CompCity, CompState, CompZip, CompPhone, CompFax, "
                                   "CompEmail, CompWeb, CompID, PrtType, PostDate FROM COMPANY ORDER BY CompKey LIMIT 1")
                         .one();
    if (!row)
        return std::nullopt;
    CompanyRecord record;
    for (int i = 0; i < CompanyRecord::FieldCount; ++i)
        record.texts[i] = row->text(i);
    record.compId = row->text(9);
    record.prtType = row->text(10);
    record.postDate = row->date(11);
    return record;
}

QString CompanyBook::printerType()
{
    const auto row = m_db.prepared("SELECT PrtType FROM COMPANY ORDER BY CompKey LIMIT 1").one();
    return row ? row->text(0) : QString();
}

void CompanyBook::add(const CompanyRecord& record)
{
    // The count and the insert share one transaction, and throwing before commit leaves it
    // uncommitted, so a refused add writes nothing.
    Transaction tx(m_db);
    if (m_db.prepared("SELECT count(*) FROM COMPANY").scalar() != 0)
        throw Refusal(QStringLiteral("The store already has its company record; change it with Edit instead."),
            Refusal::Subject::Record);
    const auto& t = record.texts;
    // CompID is the literal 'crsk', between Web and PrtType. That leaves eleven placeholders: the
    // nine texts, the printer word and postDate.
    m_db.prepared("INSERT INTO COMPANY (CompName, CompAdd, CompCity, CompState, CompZip, CompPhone, CompFax, "
                  "CompEmail, CompWeb, CompID, PrtType, PostDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'crsk', ?, ?)")
        .with(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], printerWord(record.prtType), record.postDate)
        .run();
    tx.commit();
}

void CompanyBook::update(const CompanyRecord& record)
{
    Transaction tx(m_db);
    const auto& t = record.texts;
    m_db.prepared("UPDATE COMPANY SET CompName = ?, CompAdd = ?, CompCity = ?, CompState = ?, CompZip = ?, "
                  "CompPhone = ?, CompFax = ?, CompEmail = ?, CompWeb = ?, PrtType = ? "
                  "WHERE CompKey = (SELECT min(CompKey) FROM COMPANY)")
        .with(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], printerWord(record.prtType))
        .run();
    // With no rows, min(CompKey) is NULL and the WHERE matches nothing. That gives 0 changes, so
    // the update is refused.
    if (m_db.changes() != 1)
        throw Refusal(QStringLiteral("The store has no company record to change; save a new one instead."),
            Refusal::Subject::Record);
    tx.commit();
}

} // namespace varnel
