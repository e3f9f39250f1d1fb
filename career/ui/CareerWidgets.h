#pragma once
// Building blocks shared by the career windows: bordered labels that answer a
// click, the "父"/"母" bars of the pedigree charts, and the placing of a window
// in the frame's client area.

#include "career/CareerText.h"
#include "core/ui/ScreenWindow.h"

#include <QColor>
#include <QLabel>
#include <QRect>

class QPushButton;

namespace polka {

QColor ToQColor(LabelColour colour);

// A label with its own background and text colour and, optionally, a thin
// black border; a click on it (press and release) emits clicked().
class BoxLabel : public QLabel {
    Q_OBJECT
public:
    BoxLabel(QWidget* parent, const QString& name, QRect geometry, QColor back, QColor text, bool border,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

    void SetTextColour(QColor colour);
    void SetBackColour(QColor colour);
    QColor TextColour() const;
    QColor BackColour() const;

    // Lines of a multi-line text follow each other at the font's own height,
    // so that a full label keeps its last line in view.
    void SetTightLines(bool tight) { tightLines_ = tight; update(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool border_;
    bool tightLines_ = false;
    bool pressed_ = false;
};

// One bar of a pedigree chart: "父" on blue or "母" on red, bold white text.
BoxLabel* RelationBar(QWidget* parent, bool father, QRect geometry);

// A white name box of a pedigree chart (normal text colour, single border).
BoxLabel* NameBox(QWidget* parent, const QString& name, QRect geometry,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

// A push button at a fixed place, in the window's font unless one is given.
QPushButton* FixedButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry);

// Places a window by its outer size in the frame's client area.
void PlaceBottomLeft(ScreenWindow& window);
void PlaceBottomRight(ScreenWindow& window);

}  // namespace polka
