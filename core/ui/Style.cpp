/*
 * Builds caption fonts by the caption family name, which InstallCaptionFont maps to an installed
 * substitute face.
 */
#include "core/ui/Style.h"

namespace polka {

void InstallCaptionFont() {
    QFont::insertSubstitution(kCaptionFontFamily, QStringLiteral("IPAGothic"));
}

QFont CaptionFont(double pointSize, bool bold) {
    QFont font(kCaptionFontFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace polka
