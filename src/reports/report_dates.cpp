/*
 * Decides what the report screens' date boxes keep when they are left, and whether the two typed
 * dates make a range a report can run over. leaveDateBox handles one box at a time; checkDateRange
 * reads both boxes when the report is asked for and stops at the first fault.
 */
#include "reports/report_dates.h"

#include "core/dates.h"
#include "reports/reports_text.h"

namespace varnel {

DateBoxLeft leaveDateBox(const QString& text)
{
    // An empty box is not flagged here; a missing date is reported only when the range is checked.
    if (text.isEmpty() || dateFromTyped(text))
        return { text, false };
    const QString rewritten = rewriteSixDigitDate(text);
    // A rewrite is kept only when it changed the text; otherwise the box keeps what was typed and
    // is flagged.
    if (rewritten != text)
        return { rewritten, false };
    return { text, true };
}

QString DateRangeCheck::message() const
{
    switch (fault) {
    case Fault::None:
        return QString();
    case Fault::StartMissing:
        return reportsText::startDateMissing();
    case Fault::EndMissing:
        return reportsText::endDateMissing();
    case Fault::StartNotDate:
    case Fault::EndNotDate:
        return reportsText::notADate();
    case Fault::StartAfterEnd:
        return reportsText::startAfterEnd();
    }
    return QString();
}

DateRangeCheck checkDateRange(const QString& startText, const QString& endText)
{
    DateRangeCheck check;
    using Fault = DateRangeCheck::Fault;
    if (startText.isEmpty()) {
        check.fault = Fault::StartMissing;
        return check;
    }
    if (endText.isEmpty()) {
        check.fault = Fault::EndMissing;
        return check;
    }
    // Six digits left in a box that was never left read as the slashed form would.
    const auto start = dateFromTyped(rewriteSixDigitDate(startText.trimmed()));
    if (!start) {
        check.fault = Fault::StartNotDate;
        return check;
    }
    const auto end = dateFromTyped(rewriteSixDigitDate(endText.trimmed()));
    if (!end) {
        check.fault = Fault::EndNotDate;
        return check;
    }
    check.start = *start;
    check.end = *end;
    // Equal dates pass, giving a one-day range.
    if (*start > *end)
        check.fault = Fault::StartAfterEnd;
    return check;
}

} // namespace varnel
