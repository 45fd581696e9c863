/*
 * Checks, reads and writes the employees behind EmployeeBook, and guards removals and
 * deactivations so the store always keeps someone who can open Employee Setup. employeeProblem
 * tests a record's fields in a fixed order and returns the first problem as text. checkRecord
 * turns that text into a Refusal whose subject subjectOf picks, then looks for the same card
 * number on another employee. add, update and remove each run inside a Transaction and check
 * before they write, so a throw leaves nothing written. guardEmployeeKeepers maps the acting user
 * to an employee through Login and counts the other keepers with keepers.
 */
#include "masterdata/employee_book.h"

#include "core/text.h"
#include "data/database.h"
#include "masterdata/masterdata_text.h"
#include "masterdata/person_rules.h"

namespace varnel {

namespace {

// The problem arrives as text, so its subject is found by comparing it with the texts that produce
// each kind. The 'required' text also covers empty entries, so it counts as Date only when a date
// is invalid.
Refusal::Subject subjectOf(const QString& problem, const EmployeeRecord& r)
{
    if (problem == cardNumberProblem(r.upc))
        return Refusal::Subject::Key;
    if (problem == masterdataText::employeeRequired() && (!r.birthDate.isValid() || !r.hireDate.isValid()))
        return Refusal::Subject::Date;
    return Refusal::Subject::General;
}

// The employee a user name logs in as.
QString employeeOfUser(Database& db, const QString& userName)
{
    // A Login row with a non-empty EmpID gives that employee; otherwise the stored form of the
    // user name itself is taken as the employee ID.
    const QString name = storedKey(userName);
    const auto row = db.prepared("SELECT EmpID FROM Login WHERE UserName = ?").with(name).one();
    return row && !row->text(0).isEmpty() ? row->text(0) : name;
}

// Active employees with a log-in and the Employee Setup right, the one given counted or not.
std::int64_t keepers(Database& db, const QString& empId, bool thatOne)
{
    // thatOne true asks whether empId itself qualifies; false counts every other qualifying
    // employee. EXISTS, rather than a join on Login, keeps an employee with several log-ins from
    // being counted more than once.
    Statement& st = thatOne ? db.prepared("SELECT count(*) FROM EmployeeAccess A JOIN Employee E ON E.EmpID = A.EmpID "
                                          "WHERE A.EmployeeSetup <> 0 AND E.Inactive = 0 AND A.EmpID = ? "
                                          "AND EXISTS (SELECT 1 FROM Login L WHERE L.EmpID = A.EmpID)")
                            : db.prepared("SELECT count(*) FROM EmployeeAccess A JOIN Employee E ON E.EmpID = A.EmpID "
                                          "WHERE A.EmployeeSetup <> 0 AND E.Inactive = 0 AND A.EmpID <> ? "
                                          "AND EXISTS (SELECT 1 FROM Login L WHERE L.EmpID = A.EmpID)");
    return st.with(empId).scalar();
}

} // namespace

QString employeeProblem(const EmployeeRecord& r)
{
    // Required entries are tested before any length, so an empty city reports 'required' even when
    // another entry is too long. The middle initial is not required.
    for (const QString* required :
        { &r.firstName, &r.lastName, &r.address, &r.city, &r.state, &r.zip, &r.phone, &r.ssn }) {
        if (required->trimmed().isEmpty())
            return masterdataText::employeeRequired();
    }
    if (!r.birthDate.isValid() || !r.hireDate.isValid())
        return masterdataText::employeeRequired();
    struct Limit {
        const QString* text;
        const char* caption;
        int most;
    };
    // The entries are tested in this order and the first one too long wins. For example, a
    // 31-letter first name together with a 3-letter state reports only the first name.
    const Limit limits[] = {
        { &r.firstName, "The first name", employeeLimits::FirstName },
        { &r.lastName, "The last name", employeeLimits::LastName },
        { &r.middleInitial, "The middle initial", employeeLimits::MiddleInitial },
        { &r.address, "The address", employeeLimits::Address },
        { &r.city, "The city", employeeLimits::City },
        { &r.state, "The state", employeeLimits::State },
        { &r.zip, "The zip code", employeeLimits::Zip },
        { &r.phone, "The phone number", employeeLimits::Phone },
    };
    for (const Limit& l : limits) {
        const QString problem = tooLongText(QString::fromLatin1(l.caption), *l.text, l.most);
        if (!problem.isEmpty())
            return problem;
    }
    // add and update later dereference ssnFromTyped(record.ssn) without a test; they rely on this
    // check having passed in checkRecord.
    if (!ssnFromTyped(r.ssn))
        return masterdataText::employeeSsnForm();
    // This is the last test, so an otherwise good record returns what cardNumberProblem returns,
    // which is empty for a good card.
    return cardNumberProblem(r.upc);
}

void guardEmployeeKeepers(Database& db, const QString& empId, const QString& actingUser, KeeperChange change)
{
    const QString id = storedKey(empId);
    // The comparison ignores case, so user 'jqs-5' acting on employee 'JQS-5' is refused.
    if (QString::compare(id, employeeOfUser(db, actingUser), Qt::CaseInsensitive) == 0)
        throw Refusal(masterdataText::employeeNotOnYourself(id, change), Refusal::Subject::Record);
    // The action is refused only when this employee is a keeper now and no other keeper exists.
    // With keepers A and B, removing A finds B and passes; removing B afterwards finds none and is
    // refused.
    if (keepers(db, id, true) > 0 && keepers(db, id, false) == 0)
        throw Refusal(masterdataText::employeeLastKeeper(id, change), Refusal::Subject::Record);
}

EmployeePickList EmployeeBook::pickList()
{
    EmployeePickList list;
    // Each line joins the ID, first name and last name with four spaces; the plain ID goes at the
    // same position in keys.
    m_db.prepared("SELECT EmpID || '    ' || EmpFName || '    ' || EmpLName, EmpID FROM Employee ORDER BY EmpID")
        .each([&](const RowCursor& row) {
            list.lines << row.text(0);
            list.keys << row.text(1);
        });
    return list;
}

std::int64_t EmployeeBook::drawNumber()
{
    // The draw is committed at once, so the number stays used even if the new employee is never
    // saved.
    Transaction tx(m_db);
    const std::int64_t n = m_db.nextNumber(Counter::Employee);
    tx.commit();
    return n;
}

std::optional<EmployeeRecord> EmployeeBook::find(const QString& empId)
{
    // The columns in the table's own order.
    const auto row = m_db.prepared("SELECT EmpID, UPCNo, EmpFName, EmpLName, EmpMidIn, EmpAdd, EmpCity, EmpState, "
                                   "EmpZip, EmpPhone, EmpSSN, EmpDOB, EmpHireDate, EmpComm, EmpPic, Inactive, Male, "
                                   "Female, PostDate FROM Employee WHERE EmpID = ?")
                         .with(storedKey(empId))
                         .one();
    if (!row)
        return std::nullopt;
    EmployeeRecord r;
    r.empId = row->text(0);
    r.upc = row->text(1);
    r.firstName = row->text(2);
    r.lastName = row->text(3);
    r.middleInitial = row->text(4);
    r.address = row->text(5);
    r.city = row->text(6);
    r.state = row->text(7);
    r.zip = row->text(8);
    r.phone = row->text(9);
    r.ssn = row->text(10);
    r.birthDate = row->date(11);
    r.hireDate = row->date(12);
    r.comments = row->text(13);
    r.picture = row->text(14);
    r.inactive = row->flag(15);
    r.male = row->flag(16);
    r.female = row->flag(17);
    r.postDate = row->date(18);
    return r;
}

// The ID is compared as given; the callers pass its storedKey form.
bool EmployeeBook::idTaken(const QString& empId)
{
    return m_db.prepared("SELECT count(*) FROM Employee WHERE EmpID = ?").with(empId).scalar() != 0;
}

void EmployeeBook::checkRecord(const EmployeeRecord& record, const QString& ownId)
{
    const QString problem = employeeProblem(record);
    if (!problem.isEmpty())
        throw Refusal(problem, subjectOf(problem, record));
    // A card scanned must name one employee.
    if (record.upc.isEmpty())
        return;
    // ownId is excluded so that an update keeps the employee's own card. When several others hold
    // the card, ORDER BY names the lowest ID.
    const auto other = m_db.prepared("SELECT EmpID FROM Employee WHERE UPCNo = ? AND EmpID <> ? ORDER BY EmpID")
                           .with(record.upc, ownId)
                           .one();
    if (other)
        throw Refusal(masterdataText::employeeCardTaken(record.upc, other->text(0)), Refusal::Subject::Key);
}

QString EmployeeBook::add(const EmployeeRecord& record)
{
    Transaction tx(m_db);
    // checkRecord runs inside this transaction, so the card lookup and the insert see the same
    // rows.
    QString empId = storedKey(record.empId);
    checkRecord(record, empId);
    // As for customers: an ID stored meanwhile by someone else is never overwritten or refused;
    // the next free number is drawn inside this write.
    while (empId.isEmpty() || idTaken(empId))
        empId = composeEmployeeId(
            record.firstName, record.middleInitial, record.lastName, m_db.nextNumber(Counter::Employee));
    // The SSN is written in its normalised ddd-dd-dddd form, not as typed.
    m_db.prepared("INSERT INTO Employee (EmpID, UPCNo, EmpFName, EmpLName, EmpMidIn, EmpAdd, EmpCity, EmpState, "
                  "EmpZip, EmpPhone, EmpSSN, EmpDOB, EmpHireDate, EmpComm, EmpPic, Inactive, Male, Female, PostDate) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .with(empId, record.upc, record.firstName, record.lastName, record.middleInitial, record.address, record.city,
            record.state, record.zip, record.phone, *ssnFromTyped(record.ssn), record.birthDate, record.hireDate,
            record.comments, record.picture, record.inactive, record.male, record.female, record.postDate)
        .run();
    tx.commit();
    return empId;
}

void EmployeeBook::update(const QString& empId, const EmployeeRecord& record, const QString& actingUser)
{
    // An empty ID is refused before the transaction is opened, so no database work is done for it.
    const QString id = storedKey(empId);
    if (id.isEmpty())
        throw Refusal(masterdataText::employeeNoneChosen(QStringLiteral("change")), Refusal::Subject::Record);
    Transaction tx(m_db);
    checkRecord(record, id);
    const auto stored = m_db.prepared("SELECT Inactive FROM Employee WHERE EmpID = ?").with(id).one();
    if (!stored)
        throw Refusal(masterdataText::employeeNotThere(id), Refusal::Subject::Record);
    // The guard applies only when the employee goes from active to inactive; saving an employee
    // who is already inactive is not guarded.
    if (record.inactive && !stored->flag(0))
        guardEmployeeKeepers(m_db, id, actingUser, KeeperChange::MakeInactive);
    m_db.prepared("UPDATE Employee SET UPCNo = ?, EmpFName = ?, EmpLName = ?, EmpMidIn = ?, EmpAdd = ?, EmpCity = ?, "
                  "EmpState = ?, EmpZip = ?, EmpPhone = ?, EmpSSN = ?, EmpDOB = ?, EmpHireDate = ?, EmpComm = ?, "
                  "EmpPic = ?, Inactive = ?, Male = ?, Female = ?, PostDate = ? WHERE EmpID = ?")
        .with(record.upc, record.firstName, record.lastName, record.middleInitial, record.address, record.city,
            record.state, record.zip, record.phone, *ssnFromTyped(record.ssn), record.birthDate, record.hireDate,
            record.comments, record.picture, record.inactive, record.male, record.female, record.postDate, id)
        .run();
    tx.commit();
}

void EmployeeBook::remove(const QString& empId, const QString& actingUser)
{
    const QString id = storedKey(empId);
    if (id.isEmpty())
        throw Refusal(masterdataText::employeeNoneChosen(QStringLiteral("remove")), Refusal::Subject::Record);
    Transaction tx(m_db);
    if (!idTaken(id))
        throw Refusal(masterdataText::employeeNotThere(id), Refusal::Subject::Record);
    // The existence test runs first, so an employee who is gone is reported as 'not there' rather
    // than with a guard message.
    guardEmployeeKeepers(m_db, id, actingUser, KeeperChange::Remove);
    // Log-ins go both by EmpID and by a user name equal to the ID. The dependent rows are deleted
    // before the Employee row.
    m_db.prepared("DELETE FROM Login WHERE EmpID = ? OR UserName = ?").with(id, id).run();
    m_db.prepared("DELETE FROM EmployeeAccess WHERE EmpID = ?").with(id).run();
    m_db.prepared("DELETE FROM Employee WHERE EmpID = ?").with(id).run();
    tx.commit();
}

} // namespace varnel
