#pragma once
// What the demo draws on: the 320 x 217 image of frmDEMO and the hidden
// pictures it copies from. The demo's steps speak only through this, so they
// run headless against a recording canvas in the tests and against real
// surfaces in the window.

#include <QString>
#include <cstdint>

namespace polka {

// The hidden pictures of frmDEMO.
enum class DemoPicture : std::uint8_t {
    FADE,       // 320 x 168 fade mask: black where x and y are both even
    PUM,        // 320 x 192 sprite sheet, 10 x 6 cells of 32 x 32
    DEMO1,      // 320 x 168 title picture
    DEMO2,      // 320 x 168 mouse on the hill
    DEMO3_1,    // 320 x 168 sun behind clouds
    DEMO3_2,    // 218 x 56 big head: image left, mask right
    DEMO4,      // 320 x 128 four strips of eyes
    DEMO4_b,    // 340 x 42 starting-gate doors
    DEMO4_2,    // 320 x 180 leaping mice and the light strip
    DEMO4_3,    // 320 x 332 tall backdrop for the pan
    DEMO5,      // 320 x 308 sun, two cloud bands and their masks
    QOR,        // 320 x 168 the maker's card
};
inline constexpr int kDemoPictureCount = 12;

// Raster operations of a copy.
enum class DemoBlit : std::uint8_t {
    Copy,  // destination := source
    And,   // destination := destination AND source
    Or,    // destination := destination OR source
};

class DemoCanvas {
public:
    virtual ~DemoCanvas() = default;

    // A scene picture gets a drawable copy before its first step and loses it
    // after its last; FADE and PUM have theirs for the life of the window.
    virtual void MakeCopy(DemoPicture picture) = 0;
    virtual void ReleaseCopy(DemoPicture picture) = 0;

    // Copies the w x h rectangle at (sx, sy) of the picture to (x, y) of the
    // window image, clipped at both edges.
    virtual void Copy(int x, int y, int w, int h, DemoPicture picture, int sx, int sy, DemoBlit op) = 0;
    // A filled box with corners (x1, y1) and (x2, y2), both included.
    virtual void FilledBox(int x1, int y1, int x2, int y2, std::uint32_t rgb) = 0;
    // A one-pixel line, both ends included.
    virtual void Line(int x1, int y1, int x2, int y2, std::uint32_t rgb) = 0;
    // Text in the window's font with its top-left corner at (x, y), no background.
    virtual void Text(const QString& text, double x, double y, std::uint32_t rgb) = 0;
};

}  // namespace polka
