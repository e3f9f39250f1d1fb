#include "core/ui/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>

namespace polka {

PictureBox::PictureBox(QWidget* parent, Surface surface, int x, int y)
    : QWidget(parent), surface_(std::move(surface)) {
    // The picture covers the whole box: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(x, y, surface_.Width(), surface_.Height());
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), surface_.Image(), r);
}

}  // namespace polka
