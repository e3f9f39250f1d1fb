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
    int left = 1000, top = 1000, inked = 0, blended = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            const QRgb p = s.Pixel(x, y);
            if (p == back) continue;
            ++inked;
            left = std::min(left, x);
            top = std::min(top, y);
            blended += p != ink;
        }
    }
    EXPECT_EQ(blended, 0) << "every pixel is the back or the fore colour: no smoothed edges";
    EXPECT_GT(inked, 40);
    EXPECT_LT(inked, 3 * 16 * 16 / 2) << "a background box would fill the whole cell";
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 23);
    EXPECT_GE(top, 11);
    EXPECT_LE(top, 15);
}

// A text printed again over itself, or over a copy of itself that lost some
// pixels, must give the very picture of one printing: the demo fades a card
// in by printing it anew at every tick over what the last fade blackened.
TEST(SurfaceText, PrintingAgainGivesTheSamePicture) {
    const QRgb ink = qRgb(255, 255, 255);
    const struct {
        double points;
        bool bold;
        QRgb back;
    } cases[] = {{18, false, qRgb(0, 0, 0)}, {18, false, qRgb(0, 128, 0)}, {12, false, qRgb(0, 0, 0)},
                 {12, true, qRgb(64, 64, 64)}};
    for (const auto& c : cases) {
        const auto print = [&](Surface& s) {
            s.SetFont(CaptionFont(c.points, c.bold));
            s.SetForeColour(ink);
            s.SetCurrent(73.86, 24);
            s.Print(QStringLiteral("ポルカリーナ２『Ｓｔｏｒｙ』"));
        };
        const QString what = QStringLiteral("%1 pt%2 on %3")
                                 .arg(c.points)
                                 .arg(c.bold ? " bold" : "")
                                 .arg(QColor(c.back).name());
        Surface once(400, 60, c.back);
        print(once);

        Surface twice(400, 60, c.back);
        print(twice);
        print(twice);
        EXPECT_TRUE(twice.Image() == once.Image()) << what.toStdString() << ": printed twice";

        // Printed, one pixel in four turned back to the back colour as a fade
        // does, then printed again.
        Surface faded(400, 60, c.back);
        print(faded);
        for (int y = 0; y < faded.Height(); y += 2)
            for (int x = 0; x < faded.Width(); x += 2) faded.Box(x, y, x, y, c.back, true);
        print(faded);
        EXPECT_TRUE(faded.Image() == once.Image()) << what.toStdString() << ": printed over its faded self";

        int inked = 0;
        for (int y = 0; y < once.Height(); ++y)
            for (int x = 0; x < once.Width(); ++x) inked += once.Pixel(x, y) != c.back;
        EXPECT_GT(inked, 200) << what.toStdString() << ": the text was printed";
    }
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
