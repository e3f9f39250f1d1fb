#pragma once
// The game's files are text in CP932 (the Japanese ANSI code page). Both
// directions go through iconv "CP932": "SHIFT_JIS" maps 81 60 to another
// character and rejects the wave dash.

#include <QByteArray>
#include <QString>
#include <optional>

namespace polka {

// The CP932 bytes of text, or nothing when a character has no CP932 code
// (or would not come back as itself when read).
std::optional<QByteArray> EncodeCp932(const QString& text);

// The text of CP932 bytes, or nothing when they are not valid CP932
// (an unknown sequence, or a double-byte character cut at the end).
std::optional<QString> DecodeCp932(const QByteArray& bytes);

// True when every character of text can be written in CP932.
inline bool FitsCp932(const QString& text) { return EncodeCp932(text).has_value(); }

// The text as it reads back from CP932, for what a player types: an input
// method's wave dash (U+301C) becomes the ～ that CP932 holds, and so does
// every character whose CP932 code reads back as another double-byte one
// (− as －, ¢ as ￠). Nothing when a character has no CP932 code, or would
// read back as a single-byte one (¥ as a backslash).
std::optional<QString> Cp932Form(const QString& text);

}  // namespace polka
