#pragma once
// Layout units and the one font of every caption.

#include <QFont>
#include <QRect>
#include <QString>

namespace polka {

// Window layouts are measured in twips, 15 to a pixel.
constexpr int Tw(int twips) { return twips / 15; }
inline QRect TwRect(int left, int top, int width, int height) {
    return QRect(Tw(left), Tw(top), Tw(width), Tw(height));
}

inline const QString kCaptionFontFamily = QStringLiteral("ＭＳ ゴシック");

// Maps the caption font to an installed Japanese face; call once before any window.
void InstallCaptionFont();

// The caption font at a point size (9 unless a window says otherwise).
QFont CaptionFont(double pointSize = 9, bool bold = false);

}  // namespace polka
