/*
 * Keeps a count of wrong passwords in a row for each user name, and the time of its next allowed
 * try, measured by the clock given at construction. failed() counts a miss and sets the wait.
 * secondsToWait() reads the wait back against the clock. succeeded() drops the name's record.
 */
#include "app/login_throttle.h"

#include "core/text.h"

#include <algorithm>

namespace varnel {

LoginThrottle::LoginThrottle(Clock clock)
    : m_clock(std::move(clock))
{
}

QString LoginThrottle::keyOf(const QString& userName)
{
    return storedKey(userName).toUpper();
}

int LoginThrottle::secondsToWait(const QString& userName) const
{
    const auto it = m_records.find(keyOf(userName));
    if (it == m_records.end() || it->second.failures < FreeTries)
        return 0;
    const auto left = it->second.retryAt - m_clock();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    return int(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void LoginThrottle::failed(const QString& userName)
{
    Record& r = m_records[keyOf(userName)];
    ++r.failures;
    if (r.failures < FreeTries)
        return;
    // 5 s after the fifth wrong password, then 10, 20, ... never more than five minutes.
    const int doublings = std::min(r.failures - FreeTries, 10);
    const auto wait = std::min<std::chrono::seconds>(FirstWait * (1 << doublings), LongestWait);
    r.retryAt = m_clock() + wait;
}

void LoginThrottle::succeeded(const QString& userName)
{
    m_records.erase(keyOf(userName));
}

QString LoginThrottle::waitText(const QString& userName, int seconds)
{
    return QStringLiteral("Too many wrong passwords for %1. Please wait %2 seconds before trying again.")
        .arg(storedKey(userName))
        .arg(seconds);
}

} // namespace varnel
