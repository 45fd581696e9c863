#include "inv_maint_run.h"

#include "inventory_fixture.h"
#include "ui/picker.h"

#include <QFocusEvent>

namespace varnel::test {

const char* const InvMaintRun::PartPickers[5]
    = { "combEditPart", "combAdjPart", "combPartList", "combPartNo", "combRecPart" };

InvMaintRun::InvMaintRun()
{
    Database& db = store.db();
    db.prepared("INSERT INTO Inventory (PartNo, UPCNo, PartDescp, PartPrice, PartCost, Taxable, TaxRate, InvType, "
                "PostDate) VALUES ('HAM-16', '0000000000017', 'Claw hammer', 129900, 72500, 1, 82500, 'Hardware', "
                "'2024-01-01')")
        .run();
    storePart(db, QStringLiteral("SAW-1"), QStringLiteral("0000000000031"));
    storePart(db, QStringLiteral("OLD-1"), QStringLiteral("0000000000024"), true);
    storeReceipt(db, QStringLiteral("HAM-16"), 10);
    session.db = &db;
    session.messages = &messages;
    session.files = &files;
    session.cashier = QStringLiteral("ADMIN");
}

InvMaintScreen& InvMaintRun::open()
{
    screen = std::make_unique<InvMaintScreen>(session);
    screen->show();
    return *screen;
}

void InvMaintRun::pick(const char* pickerName, const QString& typed)
{
    QComboBox* p = picker(pickerName);
    screen->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentWidget(p->parentWidget());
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

} // namespace varnel::test
