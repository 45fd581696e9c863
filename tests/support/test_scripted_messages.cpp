/*
 * Tests ScriptedMessages itself. One case plays a full script in order and checks the answers, the
 * unmet descriptions and the recorded texts. Each of the others provokes a failure that
 * ScriptedMessages raises through QTest::qFail and marks it expected. QEXPECT_FAIL must therefore
 * be set before the call or destruction that raises it.
 */
#include "scripted_messages.h"

#include <QTest>

using varnel::test::ScriptedMessages;
using Answer = varnel::Messages::Answer;

// The scripted messages fail a test on what it did not expect; each case here expects that
// failure (QEXPECT_FAIL), so a script that let it pass would show as an unexpected pass.
class TestScriptedMessages : public QObject {
    Q_OBJECT
private slots:
    void expectedInOrderPass();
    void unexpected_data();
    void unexpected();
    void neverShownFailsAtTheEnd();
};

void TestScriptedMessages::expectedInOrderPass()
{
    ScriptedMessages m;
    m.expect(QStringLiteral("Saved."));
    m.expectStart(QStringLiteral("Not saved: "));
    m.expectAnswer(QStringLiteral("Print?"), Answer::Yes);
    m.expectAnswer(QStringLiteral("Again?"), Answer::No);
    m.inform(QStringLiteral("Saved."));
    // expectStart matches by prefix, so the longer text is taken.
    m.inform(QStringLiteral("Not saved: disk full"));
    QCOMPARE(m.ask(QStringLiteral("Print?")), Answer::Yes);
    // After the first question is answered, unmet describes only the entry still queued.
    QCOMPARE(m.unmet(), QStringList { QStringLiteral("the question \"Again?\" (answered No)") });
    QCOMPARE(m.ask(QStringLiteral("Again?")), Answer::No);
    QCOMPARE(m.unmet(), QStringList());
    QCOMPARE(m.texts(), QStringList({ "Saved.", "Not saved: disk full", "Print?", "Again?" }));
}

void TestScriptedMessages::unexpected_data()
{
    QTest::addColumn<QString>("expected"); // "?" in front: a question
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing expected") << ""
                                      << "Saved.";
    QTest::newRow("another text") << "Saved."
                                  << "Not saved.";
    // The texts agree but the kind does not, which still fails.
    QTest::newRow("a question where a message was expected") << "Print?"
                                                             << "?Print?";
    QTest::newRow("a message where a question was expected") << "?Print?"
                                                             << "Print?";
    QTest::newRow("a question nobody expected") << ""
                                                << "?Print?";
}

void TestScriptedMessages::unexpected()
{
    QFETCH(QString, expected);
    QFETCH(QString, shown);
    ScriptedMessages m;
    if (expected.startsWith(u'?'))
        m.expectAnswer(expected.mid(1), Answer::Yes);
    else if (!expected.isEmpty())
        m.expect(expected);
    // Set before the failing call. The queue is cleared on that failure, so the destructor finds
    // nothing unmet.
    QEXPECT_FAIL("", "shown without being expected", Abort);
    if (shown.startsWith(u'?'))
        QCOMPARE(m.ask(shown.mid(1)), Answer::No); // unexpected questions are answered No
    else
        m.inform(shown);
}

void TestScriptedMessages::neverShownFailsAtTheEnd()
{
    // Set before m is made, since the failure is raised by its destructor when the function
    // returns.
    QEXPECT_FAIL("", "expected, never shown", Abort);
    ScriptedMessages m;
    m.expectAnswer(QStringLiteral("Print?"), Answer::Yes);
}

QTEST_GUILESS_MAIN(TestScriptedMessages)
#include "test_scripted_messages.moc"
