#pragma once

#include "core/failure.h"

#include <QString>
#include <exception>
#include <stdexcept>

namespace varnel {

// Every failure of the data layer arrives as a DbError. Handlers catch it at their boundary
// and tell the person what was not done in the store's words (storeWords()); detail() keeps the
// engine's own words, shown beneath for whoever looks after the store.
class DbError : public ShownFailure {
public:
    enum class Kind {
        CannotOpen, // the file is missing or cannot be opened
        NotAStore, // the file is not a store of ours, or the key does not open it
        Busy, // another program holds the store longer than we wait
        Locked, // this program itself still holds what the step needed
        Constraint, // a unique key or a NOT NULL rule refused the row
        Corrupt,
        Statement, // any other engine failure
    };

    DbError(Kind kind, const QString& detail, int engineCode = 0)
        : ShownFailure(detail.toStdString())
        , m_kind(kind)
        , m_engineCode(engineCode)
    {
    }

    Kind kind() const { return m_kind; }
    int engineCode() const { return m_engineCode; }
    // What the engine said, and what we were doing.
    QString detail() const { return QString::fromStdString(what()); }
    // What went wrong, said for the store's staff.
    QString storeWords() const;
    // The store's words, with the engine's beneath.
    QString shownText() const override;

private:
    Kind m_kind;
    int m_engineCode;
};

// A book refused an operation by one of the store's rules (an unknown UPC, no open register, a
// record that is not there); nothing was written. message() is what the person is told, and
// subject() what it is about, so a screen can put the focus on the box at fault without reading
// the message.
class Refusal : public ShownFailure {
public:
    enum class Subject {
        General,
        Customer, // the customer named, picked or scanned
        PayType,
        Part, // a part number or a part's UPC
        Register, // the cash register transaction
        Record, // the record being changed is not there, or is there already
        Amount, // a typed amount
        Date, // a typed date
        Key, // an ID, part number or UPC that must be unique
    };

    explicit Refusal(const QString& message, Subject subject = Subject::General)
        : ShownFailure(message.toStdString())
        , m_subject(subject)
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    Subject subject() const { return m_subject; }
    QString shownText() const override { return message(); }

private:
    Subject m_subject;
};

} // namespace varnel
