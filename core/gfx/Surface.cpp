#include "core/gfx/Surface.h"

#include "core/gfx/PictureFile.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace polka {

namespace {

// A pen of one pixel and no smoothing, so every drawn pixel has exactly the
// asked colour.
void PlainPen(QPainter& p, QRgb colour) {
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen{QColor::fromRgb(colour)};
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
}

}  // namespace

Surface::Surface(int width, int height, QRgb back)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32), back_(back) {
    Clear();
}

Surface::Surface(const QImage& picture) : image_(picture.convertToFormat(QImage::Format_RGB32)) {}

bool Surface::Load(const QString& path) {
    const QImage picture = ReadPicture(path);
    if (picture.isNull()) return false;
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    return true;
}

void Surface::Clear() {
    if (!image_.isNull()) image_.fill(back_);
}

void Surface::Line(int x1, int y1, int x2, int y2, QRgb colour) {
    if (image_.isNull()) return;
    QPainter p(&image_);
    PlainPen(p, colour);
    if (x1 == x2 && y1 == y2) p.drawPoint(x1, y1);
    else p.drawLine(x1, y1, x2, y2);
}

void Surface::Box(int x1, int y1, int x2, int y2, QRgb colour, bool filled) {
    if (image_.isNull()) return;
    const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    if (filled) {
        const QRect inside = box.intersected(image_.rect());
        if (inside.isEmpty()) return;
        QPainter p(&image_);
        p.fillRect(inside, QColor::fromRgb(colour));
        return;
    }
    QPainter p(&image_);
    PlainPen(p, colour);
    p.setBrush(Qt::NoBrush);
    // drawRect's outline covers width + 1 pixels: the given corners.
    p.drawRect(box.adjusted(0, 0, -1, -1));
}

void Surface::Circle(int cx, int cy, int radius, QRgb outline) {
    if (image_.isNull() || radius < 0) return;
    QPainter p(&image_);
    PlainPen(p, outline);
    if (fillSolid_) p.setBrush(QColor::fromRgb(fill_));
    else p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(cx, cy), radius, radius);
}

void Surface::Print(const QString& text) {
    if (image_.isNull() || text.isEmpty()) return;
    // Glyphs without smoothing: every pixel is either the fore colour or left
    // as it was, so a text printed again over itself gives the same picture
    // (the demo prints a card anew at every tick and fades it in that way).
    QFont font = font_;
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(QColor::fromRgb(fore_));
    const QFontMetrics metrics(font, &image_);
    const int x = static_cast<int>(std::lround(currentX_));
    const int y = static_cast<int>(std::lround(currentY_));
    p.drawText(QPoint(x, y + metrics.ascent()), text);
}

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, std::uint32_t op) {
    if (w <= 0 || h <= 0 || dst.image_.isNull() || src.image_.isNull()) return;
    QPainter::CompositionMode mode;
    switch (op) {
    case SRCCOPY: mode = QPainter::CompositionMode_Source; break;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    default: return;
    }
    // Clip the source rectangle to its picture and shift the target with it.
    QRect from(sx, sy, w, h);
    const QRect inside = from.intersected(src.image_.rect());
    if (inside.isEmpty()) return;
    const QPoint to(x + inside.x() - sx, y + inside.y() - sy);
    if (!QRect(to, inside.size()).intersects(dst.image_.rect())) return;

    // A copy within one surface reads a snapshot, so overlapping parts are
    // taken before they are overwritten.
    const QImage source = &src == &dst ? src.image_.copy(inside) : src.image_;
    const QRect part = &src == &dst ? QRect(QPoint(0, 0), inside.size()) : inside;
    QPainter p(&dst.image_);
    p.setCompositionMode(mode);
    p.drawImage(to, source, part);
}

}  // namespace polka
