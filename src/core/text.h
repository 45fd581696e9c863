#pragma once

#include <QString>
#include <QStringList>

namespace varnel {

// Key codes the keyboard behaviours deal in.
inline constexpr int KeyEnter = 13;
inline constexpr int KeyDelete = 46;

// Lower-case a to z (97 to 122) become capitals; every other code passes unchanged.
int upperCaseKey(int keyCode);
// The same for a whole text, character by character.
QString upperCaseKeys(const QString& text);

// Cuts the text before the first delimiter out of rest and returns it; rest keeps what follows
// the delimiter. Without the delimiter the token is empty and rest is unchanged.
QString cutToken(QString& rest, const QString& delimiter, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Splits a text at a delimiter, stopping at the first empty field and always ending with the
// unsplit remainder: "a\tb\tc" -> {a, b, c}; "abc" -> {"", abc}; "a\t\tb" -> {a, "\tb"}.
// A limit of -1 means no limit.
QStringList splitText(const QString& text, const QString& delimiter, int limit = -1,
    Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The key of a picker line ("C1001  Jones"): the text before its first blank. Keys are stored
// and looked up trimmed, so the trailing blank a picked line once carried is never kept.
QString pickKey(const QString& line);
// The key of an inventory picker line, whose part numbers may hold single blanks: the text
// before the first double blank, trimmed.
QString pickKeyDoubleBlank(const QString& line);

// A key as the store keeps it: trailing blanks removed.
QString storedKey(const QString& key);

} // namespace varnel
