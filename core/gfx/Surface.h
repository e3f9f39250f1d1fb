#pragma once
// Picture surfaces: a persistent 32-bit bitmap in pixels, origin top left, with
// rectangle copies between surfaces (copy, AND, OR) and a few drawing tools.
// The race view, the demo and the music room draw only through these.

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>

namespace polka {

// Raster operations of BitBlt, by their usual codes.
enum RasterOp : std::uint32_t {
    SRCCOPY = 0x00CC0020,   // destination := source
    SRCAND = 0x008800C6,    // destination := destination AND source
    SRCPAINT = 0x00EE0086,  // destination := destination OR source
};

class Surface {
public:
    Surface() = default;
    // A surface of the given size filled with its back colour.
    Surface(int width, int height, QRgb back = qRgb(0, 0, 0));
    // A surface holding a picture (any format; kept as 32-bit RGB).
    explicit Surface(const QImage& picture);

    // Reads a picture file (a regular file only, see ReadPicture); false (and
    // the surface unchanged) when it cannot.
    bool Load(const QString& path);

    bool IsNull() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }
    QRgb Pixel(int x, int y) const { return image_.pixel(x, y); }

    // Drawing state, as a picture box keeps it.
    void SetBackColour(QRgb colour) { back_ = colour; }
    QRgb BackColour() const { return back_; }
    void SetForeColour(QRgb colour) { fore_ = colour; }
    QRgb ForeColour() const { return fore_; }
    // The inside of circles: transparent until a fill colour is set solid.
    void SetFillColour(QRgb colour) { fill_ = colour; }
    void SetFillSolid(bool solid) { fillSolid_ = solid; }
    void SetFont(const QFont& font) { font_ = font; }
    const QFont& Font() const { return font_; }
    // Where the next text goes: its top-left corner.
    void SetCurrent(double x, double y) { currentX_ = x; currentY_ = y; }

    // Fills the whole surface with the back colour.
    void Clear();
    // A one-pixel line from (x1, y1) to (x2, y2), both ends included.
    void Line(int x1, int y1, int x2, int y2, QRgb colour);
    // A box with corners (x1, y1) and (x2, y2), both included: outlined, or
    // filled in the colour.
    void Box(int x1, int y1, int x2, int y2, QRgb colour, bool filled);
    // A circle round (cx, cy) with an outline in the colour; the inside takes
    // the fill colour when the fill is solid.
    void Circle(int cx, int cy, int radius, QRgb outline);
    // The text in the surface's font and fore colour with its top-left corner
    // at the current position (rounded to the pixel), without a background box.
    void Print(const QString& text);

private:
    friend void BitBlt(Surface&, int, int, int, int, const Surface&, int, int, std::uint32_t);

    QImage image_;
    QRgb back_ = qRgb(0, 0, 0);
    QRgb fore_ = qRgb(0, 0, 0);
    QRgb fill_ = qRgb(0, 0, 0);
    bool fillSolid_ = false;
    QFont font_;
    double currentX_ = 0;
    double currentY_ = 0;
};

// Copies the w x h rectangle at (sx, sy) of src to (x, y) of dst with the
// raster operation op. The copy is clipped at both surfaces' edges, so
// negative or outlying positions draw only what falls inside. An unknown
// operation draws nothing.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, std::uint32_t op);

}  // namespace polka
