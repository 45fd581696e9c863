#pragma once

#include <QDate>
#include <QString>

namespace varnel {

// A date box of the report screens being left: the text it keeps (six digits run together
// become mm/dd/yy) and whether the person is told that it holds no date. An empty box passes.
struct DateBoxLeft {
    QString text;
    bool notADate = false;
};
DateBoxLeft leaveDateBox(const QString& text);

// What "Get Report" finds in the two date boxes, checked in this order: a missing start, a
// missing end, a start or an end that is no date, a start after the end. Nothing runs unless
// the fault is None.
struct DateRangeCheck {
    enum class Fault { None, StartMissing, EndMissing, StartNotDate, EndNotDate, StartAfterEnd };
    Fault fault = Fault::None;
    QDate start;
    QDate end;
    bool startAtFault() const
    {
        return fault == Fault::StartMissing || fault == Fault::StartNotDate || fault == Fault::StartAfterEnd;
    }
    // What the person is told; empty when the range is good.
    QString message() const;
};
DateRangeCheck checkDateRange(const QString& startText, const QString& endText);

} // namespace varnel
