/*
 * Lays out and fills the race card. The constructor builds the title, a number, name and
 * running-style label per gate, a grid of five prediction labels per gate, and the video checkbox
 * and title field. ShowRaceCard loads the card, colours each gate's row, fills it from the race
 * field and the game, and then shows it.
 */
#include "racing/ui/RaceCard.h"

#include "core/Game.h"
#include "core/ui/Style.h"
#include "racing/RaceCardText.h"
#include "racing/ui/RaceWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace polka {

RaceCard::RaceCard(Ui ui)
    : ScreenWindow(ui, kName, QStringLiteral("競鼠ブック当日版"), QSize(Tw(7215), kFullHeight)) {
    setFont(CaptionFont(12));
    const QFont bold = CaptionFont(12, true);
    // Every label on the card is a bordered ColourLabel in the bold caption font.
    auto label = [&](const QString& name, QRect geometry) {
        auto* l = new ColourLabel(this, name, geometry, true);
        l->setFont(bold);
        return l;
    };
    lblTITLE_ = label("lblTITLE", TwRect(120, 120, 6975, 300));
    for (int i = 0; i < kRunners; ++i) {
        const int top = 600 + 360 * i;
        lblNO_[i] = label(QStringLiteral("lblNO_%1").arg(i), TwRect(120, top, 420, 300));
        lblNO_[i]->setText(QString::number(i + 1));
        lblNAME_[i] = label(QStringLiteral("lblNAME_%1").arg(i), TwRect(600, top, 3015, 300));
        lblRUN_[i] = label(QStringLiteral("lblRUN_%1").arg(i), TwRect(3600, top, 975, 300));
    }
    for (int k = 0; k < 5 * kRunners; ++k)
        lblYOSO_[k] = label(QStringLiteral("lblYOSO_%1").arg(k), TwRect(4680 + 480 * (k % 5), 600 + 360 * (k / 5), 495, 300));

    chkVTR_ = new QCheckBox(QStringLiteral("このレースをビデオに保存する"), this);
    chkVTR_->setObjectName("chkVTR");
    chkVTR_->setGeometry(TwRect(120, 3600, 3735, 240));
    label1_ = new QLabel(QStringLiteral("ビデオタイトル："), this);
    label1_->setObjectName("Label1");
    label1_->move(Tw(120), Tw(3960));
    // Only the position is fixed; adjustSize gives the label the size of its text.
    label1_->adjustSize();
    txtVTR_ = new QLineEdit(this);
    txtVTR_->setObjectName("txtVTR");
    txtVTR_->setGeometry(TwRect(2040, 3945, 5055, 285));
    txtVTR_->setFont(CaptionFont(9.75));
}

void RaceCard::ShowListOnly() {
    // The client height shrinks to kListHeight, leaving the video controls below the visible area.
    SetClientHeight(*this, kListHeight);
    // Cut off is not out of reach: the keyboard could still change the title
    // that the race end writes under, or the box that asked for the video.
    chkVTR_->setEnabled(false);
    txtVTR_->setEnabled(false);
}

void ShowRaceCard(Ui ui) {
    Game& game = ui.game;
    RaceCard& card = LoadScreen<RaceCard>(ui, [&game](RaceCard& c) {
        c.MoveTo(0, 0);
        // The cut runs inside the load callback, and only in modes numbered above
        // kModePrivateRace.
        if (game.core.bytMODE > kModePrivateRace) c.ShowListOnly();
    });
    const RaceField& f = game.racing.field;
    for (int r = 0; r < kRunners; ++r) {
        const QColor back = GateBackColour(r), text = GateTextColour(r);
        card.lblNO(r).SetColours(back, text);
        card.lblNAME(r).SetColours(back, text);
        card.lblRUN(r).SetColours(back, text);
        // The 5 * r + j index matches the constructor's layout, so gate r colours its own row of
        // marks.
        for (int j = 0; j < 5; ++j) card.lblYOSO(5 * r + j).SetColours(back, text);
        card.lblNAME(r).setText(f.runners[r].strRUNNAME);
        card.lblRUN(r).setText(StyleText(f.runners[r].bytRUNSTYLE));
    }
    const PredictionTable marks = PredictionMarks(f);
    for (int r = 0; r < kRunners; ++r)
        for (int j = 0; j < 5; ++j) card.lblYOSO(j + 5 * r).setText(marks[r][j]);
    card.lblTITLE().setText(RaceCardTitle(game));
    // The default video title is filled in even when the field has been disabled.
    card.txtVTR().setText(DefaultVideoTitle(game));
    ShowScreen(card);
}

}  // namespace polka
