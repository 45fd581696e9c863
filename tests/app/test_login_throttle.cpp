/*
 * Checks the log-in throttle against a clock the test moves by hand. From the fifth wrong password
 * for a name, the expected wait starts at five seconds and doubles with each further failure, up
 * to three hundred. Names match regardless of case and trailing spaces, and a right password
 * clears the count.
 */
#include "app/login_throttle.h"

#include <QTest>

using namespace varnel;
using namespace std::chrono;

class TestLoginThrottle : public QObject {
    Q_OBJECT

private slots:
    void waitsGrowAfterFiveWrongPasswords_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("wait");
        QTest::newRow("four") << 4 << 0;
        QTest::newRow("five") << 5 << 5;
        QTest::newRow("six") << 6 << 10;
        QTest::newRow("seven") << 7 << 20;
        QTest::newRow("never more than five minutes") << 30 << 300;
    }
    void waitsGrowAfterFiveWrongPasswords()
    {
        QFETCH(int, failures);
        QFETCH(int, wait);
        // The clock starts at the epoch and moves only when the test adds to now, which the lambda
        // reads by reference.
        steady_clock::time_point now {};
        LoginThrottle throttle([&] { return now; });
        for (int i = 0; i < failures; ++i)
            throttle.failed(QStringLiteral("ADMIN"));
        QCOMPARE(throttle.secondsToWait(QStringLiteral("ADMIN")), wait);
        // The same name typed otherwise is the same account; another name is not held up.
        QCOMPARE(throttle.secondsToWait(QStringLiteral("admin  ")), wait);
        QCOMPARE(throttle.secondsToWait(QStringLiteral("CASHIER")), 0);
        // 400 ms before the wait ends the throttle must still report 1, so what is left is rounded
        // up to whole seconds; with no wait, 0 stays 0.
        now += milliseconds(wait * 1000 - 400);
        QCOMPARE(throttle.secondsToWait(QStringLiteral("ADMIN")), wait ? 1 : 0);
        now += milliseconds(400);
        QCOMPARE(throttle.secondsToWait(QStringLiteral("ADMIN")), 0);
    }

    void rightPasswordForgetsTheName()
    {
        steady_clock::time_point now {};
        LoginThrottle throttle([&] { return now; });
        for (int i = 0; i < 6; ++i)
            throttle.failed(QStringLiteral("ADMIN"));
        // Ten seconds is the wait six failures give, so it has just run out.
        now += seconds(10);
        throttle.succeeded(QStringLiteral("admin"));
        // After the success this counts as a first failure again, which gives no wait.
        throttle.failed(QStringLiteral("ADMIN"));
        QCOMPARE(throttle.secondsToWait(QStringLiteral("ADMIN")), 0);
        // The name in the wait text is shown without its trailing space.
        QVERIFY(LoginThrottle::waitText(QStringLiteral("ADMIN "), 20).contains(QLatin1String("ADMIN. Please wait 20")));
    }
};

QTEST_GUILESS_MAIN(TestLoginThrottle)
#include "test_login_throttle.moc"
