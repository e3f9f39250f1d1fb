#pragma once
// Small building blocks of the race windows.

#include "core/ui/ScreenWindow.h"

#include <QColor>
#include <QLabel>
#include <QRect>

namespace polka {

// A label with its own back and text colour and an optional thin black
// border (the gate rows of the race card and the finishing board).
class ColourLabel final : public QLabel {
public:
    ColourLabel(QWidget* parent, const QString& name, QRect geometry, bool border,
                Qt::Alignment align = Qt::AlignCenter);
    void SetColours(QColor back, QColor text);
    QColor BackColour() const { return palette().color(QPalette::Window); }
    QColor TextColour() const { return palette().color(QPalette::WindowText); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool border_;
};

// The gate colours of runner index r as widget colours.
QColor GateBackColour(int r);
QColor GateTextColour(int r);

// Changes a screen's client height; its frame follows.
void SetClientHeight(ScreenWindow& window, int height);

}  // namespace polka
