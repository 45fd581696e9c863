#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <map>

namespace varnel {

// Slows down guessing at a password. After five wrong passwords in a row for one user name,
// that name must wait before its next try: five seconds, doubling with every further wrong
// password up to five minutes. A right password forgets the name. The log-in and the
// change-password screens of a run share one throttle, so guessing on one screen counts on the
// other. Names compare as the Login table compares them (letter case and trailing blanks aside).
class LoginThrottle {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr int FreeTries = 5;
    static constexpr std::chrono::seconds FirstWait { 5 };
    static constexpr std::chrono::seconds LongestWait { 300 };

    explicit LoginThrottle(Clock clock = &std::chrono::steady_clock::now);

    // Whole seconds (rounded up) the name must still wait before it may be tried; 0 when now.
    int secondsToWait(const QString& userName) const;
    void failed(const QString& userName);
    void succeeded(const QString& userName);

    // What the person is told while the name waits.
    static QString waitText(const QString& userName, int seconds);

private:
    struct Record {
        int failures = 0;
        std::chrono::steady_clock::time_point retryAt {};
    };
    static QString keyOf(const QString& userName);

    Clock m_clock;
    std::map<QString, Record> m_records;
};

} // namespace varnel
