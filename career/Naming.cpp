#include "career/Naming.h"

#include "career/Mating.h"
#include "career/Training.h"
#include "core/Cp932.h"
#include "core/Game.h"
#include "core/HalfWidth.h"
#include "core/Mode.h"
#include "core/SaveFiles.h"

namespace polka {

bool IsValidFoalName(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxNameLength) return false;
    // The name is one line of every save file: a pasted line break or tab, or
    // a character CP932 has no code for, would leave the career unsaved.
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control) return false;
    }
    return FitsCp932(text);
}

void NameFoal(Game& game, const QString& text) {
    game.mouse.strNAME = ConvertToHalfWidth(text);
    ViewOf(game.career).CloseNaming();
    game.menu.mnuDATA = true;
    if (game.dev.frame) game.dev.frame->MenusChanged();
    SavePromoFile(game);
    ViewOf(game.career).ShowPedigree();
    ShowTrainingWeek(game);
}

bool SubmitFoalName(Game& game, const QString& text) {
    if (!IsValidFoalName(text)) {
        return false;
    }
    NameFoal(game, text);
    return true;
}

void RestartMating(Game& game) {
    EndMode(game);
    StartNewTraining(game);
}

}  // namespace polka
