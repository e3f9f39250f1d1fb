#pragma once
// A picture box: a widget that shows its surface. Everything is drawn into the
// surface first and shown on Refresh (or whenever the window repaints), so the
// window never shows a half-drawn picture.

#include "core/gfx/Surface.h"

#include <QWidget>

namespace polka {

class PictureBox final : public QWidget {
public:
    // A box of the surface's size at (x, y) in its parent, which clips it.
    PictureBox(QWidget* parent, Surface surface, int x = 0, int y = 0);

    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

    // Shows what the surface holds now.
    void Refresh() { update(); }
    // Moves the box's top within its container (a strip seen through a window).
    void SetTop(int top) { move(x(), top); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Surface surface_;
};

}  // namespace polka
