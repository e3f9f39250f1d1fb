/*
 * Implements DemoCanvas over real Surfaces. Each hidden picture lives in a fixed array slot,
 * indexed by its DemoPicture value. A picture is filled from the folder, using the name and size
 * in kPictures, when MakeCopy runs, and is emptied by ReleaseCopy. Every drawing call writes to
 * the target surface and sets changed_. TakeChanged reads and clears that flag, so the window
 * repaints only after a tick that actually drew.
 */
#include "presentation/ui/DemoImage.h"

namespace polka {

namespace {

// One row of kPictures: the file name and the size the drawable copy is made with.
struct PictureFile {
    const char* file;
    int width;
    int height;
};

// In the order of DemoPicture.
constexpr PictureFile kPictures[kDemoPictureCount] = {
    {"", 320, 168},
    {"demo_pum.png", 320, 192},
    {"demo1.png", 320, 168},
    {"demo2.png", 320, 168},
    {"demo3_1.png", 320, 168},
    {"demo3_2.png", 218, 56},
    {"demo4.png", 320, 128},
    {"demo4_b.png", 340, 42},
    {"demo4_2.png", 320, 180},
    {"demo4_3.png", 320, 332},
    {"demo5.png", 320, 308},
    {"demo_qor.png", 320, 168},
};

// Sets the alpha byte so a plain 0xRRGGBB colour draws fully opaque; for example, 0xffffff becomes
// 0xffffffff.
constexpr QRgb Opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

// Black on every pixel whose x and y are both even, white elsewhere. Written
// straight into the rows: a drawing call per pixel made this the slowest
// part of opening the demo.
Surface FadeMask() {
    const QSize size = DemoImage::SizeOf(DemoPicture::FADE);
    QImage mask(size, QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(mask.scanLine(y));
        // (0,0) is black, while (1,0), (0,1) and (1,1) are white, so one pixel in four is black.
        // An And copy of the mask therefore blackens that quarter and leaves the rest unchanged.
        for (int x = 0; x < size.width(); ++x) row[x] = (x % 2 == 0 && y % 2 == 0) ? black : white;
    }
    return Surface(mask);
}

}  // namespace

DemoImage::DemoImage(Surface& target, const QString& folder) : target_(target), folder_(folder) {
    // FADE and PUM are made here rather than by any scene step, so they exist before the first
    // tick.
    MakeCopy(DemoPicture::FADE);
    MakeCopy(DemoPicture::PUM);
}

QString DemoImage::FileOf(DemoPicture picture) {
    return QString::fromLatin1(kPictures[Index(picture)].file);
}

QSize DemoImage::SizeOf(DemoPicture picture) {
    return QSize(kPictures[Index(picture)].width, kPictures[Index(picture)].height);
}

bool DemoImage::TakeChanged() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

void DemoImage::MakeCopy(DemoPicture picture) {
    Surface& s = pictures_[Index(picture)];
    // FADE has an empty file name; it is generated from its rule instead of being loaded.
    if (picture == DemoPicture::FADE) {
        s = FadeMask();
        return;
    }
    // A missing picture draws as black of its size: the demo still runs.
    const QSize size = SizeOf(picture);
    s = Surface(size.width(), size.height());
    // folder_ is joined to the file name with no separator added, so the folder must already end
    // in one.
    s.Load(folder_ + FileOf(picture));
}

// A default Surface is null, so Holds reports false after a release.
void DemoImage::ReleaseCopy(DemoPicture picture) { pictures_[Index(picture)] = Surface(); }

void DemoImage::Copy(int x, int y, int w, int h, DemoPicture picture, int sx, int sy, DemoBlit op) {
    // The table follows the order of DemoBlit: Copy, And, Or. A new enum value needs a matching
    // entry here.
    static constexpr std::uint32_t kOps[] = {SRCCOPY, SRCAND, SRCPAINT};
    BitBlt(target_, x, y, w, h, pictures_[Index(picture)], sx, sy, kOps[static_cast<int>(op)]);
    changed_ = true;
}

void DemoImage::FilledBox(int x1, int y1, int x2, int y2, std::uint32_t rgb) {
    target_.Box(x1, y1, x2, y2, Opaque(rgb), true);
    changed_ = true;
}

void DemoImage::Line(int x1, int y1, int x2, int y2, std::uint32_t rgb) {
    target_.Line(x1, y1, x2, y2, Opaque(rgb));
    changed_ = true;
}

void DemoImage::Text(const QString& text, double x, double y, std::uint32_t rgb) {
    // Colour and pen position are set on the target before printing; the font is whichever one the
    // target already has.
    target_.SetForeColour(Opaque(rgb));
    target_.SetCurrent(x, y);
    target_.Print(text);
    changed_ = true;
}

}  // namespace polka
