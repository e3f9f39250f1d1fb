/*
 * Builds the finishing board: eight rows of place and name labels, two captions with right-aligned
 * time labels, and an OK button that hands control to CloseResultBoard. The rows start uncoloured
 * and unnamed. SetRow colours a row after its runner's gate and sets the name, and SetTimes fills
 * both times. The race end and the replay end call these before the board is shown.
 */
#include "racing/ui/ResultBoard.h"

#include "core/ui/Style.h"
#include "racing/ui/RaceWidgets.h"
#include "racing/ui/RacingUi.h"

#include <QLabel>
#include <QPushButton>

namespace polka {

ResultBoard::ResultBoard(Ui ui)
    : ScreenWindow(ui, kName, QStringLiteral("着順表示板"), QSize(Tw(3855), Tw(4575))) {
    setFont(CaptionFont(12));
    const QFont bold = CaptionFont(12, true);
    for (int p = 0; p < kRunners; ++p) {
        // Rows are 360 apart from 120, so row 7 sits at 2640 and ends at 2940, above the first
        // caption at 3120.
        const int top = 120 + 360 * p;
        lblJN_[p] = new ColourLabel(this, QStringLiteral("lblJN_%1").arg(p), TwRect(120, top, 615, 300), true);
        lblJN_[p]->setFont(bold);
        // The place label is fixed at creation: row 0 reads 1着, row 7 reads 8着.
        lblJN_[p]->setText(QStringLiteral("%1着").arg(p + 1));
        lblNAME_[p] = new ColourLabel(this, QStringLiteral("lblNAME_%1").arg(p), TwRect(720, top, 3015, 300), true);
        lblNAME_[p]->setFont(bold);
    }
    auto caption = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->move(Tw(120), Tw(top));
        l->adjustSize();
    };
    caption(QStringLiteral("決着走破タイム"), 3120);
    caption(QStringLiteral("直線走破タイム"), 3480);
    // A replay fills the times from its file: shown as stored, never as markup.
    lblTIME_ = new QLabel(this);
    lblTIME_->setObjectName("lblTIME");
    lblTIME_->setTextFormat(Qt::PlainText);
    lblTIME_->setGeometry(TwRect(1920, 3120, 1800, 240));
    lblTIME_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAGARI_ = new QLabel(this);
    lblAGARI_->setObjectName("lblAGARI");
    lblAGARI_->setTextFormat(Qt::PlainText);
    lblAGARI_->setGeometry(TwRect(1920, 3480, 1800, 240));
    lblAGARI_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    comOK_ = new QPushButton(QStringLiteral("OK!"), this);
    comOK_->setObjectName("comOK");
    comOK_->setGeometry(TwRect(120, 3960, 3615, 495));
    QFont okFont = CaptionFont(20.25, true);
    okFont.setItalic(true);
    comOK_->setFont(okFont);
    // The board passes its own Ui so CloseResultBoard can unload it together with the card.
    connect(comOK_, &QPushButton::clicked, this, [this] { CloseResultBoard(this->ui()); });
}

void ResultBoard::SetRow(int p, int r, const QString& name) {
    // Both labels of the row take runner r's gate colours, not the colours of the place.
    lblJN_[p]->SetColours(GateBackColour(r), GateTextColour(r));
    lblNAME_[p]->SetColours(GateBackColour(r), GateTextColour(r));
    lblNAME_[p]->setText(name);
}

void ResultBoard::SetTimes(const QString& time, const QString& agari) {
    lblTIME_->setText(time);
    lblAGARI_->setText(agari);
}

}  // namespace polka
