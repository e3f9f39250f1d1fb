/*
 * Widgets shared by the career windows. BoxLabel is a QLabel whose text and back colours apply to
 * every palette group. It can draw a one-pixel black border, can paint its lines at a tight, fixed
 * pitch, and emits clicked on a left press and release inside it. The factory helpers build
 * relation bars, name boxes and fixed buttons on a parent. The Place helpers move a screen window
 * to a bottom corner of its MDI area, using the size of its subwindow.
 */
#include "career/ui/CareerWidgets.h"

#include "core/ui/Style.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

namespace polka {

QColor ToQColor(LabelColour colour) { return QColor(colour.r, colour.g, colour.b); }

BoxLabel::BoxLabel(QWidget* parent, const QString& name, QRect geometry, QColor back, QColor text, bool border,
                   Qt::Alignment align)
    : QLabel(parent), border_(border) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setGeometry(geometry);
    setAlignment(align);
    // Without auto-fill, the Window colour set below would never be painted behind the text.
    setAutoFillBackground(true);
    // The text starts right inside the border, as the chart rows are tight.
    setContentsMargins(border ? 2 : 0, border ? 1 : 0, border ? 1 : 0, border ? 1 : 0);
    SetBackColour(back);
    SetTextColour(text);
}

void BoxLabel::SetTextColour(QColor colour) {
    QPalette p = palette();
    // All three groups get the colour, so the label does not change colour when its window is
    // inactive or disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, colour);
    setPalette(p);
}

void BoxLabel::SetBackColour(QColor colour) {
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Window, colour);
    setPalette(p);
}

QColor BoxLabel::TextColour() const { return palette().color(QPalette::WindowText); }
QColor BoxLabel::BackColour() const { return palette().color(QPalette::Window); }

void BoxLabel::paintEvent(QPaintEvent* event) {
    // In tight mode each LF-separated line sits one font height below the last, starting at the
    // top of the contents rect. Horizontal alignment is kept and vertical alignment is ignored;
    // with a 15-pixel pitch the third line starts 30 pixels down. Lines past the bottom are
    // clipped.
    if (!tightLines_) {
        QLabel::paintEvent(event);
    } else {
        QPainter painter(this);
        painter.setPen(TextColour());
        const QRect room = contentsRect();
        const int pitch = fontMetrics().height();
        const QStringList lines = text().split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(room.left(), room.top() + i * pitch, room.width(), pitch),
                             int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop, lines[i]);
    }
    // The border is painted after the text so that it stays on top.
    if (!border_) return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    // The -1 adjustment keeps the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void BoxLabel::mousePressEvent(QMouseEvent* event) {
    // Marks a left press that started on this label.
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QLabel::mousePressEvent(event);
}

void BoxLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs the press to have started here and the release to fall inside; dragging out
    // cancels it, and pressed_ resets on every release.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

BoxLabel* RelationBar(QWidget* parent, bool father, QRect geometry) {
    // Father and mother bars differ only in colour and the character drawn.
    auto* bar = new BoxLabel(parent, QString(), geometry, ToQColor(father ? kFatherCell : kMotherCell),
                             Qt::white, true, Qt::AlignHCenter | Qt::AlignTop);
    bar->setText(father ? QStringLiteral("父") : QStringLiteral("母"));
    bar->setFont(CaptionFont(12, true));
    return bar;
}

BoxLabel* NameBox(QWidget* parent, const QString& name, QRect geometry, Qt::Alignment align) {
    return new BoxLabel(parent, name, geometry, Qt::white, Qt::black, true, align);
}

QPushButton* FixedButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

namespace {

// Null when the window is not inside a QMdiSubWindow, and then the Place helpers leave it where it
// is.
QMdiSubWindow* SubOf(ScreenWindow& window) { return qobject_cast<QMdiSubWindow*>(window.parentWidget()); }

QSize ClientOf(QMdiSubWindow* sub) {
    // An empty size when there is no MDI area.
    return sub && sub->mdiArea() ? sub->mdiArea()->viewport()->size() : QSize();
}

}  // namespace

void PlaceBottomLeft(ScreenWindow& window) {
    // Example: a 600-pixel client and a 200-pixel subwindow give y = 400; a subwindow taller than
    // the client gives a negative y.
    if (QMdiSubWindow* sub = SubOf(window)) window.MoveTo(0, ClientOf(sub).height() - sub->height());
}

void PlaceBottomRight(ScreenWindow& window) {
    if (QMdiSubWindow* sub = SubOf(window)) {
        const QSize client = ClientOf(sub);
        // Uses the subwindow's outer size, frame included, so the whole frame ends flush with the
        // client corner.
        window.MoveTo(client.width() - sub->width(), client.height() - sub->height());
    }
}

}  // namespace polka
