#include "career/Naming.h"

#include "career/Mating.h"
#include "career/Training.h"
#include "core/Cp932.h"
#include "core/Game.h"
#include "core/HalfWidth.h"
#include "core/Mode.h"
#include "core/SaveFiles.h"

namespace polka {

std::optional<QString> FoalNameOf(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxNameLength) return std::nullopt;
    // The name is one line of every save file: a pasted line break or tab, or
    // a character CP932 has no code for, would leave the career unsaved.
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control) return std::nullopt;
    }
    return Cp932Form(text);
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
    const auto name = FoalNameOf(text);
    if (!name) return false;
    NameFoal(game, *name);
    return true;
}

void RestartMating(Game& game) {
    EndMode(game);
    StartNewTraining(game);
}

}  // namespace polka
