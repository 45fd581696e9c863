// The people screens on a big store (100,000 customers, 2,000 employees with rights and log-ins):
// the customer and employee screens open within 300 ms, a picked customer shows within 20 ms,
// one key in a picker completes within 5 ms; a password check stays an interactive Argon2id
// (about 50 to 100 ms).

#include "app/login_book.h"
#include "bench_kit.h"
#include "data/passwords.h"
#include "data/store.h"
#include "devices/devices.h"
#include "masterdata/customer_book.h"
#include "masterdata/customer_screen.h"
#include "masterdata/employee_screen.h"
#include "ui/messages.h"
#include "ui/session.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace varnel;

namespace {

constexpr int BigCustomers = 100000;
constexpr int BigEmployees = 2000;

// The store, made once in a temporary directory with bulk inserts in one transaction. Every
// employee gets rights and a log-in; one hash serves them all, as hashing 2,000 passwords would
// only slow down making the store.
struct BigStore : bench::TempBenchStore {
    BigStore()
    {
        Transaction tx(*db);
        bench::addBigCustomers(*db, BigCustomers);
        db->prepared("UPDATE CustCount SET CustNo = ?").with(BigCustomers).run();

        const QString hash = hashPassword(QStringLiteral("secret"));
        Statement& emp = db->prepared("INSERT INTO Employee (EmpID, UPCNo, EmpFName, EmpLName, EmpAdd, EmpCity, "
                                      "EmpState, EmpZip, EmpPhone, EmpSSN, EmpDOB, EmpHireDate, PostDate) "
                                      "VALUES (?, ?, ?, ?, '1 Elm St', 'Auburn', 'IL', '62615', '555-0100', "
                                      "'123-45-6789', '1990-01-01', '2020-01-01', '2020-01-01')");
        Statement& access = db->prepared("INSERT INTO EmployeeAccess (StoreFront, Reports, EmpID) VALUES (1, 1, ?)");
        Statement& login = db->prepared("INSERT INTO Login (UserName, Pwd, EmpID) VALUES (?, ?, ?)");
        for (int i = 0; i < BigEmployees; ++i) {
            const QString id = QStringLiteral("JS-%1").arg(i + 10);
            emp.with(id, QStringLiteral("6%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("John"),
                   QStringLiteral("Smith %1").arg(i))
                .run();
            access.with(id).run();
            login.with(id, hash, id).run();
        }
        db->prepared("UPDATE EmployeeCount SET EmpNo = ?").with(BigEmployees + 10).run();
        tx.commit();
    }
};

BigStore& bigStore()
{
    static BigStore store;
    return store;
}

struct BackOffice : bench::BenchSession {
    BackOffice()
        : BenchSession(bigStore().dir, *bigStore().db, QStringLiteral("ADMIN"))
    {
    }
};

using bench::settle;

template <typename T> void openScreen(benchmark::State& state)
{
    BackOffice office;
    for (auto _ : state) {
        auto screen = std::make_unique<T>(office.session);
        screen->show();
        settle();
        if (!screen->isLoaded()) {
            state.SkipWithError("the screen did not load");
            break;
        }
        state.PauseTiming();
        screen.reset();
        settle();
        state.ResumeTiming();
    }
    if (office.messages.count)
        state.SkipWithError(qPrintable(office.messages.last));
}

void BM_OpenCustomerScreen(benchmark::State& state)
{
    openScreen<CustomerScreen>(state);
}

void BM_OpenEmployeeScreen(benchmark::State& state)
{
    openScreen<EmployeeScreen>(state);
}

// The customer screen's picker lines as read from the store, the largest part of its opening.
void BM_CustomerPickList(benchmark::State& state)
{
    CustomerBook book(*bigStore().db);
    for (auto _ : state)
        benchmark::DoNotOptimize(book.pickList().lines.size());
}

// A customer taken from the picker until its boxes show it.
void BM_PickCustomer(benchmark::State& state)
{
    BackOffice office;
    CustomerScreen screen(office.session);
    screen.show();
    settle();
    auto* picker = screen.findChild<QComboBox*>(QStringLiteral("combCustID"));
    auto* name = screen.findChild<QLineEdit*>(QStringLiteral("Text1"));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, picker->count() - 1);
    for (auto _ : state) {
        const int line = pick(rng);
        state.PauseTiming();
        picker->setCurrentIndex(line);
        state.ResumeTiming();
        emit picker->activated(line);
        if (name->text().isEmpty()) {
            state.SkipWithError("the picked customer was not shown");
            break;
        }
    }
    if (office.messages.count)
        state.SkipWithError(qPrintable(office.messages.last));
}

// The last key of the ID of the picker's last line, typed with the rest of the ID in front of
// the caret: the completion has to look through the whole list.
template <typename T> void typeOne(benchmark::State& state, const char* pickerName)
{
    BackOffice office;
    T screen(office.session);
    screen.show();
    settle();
    auto* picker = screen.template findChild<QComboBox*>(QString::fromLatin1(pickerName));
    QLineEdit* edit = picker->lineEdit();
    const QString last = picker->itemText(picker->count() - 1);
    const QString id = last.left(last.indexOf(QLatin1Char(' ')));
    const QString before = id.chopped(1);
    const QChar typed = id.back();
    for (auto _ : state) {
        state.PauseTiming();
        picker->setCurrentIndex(-1);
        edit->setText(before);
        edit->setCursorPosition(int(before.size()));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(typed));
        state.ResumeTiming();
        QCoreApplication::sendEvent(picker, &key);
    }
    if (picker->currentIndex() < 0 || !picker->currentText().startsWith(id))
        state.SkipWithError("the typed key did not complete the line");
    state.counters["line"] = picker->currentIndex();
}

void BM_CustomerPickerKey(benchmark::State& state)
{
    typeOne<CustomerScreen>(state, "combCustID");
}

void BM_EmployeePickerKey(benchmark::State& state)
{
    typeOne<EmployeeScreen>(state, "combEmpID");
}

void BM_PasswordCheck(benchmark::State& state)
{
    const QString hash = hashPassword(QStringLiteral("secret"));
    for (auto _ : state)
        benchmark::DoNotOptimize(verifyPassword(QStringLiteral("secret"), hash));
}

void BM_LogIn(benchmark::State& state)
{
    for (auto _ : state) {
        const LoginCheck check = verifyLogin(*bigStore().db, QStringLiteral("JS-1500"), QStringLiteral("secret"));
        if (check.outcome != LoginCheck::Outcome::Accepted) {
            state.SkipWithError("the log-in was refused");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_OpenCustomerScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OpenEmployeeScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CustomerPickList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PickCustomer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CustomerPickerKey)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmployeePickerKey)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_LogIn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char** argv)
{
    return bench::runScreenBenchmarks(argc, argv, [] { bigStore(); });
}
