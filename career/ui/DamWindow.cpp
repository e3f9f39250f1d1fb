/*
 * Builds the dam-choice window, which has a three-generation pedigree of relation bars and seven
 * name boxes, a "決定" button, a "詳細" button and four selection buttons. Every click except "決定"
 * goes to HandleMAMACommand with a number: selection buttons send 0..3, name boxes 100..106 and
 * details 200. Fill copies names, colours and home-bred captions from DamChoiceView. EnterChoosing
 * and Confirm switch between the choosing state (centred, buttons enabled) and the waiting state
 * (top left, buttons disabled) in which ConfirmDam is called.
 */
#include "career/ui/DamWindow.h"

#include "career/Mating.h"
#include "career/ui/CareerWidgets.h"
#include "core/Game.h"
#include "core/ui/Style.h"

#include <QPushButton>

namespace polka {

namespace {

// lblMKETO(0..6): left, top, width; all 300 twips high.
constexpr int kAncestorBoxes[7][3] = {
    {450, 120, 3645}, {780, 420, 3315}, {1110, 720, 2985}, {1110, 1020, 2985},
    {780, 1320, 3315}, {1110, 1620, 2985}, {1110, 1920, 2985},
};

// The relation bars left of the names: father?, left, top, height (330 wide).
struct Bar {
    // Picks the bar's look in RelationBar: "父" on blue when true, "母" on red when false.
    bool father;
    int left, top, height;
};
// Each bar spans the rows of the relatives it groups. For example, the first father bar starts at
// top 120 with height 1200, so it covers the four 300-twip rows of name boxes 0..3 (tops 120, 420,
// 720, 1020). The mother bar below it starts at 1320 and covers boxes 4..6.
constexpr Bar kBars[] = {
    {true, 120, 120, 1200}, {false, 120, 1320, 900}, {true, 450, 420, 600}, {false, 450, 1020, 300},
    {true, 450, 1320, 600}, {false, 450, 1920, 300}, {true, 780, 720, 300}, {true, 780, 1020, 300},
    {true, 780, 1620, 300}, {true, 780, 1920, 300},
};

}  // namespace

DamWindow::DamWindow(Ui ui)
    : ScreenWindow(ui, kName, kDamChoosingCaption, QSize(Tw(4230), Tw(4845))) {
    setFont(CaptionFont(12));

    for (const Bar& bar : kBars) RelationBar(this, bar.father, TwRect(bar.left, bar.top, 330, bar.height));
    for (int k = 0; k < 7; ++k) {
        const auto& box = kAncestorBoxes[k];
        lblMKETO_[k] = NameBox(this, QStringLiteral("lblMKETO(%1)").arg(k), TwRect(box[0], box[1], box[2], 300));
        // Name box k sends command 100 + k, so box 3 sends 103.
        connect(lblMKETO_[k], &BoxLabel::clicked, this, [this, k] { HandleMAMACommand(game(), 100 + k); });
    }

    comOK_ = FixedButton(this, "comOK", QStringLiteral("決定"), TwRect(120, 2400, 3975, 375));
    comOK_->setFont(CaptionFont(14.25, true));
    connect(comOK_, &QPushButton::clicked, this, [this] { Confirm(); });

    comMSYOSAI_ = FixedButton(this, "comMSYOSAI", QStringLiteral("詳細"), TwRect(120, 2760, 3975, 375));
    connect(comMSYOSAI_, &QPushButton::clicked, this, [this] { HandleMAMACommand(game(), 200); });

    const int tops[4] = {3240, 3600, 3960, 4320};
    for (int i = 0; i < 4; ++i) {
        const QString caption =
            i == 0 ? QStringLiteral("別の母チュウにする") : QStringLiteral("自家製母チュウ：%1").arg(i);
        comMSELECT_[i] = FixedButton(this, QStringLiteral("comMSELECT(%1)").arg(i), caption,
                                     TwRect(120, tops[i], 3975, 375));
        // Button 0 always reads "別の母チュウにする"; buttons 1..3 stand for home-bred dams, and button i
        // sends command i.
        connect(comMSELECT_[i], &QPushButton::clicked, this, [this, i] { HandleMAMACommand(game(), i); });
    }
}

void DamWindow::OnLoad() { CentreInFrame(); }

void DamWindow::Fill() {
    const DamChoice view = DamChoiceView(game());
    for (int k = 0; k < 7; ++k) {
        lblMKETO_[k]->setText(view.names[k]);
        lblMKETO_[k]->SetTextColour(ToQColor(view.colours[k]));
    }
    for (int s = 0; s < 3; ++s) {
        // Home slot s maps to button s + 1, so button 0 is never hidden. A hidden button keeps
        // whatever caption it had before.
        if (view.homeVisible[s]) comMSELECT_[s + 1]->setText(view.homeCaptions[s]);
        comMSELECT_[s + 1]->setVisible(view.homeVisible[s]);
    }
}

void DamWindow::EnterChoosing() {
    setWindowTitle(kDamChoosingCaption);
    CentreInFrame();
    comOK_->setEnabled(true);
    for (QPushButton* button : comMSELECT_) button->setEnabled(true);
}

void DamWindow::Confirm() {
    // The dam waits at the top left while the sire is chosen; her pedigree and
    // the blood of her ancestors stay at hand.
    setWindowTitle(kDamWaitingCaption);
    // Moves the window to the frame's top left corner, out of the way of the sire window.
    MoveTo(0, 0);
    comOK_->setEnabled(false);
    for (QPushButton* button : comMSELECT_) button->setEnabled(false);
    // Runs after the title, position and buttons are set, so the window is already in its waiting
    // state when ConfirmDam is called.
    ConfirmDam(game());
}

}  // namespace polka
