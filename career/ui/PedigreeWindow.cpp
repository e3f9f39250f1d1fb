/*
 * Builds the fifteen-ancestor chart: twenty-two relation bars and fifteen name boxes, one per
 * 300-twip row. Each box is indented by its generation, and a click on it passes its row index to
 * ExplainKETOLabel. Fill writes names, red marks and the caption from a KetoView, and CLOSE
 * unloads the window through the screen list.
 */
#include "career/ui/PedigreeWindow.h"

#include "career/Pedigree.h"
#include "career/ui/CareerWidgets.h"
#include "core/Game.h"
#include "core/ui/Style.h"

#include <QPushButton>

namespace polka {

namespace {

struct Bar {
    bool father;
    int left, top, height;
};
// Rows whose relations begin alike share one bar.
constexpr Bar kBars[] = {
    {true, 150, 120, 2400},  {true, 480, 420, 1200},  {true, 810, 720, 600},   {true, 1140, 1020, 300},
    {false, 810, 1320, 300}, {true, 1140, 1320, 300}, {false, 480, 1620, 900}, {true, 810, 1620, 600},
    {true, 1140, 1920, 300}, {false, 810, 2220, 300}, {true, 1140, 2220, 300}, {false, 150, 2520, 2100},
    {true, 480, 2520, 1200}, {true, 810, 2820, 600},  {true, 1140, 3120, 300}, {false, 810, 3420, 300},
    {true, 1140, 3420, 300}, {false, 480, 3720, 900}, {true, 810, 3720, 600},  {true, 1140, 4020, 300},
    {false, 810, 4320, 300}, {true, 1140, 4320, 300},
};

}  // namespace

PedigreeWindow::PedigreeWindow(Ui ui)
    : ScreenWindow(ui, kName, QStringLiteral("詳細血統"), QSize(Tw(4605), Tw(5415))) {
    setFont(CaptionFont(12));

    for (const Bar& bar : kBars) RelationBar(this, bar.father, TwRect(bar.left, bar.top, 330, bar.height));
    for (int k = 0; k < 15; ++k) {
        const int g = PedigreeGeneration(k);
        // Each generation steps 330 twips right, and the width 4455 - left makes every box end at
        // the same right edge. For example, g = 3 gives left 1140 and width 3315.
        const int left = 150 + 330 * g;
        // Row k starts at 120 + 300k, so row 14 runs from 4320 to 4620, above CLOSE at 4800.
        lblKETO_[k] = NameBox(this, QStringLiteral("lblKETO(%1)").arg(k), TwRect(left, 120 + 300 * k, 4455 - left, 300));
        connect(lblKETO_[k], &BoxLabel::clicked, this, [this, k] { ExplainKETOLabel(game(), k); });
    }

    QPushButton* close = FixedButton(this, "comCLOSE", QStringLiteral("CLOSE"), TwRect(150, 4800, 4305, 495));
    connect(close, &QPushButton::clicked, this, [this] { screens().Unload<PedigreeWindow>(); });
}

void PedigreeWindow::OnLoad() { PlaceBottomLeft(*this); }

void PedigreeWindow::Fill(const KetoView& view) {
    for (int k = 0; k < 15; ++k) {
        lblKETO_[k]->setText(view.names[k]);
        if (view.markRed[k]) lblKETO_[k]->SetTextColour(ToQColor(kMarkRed));
    }
    setWindowTitle(view.caption);
}

}  // namespace polka
