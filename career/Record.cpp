/*
 * Builds the texts of the career record window from the mouse's counts, and asks the career view
 * to show that window.
 */
#include "career/Record.h"

#include "core/Game.h"

namespace polka {

QString CountText(int n) {
    // Example: 3 gives " 3" and -1 gives "-1", so the sign takes the blank's place.
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

RecordView RecordViewOf(const MouseRecord& mouse) {
    RecordView view;
    view.name = mouse.strNAME + QStringLiteral("の成績");
    view.races = CountText(mouse.bytRACES) + QStringLiteral("戦");
    view.wins = CountText(mouse.bytWINS) + QStringLiteral("勝");
    view.ssWins = QStringLiteral("SSランク優勝回数") + CountText(mouse.bytSSWINS) + QStringLiteral("勝");
    return view;
}

void ShowSEISEKI(Game& game) { ViewOf(game.career).ShowRecord(); }

}  // namespace polka
