// Raster copies against a pixel-by-pixel reference, and the drawing tools.

#include "core/gfx/Surface.h"
#include "core/testing/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace polka {
namespace {

// A picture of random 24-bit colours, each channel often all-ones or all-zeros
// so that AND and OR meet both extremes as well as mixed bits.
Surface Noise(int w, int h, std::uint32_t seed) {
    std::mt19937 gen(seed);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = gen() & 0xffffff;
            // Half the pixels (cases 2 and 3) keep their random colour. A quarter each become
            // black or white.
            switch (gen() % 4) {
            case 0: c = 0x000000; break;
            case 1: c = 0xffffff; break;
            default: break;
            }
            img.setPixel(x, y, 0xff000000u | c);
        }
    }
    return Surface(img);
}

// What a copy must leave in the destination, computed pixel by pixel.
QImage Reference(const Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                 std::uint32_t op) {
    // Works on a copy, so d is read from the untouched destination.
    QImage out = dst.Image().copy();
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int tx = x + i, ty = y + j, fx = sx + i, fy = sy + j;
            // Skips a pixel whose target lies outside the destination or whose source lies outside
            // the sheet. This is the clipping BitBlt must reproduce, including negative targets
            // and sources running off the sheet.
            if (!out.rect().contains(tx, ty) || !src.Image().rect().contains(fx, fy)) continue;
            const QRgb s = src.Pixel(fx, fy);
            const QRgb d = out.pixel(tx, ty);
            // Any other op leaves r as d, so the reference expects unknown operations to change
            // nothing.
            QRgb r = d;
            if (op == SRCCOPY) r = s;
            if (op == SRCAND) r = d & s;
            if (op == SRCPAINT) r = d | s;
            out.setPixel(tx, ty, r);
        }
    }
    return out;
}

// Returns the row-major index of the first differing pixel, or -1. It walks only a's size, so both
// images should be the same size.
int FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return y * a.width() + x;
    return -1;
}

struct CopyCase {
    const char* what;
    int x, y, w, h, sx, sy;
};

// A 64 x 48 destination and a 320 x 288 sheet of 32 x 32 cells.
constexpr CopyCase kCopies[] = {
    {"whole cell inside", 10, 7, 32, 32, 64, 96},
    {"last cell of the sheet", 20, 5, 32, 32, 288, 256},
    {"negative x and y", -13, -21, 32, 32, 32, 256},
    {"past the right and bottom edges", 50, 40, 32, 32, 96, 0},
    {"wider than the destination", -5, 3, 80, 20, 7, 11},
    {"entirely left of the destination", -40, 0, 32, 32, 0, 0},
    {"entirely below the destination", 0, 48, 32, 32, 0, 0},
    {"source running off the sheet", 0, 0, 40, 40, 300, 270},
    {"one pixel", 63, 47, 1, 1, 319, 287},
};

// Each case gets a fresh destination seeded from op. The last-cell case at 288, 256 ends exactly
// at the sheet's 320 x 288 corner.
TEST(BitBlt, MatchesThePixelReferenceForEveryOperation) {
    const Surface sheet = Noise(320, 288, 7);
    for (std::uint32_t op : {SRCCOPY, SRCAND, SRCPAINT}) {
        for (const CopyCase& c : kCopies) {
            Surface dst = Noise(64, 48, 11 + op % 97);
            const QImage want = Reference(dst, c.x, c.y, c.w, c.h, sheet, c.sx, c.sy, op);
            BitBlt(dst, c.x, c.y, c.w, c.h, sheet, c.sx, c.sy, op);
            EXPECT_EQ(FirstDifference(dst.Image(), want), -1) << c.what << " op " << std::hex << op;
        }
    }
}

// AND with the mask blanks the sprite's pixels and keeps the green elsewhere; OR then paints the
// sprite. At pixel 1, green & black gives black, and black | red gives red. At pixel 0, green &
// white gives green, and green | black stays green.
TEST(BitBlt, MaskThenSpriteDrawsTheSpriteAndKeepsTheBackground) {
    // Mask black where the sprite goes, white elsewhere; the sprite on black.
    QImage mask(4, 1, QImage::Format_RGB32), sprite(4, 1, QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(200, 10, 30);
    const QRgb m[4] = {white, black, black, white}, s[4] = {black, red, white, black};
    for (int i = 0; i < 4; ++i) { mask.setPixel(i, 0, m[i]); sprite.setPixel(i, 0, s[i]); }
    Surface view(4, 1, qRgb(0, 128, 0));
    BitBlt(view, 0, 0, 4, 1, Surface(mask), 0, 0, SRCAND);
    BitBlt(view, 0, 0, 4, 1, Surface(sprite), 0, 0, SRCPAINT);
    EXPECT_EQ(view.Pixel(0, 0), qRgb(0, 128, 0));
    EXPECT_EQ(view.Pixel(1, 0), red);
    EXPECT_EQ(view.Pixel(2, 0), white);
    EXPECT_EQ(view.Pixel(3, 0), qRgb(0, 128, 0));
}

// The source (0 to 19) and the target (5 to 24) overlap. A copy reading already-written pixels
// would smear, so each target must equal its pre-copy source pixel.
TEST(BitBlt, CopyWithinOneSurfaceReadsTheOldPixels) {
    Surface s = Noise(40, 40, 3);
    const Surface before(s.Image().copy());
    BitBlt(s, 5, 5, 20, 20, s, 0, 0, SRCCOPY);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(s.Pixel(5 + x, 5 + y), before.Pixel(x, y)) << x << "," << y;
}

// A zero width, a negative height and an operation other than the three known ones must each leave
// every pixel as it was.
TEST(BitBlt, NothingHappensForEmptySizesOrUnknownOperations) {
    Surface dst = Noise(16, 16, 1);
    const QImage before = dst.Image().copy();
    const Surface src = Noise(16, 16, 2);
    BitBlt(dst, 0, 0, 0, 16, src, 0, 0, SRCCOPY);
    BitBlt(dst, 0, 0, 16, -1, src, 0, 0, SRCCOPY);
    BitBlt(dst, 0, 0, 16, 16, src, 0, 0, 0x00660046);  // SRCINVERT is not offered
    EXPECT_EQ(FirstDifference(dst.Image(), before), -1);
}

// Clear restores the constructor's back colour over whatever was drawn, here a red line.
TEST(Surface, ClearFillsWithTheBackColour) {
    Surface s(5, 3, qRgb(0, 128, 0));
    s.Line(0, 0, 4, 2, qRgb(255, 0, 0));
    s.Clear();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(s.Pixel(x, y), qRgb(0, 128, 0));
}

// Box corners are inclusive, so (2,3) to (5,7) fills 4 x 5 pixels. The second box is cut at the
// edge, leaving only rows and columns 8 and 9 inked.
TEST(Surface, FilledBoxCoversBothCornersAndIsClipped) {
    const QRgb bg = qRgb(9, 9, 9), ink = qRgb(0, 0, 0);
    Surface s(10, 10, bg);
    s.Box(2, 3, 5, 7, ink, true);
    s.Box(8, 8, 20, 20, ink, true);  // runs off the surface
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool in = (x >= 2 && x <= 5 && y >= 3 && y <= 7) || (x >= 8 && y >= 8);
            EXPECT_EQ(s.Pixel(x, y), in ? ink : bg) << x << "," << y;
        }
    }
}

// Both ends of the line and both corners of the outlined box are inked. The pixel just past the
// line's end, the box's interior and the pixel right of its corner stay background.
TEST(Surface, LineAndOutlinedBoxIncludeTheirEndPoints) {
    const QRgb bg = qRgb(0, 0, 0), ink = qRgb(255, 255, 255);
    Surface s(10, 10, bg);
    s.Line(1, 1, 6, 1, ink);
    EXPECT_EQ(s.Pixel(1, 1), ink);
    EXPECT_EQ(s.Pixel(6, 1), ink);
    EXPECT_EQ(s.Pixel(7, 1), bg);
    s.Box(2, 4, 7, 8, ink, false);
    EXPECT_EQ(s.Pixel(2, 4), ink);
    EXPECT_EQ(s.Pixel(7, 8), ink);
    EXPECT_EQ(s.Pixel(4, 6), bg);  // inside stays
    EXPECT_EQ(s.Pixel(8, 8), bg);
}

// With solid fill on, the radius-5 outline takes the pen colour and the inside takes the fill
// colour. A hollow circle drawn without setting the fill leaves its centre green.
TEST(Surface, SolidCircleTakesTheFillInsideAndTheOutlineAround) {
    const QRgb green = qRgb(0, 128, 0), red = qRgb(255, 0, 0), black = qRgb(0, 0, 0);
    Surface s(30, 30, green);
    s.SetFillColour(red);
    s.SetFillSolid(true);
    s.Circle(15, 10, 5, black);
    EXPECT_EQ(s.Pixel(15, 10), red);
    EXPECT_EQ(s.Pixel(10, 10), black);  // left edge of the outline
    EXPECT_EQ(s.Pixel(15, 15), black);  // bottom edge
    EXPECT_EQ(s.Pixel(15, 17), green);
    EXPECT_EQ(s.Pixel(11, 6), green);   // outside, near the corner of the box
    int reds = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) reds += s.Pixel(x, y) == red;
    EXPECT_GT(reds, 40);  // about pi * 4.5^2
    EXPECT_LT(reds, 90);

    Surface hollow(30, 30, green);
    hollow.Circle(15, 10, 5, black);
    EXPECT_EQ(hollow.Pixel(15, 10), green);
}

// Every picture of the game is read this way: the scenes, the sprite sheets,
// the faces and the icon. A named pipe in a picture's place reads as missing
// at once instead of waiting for a writer.
TEST(Surface, LoadKeepsTheSurfaceWhenThePictureCannotBeRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testing::MakeFifo(dir.filePath("pipe.png"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    testing::WriteBytes(dir.filePath("text.png"), "no picture\r\n");
    // Four unreadable cases: a missing path, a FIFO, a directory, and a text file with a .png
    // name. Each must fail without touching the 3 x 3 surface.
    for (const QString& path : {QStringLiteral("/nonexistent/picture.png"), dir.filePath("pipe.png"),
                                dir.filePath("folder.png"), dir.filePath("text.png")}) {
        SCOPED_TRACE(path.toStdString());
        Surface s(3, 3, qRgb(1, 2, 3));
        // Starts true, so the check below shows that Load itself returned false.
        bool loaded = true;
        EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(dir.filePath("pipe.png"), [&] { loaded = s.Load(path); }));
        EXPECT_FALSE(loaded);
        EXPECT_EQ(s.Width(), 3);
        EXPECT_EQ(s.Pixel(1, 1), qRgb(1, 2, 3));
    }
}

// The same picture saved as PNG and as XPM must load back pixel for pixel, including the one red
// pixel at (3,1).
TEST(Surface, LoadReadsAPictureFileOfEitherKind) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    picture.setPixel(3, 1, qRgb(255, 0, 0));
    for (const char* name : {"picture.png", "picture.xpm"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(picture.save(dir.filePath(name)));
        Surface s;
        ASSERT_TRUE(s.Load(dir.filePath(name)));
        EXPECT_EQ(s.Image(), picture);
    }
}

}  // namespace
}  // namespace polka
