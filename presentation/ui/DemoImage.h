#pragma once
// The demo's canvas over real surfaces: the window image and the hidden
// pictures, each read from the program folder when its drawable copy is made
// and dropped when it is released.

#include "core/gfx/Surface.h"
#include "presentation/DemoCanvas.h"

#include <QString>
#include <array>

namespace polka {

class DemoImage final : public DemoCanvas {
public:
    // Draws into target (the window image, with its font set) from the
    // pictures of folder. The fade mask and the runner sheet are ready at once.
    DemoImage(Surface& target, const QString& folder);

    // The picture's file in the program folder (empty for the fade mask,
    // which is made from its rule), and its size.
    static QString FileOf(DemoPicture picture);
    static QSize SizeOf(DemoPicture picture);

    bool Holds(DemoPicture picture) const { return !pictures_[Index(picture)].IsNull(); }
    const Surface& Picture(DemoPicture picture) const { return pictures_[Index(picture)]; }
    // Whether anything was drawn since the last call.
    bool TakeChanged();

    void MakeCopy(DemoPicture picture) override;
    void ReleaseCopy(DemoPicture picture) override;
    void Copy(int x, int y, int w, int h, DemoPicture picture, int sx, int sy, DemoBlit op) override;
    void FilledBox(int x1, int y1, int x2, int y2, std::uint32_t rgb) override;
    void Line(int x1, int y1, int x2, int y2, std::uint32_t rgb) override;
    void Text(const QString& text, double x, double y, std::uint32_t rgb) override;

private:
    static std::size_t Index(DemoPicture p) { return static_cast<std::size_t>(p); }

    Surface& target_;
    QString folder_;
    std::array<Surface, kDemoPictureCount> pictures_;
    bool changed_ = false;
};

}  // namespace polka
