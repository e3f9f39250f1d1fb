#pragma once
// Full-width Latin letters and digits typed into names become half-width.

#include <QString>

namespace polka {

// "Ａ"-"Ｚ", "ａ"-"ｚ" and "０"-"９" become "A"-"Z", "a"-"z" and "0"-"9";
// every other character stays. The length does not change.
QString ConvertToHalfWidth(const QString& text);

}  // namespace polka
