#include "scripted_messages.h"

#include <QTest>

namespace varnel::test {

void ScriptedMessages::inform(const QString& text) { m_texts << text; }

Messages::Answer ScriptedMessages::ask(const QString& text)
{
    m_texts << text;
    m_questions << text;
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return Answer::No;
    }
    return m_answers.dequeue();
}

} // namespace varnel::test
