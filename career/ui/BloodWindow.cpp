#include "career/ui/BloodWindow.h"

#include "career/Pedigree.h"
#include "career/ui/CareerWidgets.h"
#include "core/Game.h"
#include "core/ui/Style.h"

namespace polka {

BloodWindow::BloodWindow(Ui ui)
    : ScreenWindow(ui, kName, kBloodCaption, QSize(Tw(3375), Tw(2055))) {
    setFont(CaptionFont(12));
    lblBRAD_ = new BoxLabel(this, "lblBRAD", TwRect(0, 0, 3375, 2055), Qt::black, Qt::white, true);
    lblBRAD_->SetTightLines(true);
}

void BloodWindow::OnLoad() { PlaceBottomRight(*this); }

void BloodWindow::Explain(int sire) {
    // Every line of the text ends in CR LF; a label breaks lines at LF only.
    QString text = BloodExplanation(game().sires, sire);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblBRAD_->setText(text);
}

}  // namespace polka
