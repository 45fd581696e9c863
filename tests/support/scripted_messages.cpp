/*
 * Checks every message and question a screen shows against a queue of expected ones. It fails the
 * running test at the first mismatch and, at destruction, for any entries left unshown. expect,
 * expectStart and expectAnswer enqueue entries. inform and ask record the text and hand it to
 * take, which matches only the head of the queue, so order matters.
 */
#include "scripted_messages.h"

#include <QTest>

namespace varnel::test {

QString ScriptedMessages::Expected::describe() const
{
    if (question)
        return QStringLiteral("the question \"%1\" (answered %2)").arg(text, answer == Answer::Yes ? "Yes" : "No");
    return whole ? QStringLiteral("the message \"%1\"").arg(text)
                 : QStringLiteral("a message beginning \"%1\"").arg(text);
}

// A message never matches an expected question, or the other way round, whatever the text;
// expectStart entries match by prefix.
bool ScriptedMessages::Expected::matches(const QString& shown, bool asked) const
{
    if (asked != question)
        return false;
    return whole ? shown == text : shown.startsWith(text);
}

ScriptedMessages::~ScriptedMessages()
{
    // A test that failed already has said what went wrong; what it did not get to is no news.
    if (m_expected.isEmpty() || QTest::currentTestFailed() || !QTest::currentTestFunction())
        return;
    QTest::qFail(qPrintable(QStringLiteral("expected, but never shown: ") + unmet().join(QStringLiteral("; "))),
        __FILE__, __LINE__);
}

void ScriptedMessages::expect(const QString& text)
{
    m_expected.enqueue(Expected { text, true, false, Answer::No });
}

void ScriptedMessages::expectStart(const QString& start)
{
    m_expected.enqueue(Expected { start, false, false, Answer::No });
}

void ScriptedMessages::expectAnswer(const QString& question, Answer answer)
{
    m_expected.enqueue(Expected { question, true, true, answer });
}

QStringList ScriptedMessages::unmet() const
{
    QStringList out;
    for (const Expected& e : m_expected)
        out << e.describe();
    return out;
}

bool ScriptedMessages::take(const QString& shown, bool asked, Answer* answer)
{
    // Off the script once, what follows says nothing new: the first surprise is the news.
    if (m_derailed)
        return false;
    // An empty queue counts as a mismatch, so any message shown with nothing expected fails.
    if (m_expected.isEmpty() || !m_expected.head().matches(shown, asked)) {
        QString what = QStringLiteral("unexpected %1: \"%2\"").arg(asked ? "question" : "message", shown);
        if (!m_expected.isEmpty())
            what += QStringLiteral("; expected ") + m_expected.head().describe();
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        m_derailed = true;
        // Clearing the queue keeps the destructor from reporting the remaining entries a second
        // time.
        m_expected.clear();
        return false;
    }
    const Expected e = m_expected.dequeue();
    if (answer)
        *answer = e.answer;
    return true;
}

void ScriptedMessages::inform(const QString& text)
{
    // Recorded before matching, so texts() also holds messages that broke the script.
    m_texts << text;
    take(text, false, nullptr);
}

Messages::Answer ScriptedMessages::ask(const QString& text)
{
    m_texts << text;
    m_questions << text;
    // No stays the answer when take fails, so an unexpected or mismatched question is answered No.
    Answer answer = Answer::No;
    take(text, true, &answer);
    return answer;
}

} // namespace varnel::test
