/*
 * Tests CompanyBook, which keeps the store's company record in the COMPANY table, and
 * companyRecordProblem, which checks the required entries. Each test starts from a fresh temporary
 * store, or from a demo store that already holds a record, and reads results back both through the
 * book and with raw SQL, so the values actually stored are checked too. add writes a record only
 * when none exists, fixes its ID and maps the printer choice to what it means; update changes only
 * the first row's texts and printer type; a write that fails must leave the record and the printer
 * type as they were.
 */
#include "masterdata/company_book.h"
#include "support/temp_store.h"

#include <QTest>

using namespace varnel;
using varnel::test::scalar;
using varnel::test::scalarText;
using varnel::test::TempStore;

namespace {

// Nine texts and a printer type make a record that passes companyRecordProblem, as requiredEntries
// checks first; the post date is fixed so tests can compare it.
CompanyRecord sampleRecord(const QString& prtType = QStringLiteral("Serial"))
{
    CompanyRecord r;
    r.texts = { "Harbor Goods", "12 Pier Rd", "Portland", "ME", "04101", "207-555-0142", "207-555-0143",
        "info@harbor.test", "www.harbor.test" };
    r.prtType = prtType;
    r.postDate = QDate(2026, 3, 14);
    return r;
}

} // namespace

class TestCompanyBook : public QObject {
    Q_OBJECT

private slots:
    void emptyStoreHasNoRecord();
    void addThenLoad_data();
    void addThenLoad();
    void addRefusedWhenRecordExists();
    void updateTouchesOnlyFirstRowTextsAndPrinter();
    void updateWithoutRecordIsRefused();
    void failedWriteLeavesNothing();
    void requiredEntries_data();
    void requiredEntries();
};

void TestCompanyBook::emptyStoreHasNoRecord()
{
    TempStore store;
    CompanyBook book(store.db());
    // With no row there is no record to load, and the printer type is an empty string.
    QVERIFY(!book.load().has_value());
    QCOMPARE(book.printerType(), QString());
}

void TestCompanyBook::addThenLoad_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::newRow("parallel") << "Parallel"
                              << "Parallel";
    QTest::newRow("serial") << "Serial"
                            << "Serial";
    // The printer choice is read as serial unless it is exactly "Parallel"; store what it means.
    QTest::newRow("lower-case parallel") << "parallel"
                                         << "Serial";
}

void TestCompanyBook::addThenLoad()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    TempStore store;
    CompanyBook book(store.db());
    CompanyRecord r = sampleRecord(chosen);
    // The caller's ID is not stored: the record reads back as crsk whatever was set.
    r.compId = QStringLiteral("ignored");
    book.add(r);

    const std::optional<CompanyRecord> back = book.load();
    QVERIFY(back.has_value());
    QCOMPARE(back->texts, r.texts);
    QCOMPARE(back->compId, QStringLiteral("crsk"));
    QCOMPARE(back->prtType, stored);
    QCOMPARE(back->postDate, QDate(2026, 3, 14));
    QCOMPARE(book.printerType(), stored);
    // The post date is stored as ISO text.
    QCOMPARE(scalarText(store.db(), "SELECT PostDate FROM COMPANY"), QStringLiteral("2026-03-14"));
}

void TestCompanyBook::addRefusedWhenRecordExists()
{
    // The demo store already holds a company record, so a second add must be refused.
    TempStore store(TempStore::Kind::Demo);
    CompanyBook book(store.db());
    const QString before = book.load()->texts[CompanyRecord::Name];
    try {
        book.add(sampleRecord());
        QFAIL("a second company record was accepted");
    } catch (const Refusal& e) {
        // The refusal names the record as its subject, and the table still holds one row with the
        // first name.
        QCOMPARE(e.subject(), Refusal::Subject::Record);
    }
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM COMPANY"), 1);
    QCOMPARE(book.load()->texts[CompanyRecord::Name], before);
}

void TestCompanyBook::updateTouchesOnlyFirstRowTextsAndPrinter()
{
    TempStore store;
    Database& db = store.db();
    CompanyBook book(db);
    book.add(sampleRecord());
    // An older store may hold a second record; only the first one is the store's own.
    db.execute("INSERT INTO COMPANY (CompName, CompID, PrtType, PostDate) VALUES ('Second', 'zz', 'Serial', "
               "'2020-01-01')");
    // Marks the first row's ID so the test can show that update keeps it.
    db.execute("UPDATE COMPANY SET CompID = 'orig' WHERE rowid = 1");

    CompanyRecord changed = sampleRecord(QStringLiteral("Parallel"));
    changed.texts[CompanyRecord::Address] = QStringLiteral("1 New St");
    changed.texts[CompanyRecord::Web] = QString();
    // A new ID and post date are set that update must ignore.
    changed.compId = QStringLiteral("other");
    changed.postDate = QDate(2030, 1, 1);
    book.update(changed);

    const CompanyRecord back = *book.load();
    QCOMPARE(back.texts, changed.texts);
    QCOMPARE(back.prtType, QStringLiteral("Parallel"));
    QCOMPARE(back.compId, QStringLiteral("orig"));
    QCOMPARE(back.postDate, QDate(2026, 3, 14));
    // The second row keeps its name, printer type and date as inserted, and its address is still
    // empty.
    QCOMPARE(scalarText(db,
                 "SELECT CompName || '|' || CompAdd || '|' || PrtType || '|' || PostDate FROM COMPANY "
                 "WHERE rowid = 2"),
        QStringLiteral("Second||Serial|2020-01-01"));
}

void TestCompanyBook::updateWithoutRecordIsRefused()
{
    TempStore store;
    CompanyBook book(store.db());
    QVERIFY_THROWS_EXCEPTION(Refusal, book.update(sampleRecord()));
    QCOMPARE(scalar(store.db(), "SELECT count(*) FROM COMPANY"), 0);
}

void TestCompanyBook::failedWriteLeavesNothing()
{
    TempStore store;
    Database& db = store.db();
    CompanyBook book(db);
    book.add(sampleRecord());
    // The trigger aborts every update on COMPANY, so update must throw DbError carrying the
    // trigger's text.
    db.execute("CREATE TRIGGER refuse BEFORE UPDATE ON COMPANY BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    CompanyRecord changed = sampleRecord(QStringLiteral("Parallel"));
    changed.texts[CompanyRecord::Name] = QStringLiteral("Renamed");
    try {
        book.update(changed);
        QFAIL("a refused update was reported as done");
    } catch (const DbError& e) {
        QVERIFY(e.detail().contains(QStringLiteral("disk says no")));
    }
    // After the failure no transaction is left open, and the name and printer type read back as
    // before.
    QVERIFY(!db.inTransaction());
    QCOMPARE(book.load()->texts[CompanyRecord::Name], QStringLiteral("Harbor Goods"));
    QCOMPARE(book.printerType(), QStringLiteral("Serial"));
}

void TestCompanyBook::requiredEntries_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("name empty") << int(CompanyRecord::Name) << "" << true;
    // An entry of blanks only counts as empty.
    QTest::newRow("address blanks only") << int(CompanyRecord::Address) << "   " << true;
    QTest::newRow("city empty") << int(CompanyRecord::City) << "" << true;
    QTest::newRow("state empty") << int(CompanyRecord::State) << "" << true;
    QTest::newRow("zip empty") << int(CompanyRecord::Zip) << "" << true;
    QTest::newRow("phone empty") << int(CompanyRecord::Phone) << "" << true;
    QTest::newRow("fax may be empty") << int(CompanyRecord::Fax) << "" << false;
    QTest::newRow("email may be empty") << int(CompanyRecord::Email) << "" << false;
    QTest::newRow("web may be empty") << int(CompanyRecord::Web) << "" << false;
}

void TestCompanyBook::requiredEntries()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    // The base record passes; each row then changes one field.
    QCOMPARE(companyRecordProblem(sampleRecord()), QString());
    CompanyRecord r = sampleRecord();
    r.texts[field] = value;
    // A single message covers all six required fields, whichever one is missing.
    QCOMPARE(companyRecordProblem(r),
        refused ? QStringLiteral("Company Name, Address, City, State, Zip and Phone must be filled in!") : QString());
}

QTEST_GUILESS_MAIN(TestCompanyBook)
#include "test_company_book.moc"
