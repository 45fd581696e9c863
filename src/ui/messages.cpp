/*
 * Shows modal Qt message boxes and file dialogs over the window given at construction, each box
 * titled with the program's name.
 */
#include "ui/messages.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace varnel {

QString DialogMessages::title()
{
    return QStringLiteral("Varnel Store Front");
}

void DialogMessages::inform(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, m_parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

Messages::Answer DialogMessages::ask(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the window's close button both answer No.
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    // Any close other than a press on Yes, including Escape or the close button, comes back as No.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

QString DialogFilePicker::openFile(const QString& caption, const QString& filter)
{
    // An empty directory leaves the starting folder to Qt; the result is empty when the person
    // cancels.
    return QFileDialog::getOpenFileName(m_parent, caption, QString(), filter);
}

QString DialogFilePicker::saveFile(const QString& caption, const QString& filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, QString(), filter);
}

} // namespace varnel
