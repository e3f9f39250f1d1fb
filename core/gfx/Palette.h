#pragma once
// The sixteen standard console colours that colour codes 0 to 15 name.

#include <QColor>
#include <QRgb>
#include <array>

namespace polka {

inline QRgb ConsoleColour(int code) {
    static constexpr std::array<QRgb, 16> kColours = {
        0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080, 0xff808000, 0xffc0c0c0,
        0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff, 0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff,
    };
    return kColours[static_cast<unsigned>(code) & 15u];
}

// A colour written as &H00BBGGRR&.
inline QColor BgrColour(unsigned bgr) {
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

}  // namespace polka
