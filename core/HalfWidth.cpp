#include "core/HalfWidth.h"

namespace polka {

QString ConvertToHalfWidth(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // The three runs sit at a fixed distance from their half-width forms.
        if ((u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A) ||
            (u >= 0xFF10 && u <= 0xFF19)) {
            c = QChar(static_cast<char16_t>(u - 0xFEE0));
        }
    }
    return out;
}

}  // namespace polka
