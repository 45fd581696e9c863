#pragma once

// One logged-in run around the inventory screen on a small store: HAM-16 (10 on hand), SAW-1
// (nothing moved), OLD-1 (inactive), every message and file dialog scripted.

#include "inventory/inv_maint_screen.h"
#include "support/scripted_messages.h"
#include "support/temp_store.h"
#include "ui/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace varnel::test {

struct InvMaintRun {
    TempStore store;
    ScriptedMessages messages;
    ScriptedFilePicker files;
    Session session { store.dir() };
    std::unique_ptr<InvMaintScreen> screen;

    InvMaintRun();
    InvMaintScreen& open();

    template <typename T> T* get(const char* name) const
    {
        T* w = screen->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QLineEdit* box(const char* name) const { return get<QLineEdit>(name); }
    QComboBox* picker(const char* name) const { return get<QComboBox>(name); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    QCheckBox* check(const char* name) const { return get<QCheckBox>(name); }
    QTabWidget* tabs() const { return get<QTabWidget>("SSTab1"); }

    // Types the start of a line into a picker, as a person would; the completion picks it.
    void pick(const char* pickerName, const QString& typed);
    // Leaves the box by Tab, as a person would (its lost-focus handling runs).
    void leave(QLineEdit* box);
    // Sets a box's text as typed (its change handling runs).
    void type(const char* boxName, const QString& text);
    // The keys of a picker's lines, in order.
    QStringList keys(const char* pickerName) const;
    static const char* const PartPickers[5];
};

} // namespace varnel::test
