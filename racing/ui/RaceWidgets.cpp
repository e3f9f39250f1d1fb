/*
 * Gives the race windows a label with fixed back and text colours and an optional drawn border,
 * turns gate colours into widget colours, and resizes a screen together with its MDI frame.
 */
#include "racing/ui/RaceWidgets.h"

#include "core/gfx/Palette.h"
#include "racing/GateColour.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

namespace polka {

ColourLabel::ColourLabel(QWidget* parent, const QString& name, QRect geometry, bool border, Qt::Alignment align)
    : QLabel(parent), border_(border) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setGeometry(geometry);
    setAlignment(align);
    setAutoFillBackground(true);
    // The one-pixel margins keep the text off the border that paintEvent draws.
    if (border) setContentsMargins(1, 1, 1, 1);
}

void ColourLabel::SetColours(QColor back, QColor text) {
    QPalette p = palette();
    // All three groups get the same colours, so the label keeps them when its window is inactive
    // or it is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, back);
        p.setColor(group, QPalette::WindowText, text);
    }
    setPalette(p);
}

void ColourLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!border_) return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    // The rect is shrunk by one because a one-pixel pen draws one pixel past the width and height,
    // which would push the right and bottom edges outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The alpha byte is forced to opaque on top of the gate's back value.
QColor GateBackColour(int r) { return QColor::fromRgb(0xff000000u | GateColour(r).back); }
QColor GateTextColour(int r) { return QColor::fromRgb(ConsoleColour(GateColour(r).textCode)); }

void SetClientHeight(ScreenWindow& window, int height) {
    const int delta = height - window.height();
    if (delta == 0) return;
    // The frame changes by the same delta: a client height going from 290 to 239 gives -51, so the
    // sub-window loses 51 as well.
    window.setFixedSize(window.width(), height);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        sub->setFixedSize(sub->width(), sub->height() + delta);
}

}  // namespace polka
