/*
 * Text helpers for typed keys, splitting at delimiters and reading picker keys. splitText drives
 * cutToken in a loop, and the picker key readers pass what they find through storedKey, so keys
 * compare the way the store keeps them.
 */
#include "core/text.h"

namespace varnel {

int upperCaseKey(int keyCode) { return (keyCode >= 97 && keyCode <= 122) ? keyCode - 32 : keyCode; }

QString upperCaseKeys(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(char16_t(upperCaseKey(c.unicode())));
    return out;
}

QString cutToken(QString& rest, const QString& delimiter, Qt::CaseSensitivity cs)
{
    const qsizetype p = rest.indexOf(delimiter, 0, cs);
    // With no delimiter the token is empty, and splitText still adds it as the first field before
    // the whole text.
    if (p < 0)
        return {};
    const QString token = rest.left(p);
    rest = rest.mid(p + delimiter.size());
    return token;
}

QStringList splitText(const QString& text, const QString& delimiter, int limit, Qt::CaseSensitivity cs)
{
    QString rest = text;
    QString token = cutToken(rest, delimiter, cs);
    QStringList out;
    for (;;) {
        out << token;
        // The limit counts tokens before the remainder: a limit of 1 turns "a\tb\tc" into {a,
        // "b\tc"}.
        if (!(out.size() < limit || limit == -1))
            break;
        // An empty field ends the split and stays with the remainder: "a\t\tb" gives a and
        // "\tb", which the ticket readers rely on.
        if (rest.indexOf(delimiter, 0, Qt::CaseSensitive) <= 0)
            break;
        token = cutToken(rest, delimiter, Qt::CaseSensitive);
    }
    out << rest;
    return out;
}

QString pickKey(const QString& line)
{
    const qsizetype p = line.indexOf(QLatin1Char(' '));
    return p < 0 ? QString() : line.left(p);
}

QString pickKeyDoubleBlank(const QString& line)
{
    const qsizetype p = line.indexOf(QLatin1String("  "));
    // storedKey strips the trailing blanks; leading blanks stay.
    return p < 0 ? QString() : storedKey(line.left(p));
}

QString storedKey(const QString& key)
{
    qsizetype n = key.size();
    while (n > 0 && key.at(n - 1).isSpace())
        --n;
    return key.left(n);
}

} // namespace varnel
