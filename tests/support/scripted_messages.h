#pragma once

#include "ui/messages.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace varnel::test {

// Every message a test lets a screen show is expected first, in order; a question comes with
// its answer. A message nobody expected fails the running test at once (a question is then
// answered No); an expected message that never came fails it at its end.
class ScriptedMessages : public Messages {
public:
    ScriptedMessages() = default;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;
    ~ScriptedMessages() override;

    // The next message is this OK-only message.
    void expect(const QString& text);
    // The next message is an OK-only message that begins so (it ends in the store's own words).
    void expectStart(const QString& start);
    // The next message is this question, answered so.
    void expectAnswer(const QString& question, Answer answer);

    // The expected messages that have not come (yet), described; empty when all came.
    QStringList unmet() const;

    // What was shown, in order: every message and question.
    QStringList texts() const { return m_texts; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    QStringList questions() const { return m_questions; }

    void inform(const QString& text) override;
    Answer ask(const QString& text) override;

private:
    struct Expected {
        QString text;
        bool whole = true; // else the text is the start
        bool question = false;
        Answer answer = Answer::No;
        QString describe() const;
        bool matches(const QString& shown, bool asked) const;
    };
    // The head of the queue when it matches, else a failure of the running test.
    bool take(const QString& shown, bool asked, Answer* answer);

    QQueue<Expected> m_expected;
    bool m_derailed = false;
    QStringList m_texts;
    QStringList m_questions;
};

// Hands out the queued paths in order; empty (cancelled) when the queue is empty.
class ScriptedFilePicker : public FilePicker {
public:
    void queue(const QString& path) { m_paths.enqueue(path); }
    QString openFile(const QString& caption, const QString& filter) override { return take(caption, filter); }
    QString saveFile(const QString& caption, const QString& filter) override { return take(caption, filter); }
    QStringList captions() const { return m_captions; }
    // The filters the dialogs were shown with, in order.
    QStringList filters() const { return m_filters; }

private:
    QString take(const QString& caption, const QString& filter)
    {
        m_captions << caption;
        m_filters << filter;
        return m_paths.isEmpty() ? QString() : m_paths.dequeue();
    }
    QQueue<QString> m_paths;
    QStringList m_captions;
    QStringList m_filters;
};

} // namespace varnel::test
