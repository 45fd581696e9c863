#pragma once

#include <QByteArray>
#include <QString>

namespace varnel::test {

// A pseudo-terminal standing in for the receipt printer's serial line: the program writes to
// slavePath(), the test reads what arrived on the master side.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return m_master >= 0 && m_slave >= 0; }
    QString slavePath() const { return m_slavePath; }
    int slave() const { return m_slave; }

    // Everything that arrived so far. A marker sent behind it on the same line tells where the
    // output ends, so nothing is left to timing; gives up (and returns what came) when the
    // marker does not show within a few seconds.
    QByteArray received();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

} // namespace varnel::test
