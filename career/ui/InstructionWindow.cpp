/*
 * Builds a centred window that asks how the mouse should run this race. It has a question label
 * and three stacked buttons, and button i passes i to ApplyInstruction.
 */
#include "career/ui/InstructionWindow.h"

#include "career/RaceEntry.h"
#include "career/ui/CareerWidgets.h"
#include "core/Game.h"
#include "core/ui/Style.h"

#include <QPushButton>

namespace polka {

InstructionWindow::InstructionWindow(Ui ui)
    : ScreenWindow(ui, kName, kInstructionCaption, QSize(Tw(3270), Tw(2070))) {
    setFont(CaptionFont(12));
    auto* ask = new BoxLabel(this, "lblASK", TwRect(120, 120, 3015, 240), palette().color(QPalette::Window),
                             Qt::black, false, Qt::AlignHCenter | Qt::AlignTop);
    ask->setText(kInstructionQuestion);
    // Button tops are 480, 960 and 1440 twips, each button 495 twips high.
    for (int i = 0; i < 3; ++i) {
        comSIZI_[i] = FixedButton(this, QStringLiteral("comSIZI(%1)").arg(i), kInstructionButtons[i],
                                  TwRect(120, 480 + 480 * i, 3015, 495));
        connect(comSIZI_[i], &QPushButton::clicked, this, [this, i] { ApplyInstruction(game(), i); });
    }
}

void InstructionWindow::OnLoad() { CentreInFrame(); }

}  // namespace polka
