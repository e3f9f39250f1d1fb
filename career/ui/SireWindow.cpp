/*
 * Builds the sire-choice window. The left half holds six sire buttons for the current page, page
 * arrows and a return to the dam choice. The right half shows the picked sire, his seven
 * ancestors, a comment and "決定". Clicks go to HandlePAPACommand: sires send 0..5, the arrows send
 * 100 and 101, the sire name sends 200 and the ancestors send 201..207. FillPage empties the right
 * half for a new page, FillPick fills it after a pick, and BackToDam puts the dam window back into
 * choosing and unloads this one.
 */
#include "career/ui/SireWindow.h"

#include "career/Mating.h"
#include "career/ui/CareerWidgets.h"
#include "career/ui/DamWindow.h"
#include "core/Game.h"
#include "core/ui/Style.h"

#include <QPushButton>

namespace polka {

namespace {

// lblPKETO(0..6): left, top, width; all 300 twips high.
constexpr int kAncestorBoxes[7][3] = {
    {4650, 480, 3645}, {4980, 780, 3315}, {5310, 1080, 2985}, {5310, 1380, 2985},
    {4980, 1680, 3315}, {5310, 1980, 2985}, {5310, 2280, 2985},
};

struct Bar {
    bool father;
    int left, top, height;
};
// Mirrors the dam chart one row lower and on the right. The first father bar, at top 480 with
// height 1200, covers ancestor boxes 0..3 (tops 480, 780, 1080, 1380).
constexpr Bar kBars[] = {
    {true, 4320, 480, 1200}, {true, 4650, 780, 600},  {false, 4650, 1380, 300}, {true, 4980, 1080, 300},
    {true, 4980, 1380, 300}, {false, 4320, 1680, 900}, {true, 4650, 1680, 600}, {false, 4650, 2280, 300},
    {true, 4980, 1980, 300}, {true, 4980, 2280, 300},
};

}  // namespace

SireWindow::SireWindow(Ui ui) : ScreenWindow(ui, kName, kSireCaption, QSize(Tw(8535), Tw(4845))) {
    setFont(CaptionFont(12));

    lblPAGE_ = new BoxLabel(this, "lblPAGE", TwRect(120, 120, 3975, 300), Qt::black, Qt::white, true,
                            Qt::AlignHCenter | Qt::AlignTop);
    lblPAGE_->setText(QStringLiteral("1 / 10"));

    for (int k = 0; k < 6; ++k) {
        comPAPA_[k] = FixedButton(this, QStringLiteral("comPAPA(%1)").arg(k), QStringLiteral("papa%1").arg(k + 1),
                                  TwRect(120, 480 + 480 * k, 3975, 495));
        connect(comPAPA_[k], &QPushButton::clicked, this, [this, k] { HandlePAPACommand(game(), k); });
    }
    comPAGE_[0] = FixedButton(this, "comPAGE(0)", QStringLiteral("＜＜＜"), TwRect(120, 3480, 1995, 495));
    comPAGE_[1] = FixedButton(this, "comPAGE(1)", QStringLiteral("＞＞＞"), TwRect(2100, 3480, 1995, 495));
    for (int i = 0; i < 2; ++i)
        connect(comPAGE_[i], &QPushButton::clicked, this, [this, i] { HandlePAPACommand(game(), 100 + i); });

    comCANCEL_ = FixedButton(this, "comCANCEL", QStringLiteral("母チュウ選択に戻る"), TwRect(120, 4200, 3975, 495));
    connect(comCANCEL_, &QPushButton::clicked, this, [this] { BackToDam(); });

    for (const Bar& bar : kBars) RelationBar(this, bar.father, TwRect(bar.left, bar.top, 330, bar.height));
    lblPNAME_ = NameBox(this, "lblPNAME", TwRect(4320, 120, 4005, 300), Qt::AlignHCenter | Qt::AlignTop);
    connect(lblPNAME_, &BoxLabel::clicked, this, [this] {
        // While the name box is empty (after FillPage and before any pick), a click on it does
        // nothing.
        if (!lblPNAME_->text().isEmpty()) HandlePAPACommand(game(), 200);
    });
    for (int i = 0; i < 7; ++i) {
        const auto& box = kAncestorBoxes[i];
        lblPKETO_[i] = NameBox(this, QStringLiteral("lblPKETO(%1)").arg(i), TwRect(box[0], box[1], box[2], 300));
        connect(lblPKETO_[i], &BoxLabel::clicked, this, [this, i] {
            // Ancestor box i sends 201 + i, so box 6 sends 207. An empty box ignores clicks.
            if (!lblPKETO_[i]->text().isEmpty()) HandlePAPACommand(game(), 201 + i);
        });
    }

    lblMES_ = new BoxLabel(this, "lblMES", TwRect(4320, 2640, 3975, 1095), Qt::black, Qt::white, true);
    lblMES_->setWordWrap(true);
    lblMES_->setText(QStringLiteral("コメント"));

    comOK_ = FixedButton(this, "comOK", QStringLiteral("決定"), TwRect(4320, 3840, 3975, 855));
    comOK_->setFont(CaptionFont(36, true));
    connect(comOK_, &QPushButton::clicked, this, [this] { ConfirmSire(game()); });
}

void SireWindow::OnLoad() { CentreInFrame(); }

void SireWindow::FillPage() {
    const SirePage view = SirePageView(game());
    lblPAGE_->setText(view.pageLabel);
    // The text colours stay as they are until the next pick.
    lblPNAME_->clear();
    for (BoxLabel* label : lblPKETO_) label->clear();
    lblMES_->clear();
    // "決定" stays disabled until FillPick, so a sire cannot be confirmed from an empty pick.
    comOK_->setEnabled(false);
    for (int k = 0; k < 6; ++k) comPAPA_[k]->setText(view.names[k]);
}

void SireWindow::FillPick() {
    const SirePick view = SirePickView(game());
    lblPNAME_->setText(view.name);
    // colours[0] belongs to the sire's name and colours[1..7] to ancestors 0..6, so the view
    // carries at least eight colours.
    lblPNAME_->SetTextColour(ToQColor(view.colours[0]));
    for (int i = 0; i < 7; ++i) {
        lblPKETO_[i]->setText(view.ancestors[i]);
        lblPKETO_[i]->SetTextColour(ToQColor(view.colours[i + 1]));
    }
    lblMES_->setText(view.comment);
    // A warning does not forbid the cross.
    comOK_->setEnabled(true);
}

void SireWindow::BackToDam() {
    // Without a loaded dam window, this only unloads the sire window.
    if (DamWindow* dam = screens().Find<DamWindow>()) {
        dam->EnterChoosing();
        ShowScreen(*dam);
    }
    // Unloading comes after the dam window is shown again.
    screens().Unload<SireWindow>();
}

}  // namespace polka
