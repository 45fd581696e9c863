/*
 * Sets up a signed-in test store for the inventory screen and drives the screen's widgets the way
 * a person would. The constructor writes three parts and one receipt before any screen opens, so
 * the pickers list them once open() runs. pick moves to the picker's tab, focuses the picker and
 * empties it before typing, so its completion starts from nothing.
 */
#include "inv_maint_run.h"

#include "inventory_fixture.h"
#include "ui/picker.h"

#include <QFocusEvent>

namespace varnel::test {

const char* const InvMaintRun::PartPickers[5]
    = { "combEditPart", "combAdjPart", "combPartList", "combPartNo", "combRecPart" };

InvMaintRun::InvMaintRun()
{
    cashier = QStringLiteral("ADMIN");
    Database& store = db();
    // Money columns hold ten-thousandths: 129900 shows as 12.99, 72500 as 7.25 and 82500 as an
    // 8.25 rate.
    store
        .prepared("INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, PartCost, Taxable, TaxRate, InvType, "
                  "PostDate) VALUES ('HAM-16', '0000000000017', 'Claw hammer', 129900, 72500, 1, 82500, 'Hardware', "
                  "'2024-01-01')")
        .run();
    storePart(store, QStringLiteral("SAW-1"), QStringLiteral("0000000000031"));
    storePart(store, QStringLiteral("OLD-1"), QStringLiteral("0000000000024"), true);
    storeReceipt(store, QStringLiteral("HAM-16"), 10);
}

void InvMaintRun::pick(const char* pickerName, const QString& typed)
{
    QComboBox* p = picker(pickerName);
    tabs()->setCurrentWidget(p->parentWidget());
    p->setFocus();
    emptyPicker(p);
    QTest::keyClicks(p, typed);
}

void InvMaintRun::leave(QLineEdit* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

void InvMaintRun::type(const char* boxName, const QString& text)
{
    box(boxName)->setText(text);
}

QStringList InvMaintRun::keys(const char* pickerName) const
{
    QStringList all;
    const QComboBox* p = picker(pickerName);
    for (int i = 0; i < p->count(); ++i)
        all << pickerKey(p, i);
    return all;
}

QString InvMaintRun::focusName() const
{
    QWidget* w = focus();
    if (!w)
        return {};
    // When a picker has focus, the widget that holds it is the picker's child line edit, so it is
    // reported under the picker's name.
    if (auto* p = qobject_cast<QComboBox*>(w->parentWidget()))
        w = p;
    return w->objectName();
}

} // namespace varnel::test
