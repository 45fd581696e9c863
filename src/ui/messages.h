#pragma once

#include <QString>

class QWidget;

namespace varnel {

// Every message box of the program goes through this service, so that a test can read what a
// person would have been told and answer the questions from a script.
class Messages {
public:
    enum class Answer { Yes, No };
    virtual ~Messages() = default;
    // An OK-only message.
    virtual void inform(const QString& text) = 0;
    // A Yes/No question. Yes is the default button: Enter answers Yes, Escape answers No.
    virtual Answer ask(const QString& text) = 0;
};

// Modal message boxes with the program's title over the given window.
class DialogMessages : public Messages {
public:
    explicit DialogMessages(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    void inform(const QString& text) override;
    Answer ask(const QString& text) override;
    static QString title();

private:
    QWidget* m_parent;
};

// Every file dialog goes through this service.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The chosen file, or empty when the person cancelled.
    virtual QString openFile(const QString& caption, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& filter) = 0;
};

class DialogFilePicker : public FilePicker {
public:
    explicit DialogFilePicker(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    QString openFile(const QString& caption, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& filter) override;

private:
    QWidget* m_parent;
};

} // namespace varnel
