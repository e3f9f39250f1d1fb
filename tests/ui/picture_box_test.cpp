// Text on a surface, and a picture box showing its surface through a container.

#include "core/gfx/Surface.h"
#include "core/ui/PictureBox.h"
#include "core/ui/Style.h"

#include <QImage>
#include <gtest/gtest.h>

namespace polka {
namespace {

TEST(SurfaceText, PrintsInTheForeColourFromTheCurrentPositionWithoutABox) {
    const QRgb back = qRgb(0, 128, 0), ink = qRgb(255, 255, 255);
    Surface s(120, 40, back);
    s.SetFont(CaptionFont(12));
    s.SetForeColour(ink);
    s.SetCurrent(20.4, 10.6);  // rounds to (20, 11)
    s.Print(QStringLiteral("ゴール"));
    int left = 1000, top = 1000, inked = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const QRgb p = s.Pixel(x, y);
            if (p == back) continue;
            ++inked;
            left = std::min(left, x);
            top = std::min(top, y);
            // Glyph edges may blend, but nothing else is painted: no box.
            EXPECT_EQ(qRed(p), qBlue(p)) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 40);
    EXPECT_LT(inked, 3 * 16 * 16 / 2) << "a background box would fill the whole cell";
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 23);
    EXPECT_GE(top, 11);
    EXPECT_LE(top, 15);
}

TEST(PictureBox, ShowsItsSurfaceAndMovesWithinItsContainer) {
    // A strip of two 4-pixel rows seen through a container one row high.
    QImage strip(8, 8, QImage::Format_RGB32);
    strip.fill(qRgb(255, 0, 0));
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x) strip.setPixel(x, y, qRgb(0, 0, 255));
    QWidget container;
    container.setFixedSize(8, 4);
    auto* box = new PictureBox(&container, Surface(strip));
    EXPECT_EQ(box->size(), QSize(8, 8));

    EXPECT_EQ(container.grab().toImage().pixel(3, 2), qRgb(255, 0, 0));
    box->SetTop(-4);
    EXPECT_EQ(box->pos(), QPoint(0, -4));
    EXPECT_EQ(container.grab().toImage().pixel(3, 2), qRgb(0, 0, 255));

    box->surface().Box(0, 4, 7, 7, qRgb(0, 255, 0), true);
    box->Refresh();
    EXPECT_EQ(container.grab().toImage().pixel(3, 2), qRgb(0, 255, 0));
}

}  // namespace
}  // namespace polka
