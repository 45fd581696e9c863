#pragma once

#include <QString>
#include <stdexcept>

namespace varnel {

// Every failure of the data layer arrives as a DbError. Handlers catch it at their boundary
// and tell the person what was not done; what() carries the engine's own words for the record.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        CannotOpen, // the file is missing or cannot be opened
        NotAStore, // the file is not a store of ours, or the key does not open it
        Busy, // another program holds the store longer than we wait
        Constraint, // a unique key or a NOT NULL rule refused the row
        Corrupt,
        Statement, // any other engine failure
    };

    DbError(Kind kind, const QString& message, int engineCode = 0)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_engineCode(engineCode)
    {
    }

    Kind kind() const { return m_kind; }
    int engineCode() const { return m_engineCode; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Kind m_kind;
    int m_engineCode;
};

} // namespace varnel
