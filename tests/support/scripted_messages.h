#pragma once

#include "ui/messages.h"

#include <QQueue>
#include <QStringList>

namespace varnel::test {

// Records every text a screen shows and answers questions from a queue. A question with no
// answer queued fails the running test and is answered No.
class ScriptedMessages : public Messages {
public:
    void inform(const QString& text) override;
    Answer ask(const QString& text) override;

    void answer(Answer a) { m_answers.enqueue(a); }
    QStringList texts() const { return m_texts; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    QStringList questions() const { return m_questions; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear()
    {
        m_texts.clear();
        m_questions.clear();
        m_answers.clear();
    }

private:
    QStringList m_texts; // informs and questions, in order
    QStringList m_questions;
    QQueue<Answer> m_answers;
};

// Hands out the queued paths in order; empty (cancelled) when the queue is empty.
class ScriptedFilePicker : public FilePicker {
public:
    void queue(const QString& path) { m_paths.enqueue(path); }
    QString openFile(const QString& caption, const QString&) override { return take(caption); }
    QString saveFile(const QString& caption, const QString&) override { return take(caption); }
    QStringList captions() const { return m_captions; }

private:
    QString take(const QString& caption)
    {
        m_captions << caption;
        return m_paths.isEmpty() ? QString() : m_paths.dequeue();
    }
    QQueue<QString> m_paths;
    QStringList m_captions;
};

} // namespace varnel::test
