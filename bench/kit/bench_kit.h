#pragma once

// What the benchmarks share: the rows of the big stores they make, a session nobody sits at,
// and the figures they read. One store generator, so that "300,000 parts" is the same store in
// every benchmark that speaks of it.

#include "data/database.h"
#include "data/store.h"
#include "devices/devices.h"
#include "ui/messages.h"
#include "ui/session.h"

#include <QDate>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace varnel::bench {

// Part i of a big store: P000123, a 13-digit UPC starting with 2 with its check digit, and a
// description naming its number, within the 25 characters a part takes.
QString bigPartNo(int i);
QString bigPartUpc(int i);
// Customer i: C000123, a card number 9 followed by nine digits, and a name ("Customer 004567")
// in another order than the IDs, so that sorting by name has real work to do.
QString bigCustomerId(int i);
QString bigCustomerUpc(int i);
QString bigCustomerName(int i, int count);

// A new store (ADMIN, password "admin") in a temporary folder, open.
struct TempBenchStore {
    TempBenchStore();
    QTemporaryDir tmp;
    StoreDir dir { tmp.path() };
    std::unique_ptr<Database> db;
};

// Adds parts 0 to count - 1, in no particular order of their numbers, as parts come in over the
// years: prices from 1.00 up, two in three taxable at 8.25. When stockDay is valid, each part
// also receives 10 to 59 on that day. Inside the caller's transaction.
void addBigParts(Database& db, int count, const QDate& stockDay = QDate());

// Adds customers 0 to count - 1 with address, phone, a credit limit and a comment. Inside the
// caller's transaction.
void addBigCustomers(Database& db, int count);

// Counts what a screen would have told the person; a benchmark that draws a message is wrong.
class CountingMessages : public Messages {
public:
    void inform(const QString& text) override;
    Answer ask(const QString& text) override;
    int count = 0;
    QString last;
};

// Nothing to show: other screens are not part of what is timed.
class NoScreens : public ScreenOpener {
public:
    void showScreen(const QString&) override { }
};

// A session on a store for screens under a benchmark.
struct BenchSession {
    BenchSession(const StoreDir& dir, Database& db, const QString& cashier, const QString& transNo = QString());
    CountingMessages messages;
    RecordingDevices devices;
    DialogFilePicker files; // never asked
    Till till;
    NoScreens screens;
    Session session;
};

// Until a screen has loaded and is drawn: its queued load, then the layout and paint events.
void settle();

double median(std::vector<double> values);

// The main() of a benchmark of screens: an offscreen QApplication, then the benchmarks.
// prepare, when given, runs before the first benchmark (a big store made outside the timing).
int runScreenBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {});

} // namespace varnel::bench
