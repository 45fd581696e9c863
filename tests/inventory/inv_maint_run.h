#pragma once

// A logged-in run around the inventory screen on a small store: HAM-16 (10 on hand), SAW-1
// (nothing moved), OLD-1 (inactive). Every message is scripted strictly (expect it first).

#include "inventory/inv_maint_screen.h"
#include "support/screen_harness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace varnel::test {

struct InvMaintRun : ScreenHarness {
    InvMaintRun();
    InvMaintScreen& open() { return ScreenHarness::open<InvMaintScreen>(); }

    template <typename T> T* control(const char* name) const
    {
        T* w = get<T>(name);
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    QComboBox* picker(const char* name) const { return control<QComboBox>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QCheckBox* check(const char* name) const { return control<QCheckBox>(name); }
    QTabWidget* tabs() const { return control<QTabWidget>("SSTab1"); }

    // Types the start of a line into a picker, as a person would; the completion picks it.
    void pick(const char* pickerName, const QString& typed);
    // Leaves the box by Tab, as a person would (its lost-focus handling runs).
    void leave(QLineEdit* box);
    // Sets a box's text as typed (its change handling runs).
    void type(const char* boxName, const QString& text);
    // The keys of a picker's lines, in order.
    QStringList keys(const char* pickerName) const;
    // The control that has the focus; a picker's line edit stands for its picker.
    QString focusName() const;
    static const char* const PartPickers[5];
};

} // namespace varnel::test
