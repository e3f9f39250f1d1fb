#include "career/Retirement.h"

#include "career/Record.h"
#include "core/Game.h"
#include "core/Mode.h"
#include "core/Music.h"
#include "core/SaveFiles.h"

namespace polka {

RetirementWord RetirementWordOf(const MouseRecord& mouse) {
    switch (mouse.bytWINS) {
    case 0: return {kFaceCrying, QStringLiteral("一度くらいは勝ちたかったちゅう")};
    case 1: return {kFaceCrying, QStringLiteral("ううう、勝つことは難しいちゅう")};
    case 2: return {kFacePlain, QStringLiteral("けっこう楽しかったちゅう")};
    case 3: return {kFacePlain, QStringLiteral("面白かったちゅう")};
    case 4: return {kFaceCrying, QStringLiteral("どうせならSランクでも勝ちたかったちゅう")};
    default: break;
    }
    switch (mouse.bytSSWINS) {
    case 0: return {kFaceCrying, QStringLiteral("SSランクは厳しいちゅう")};
    case 1: return {kFacePlain, QStringLiteral("SSランクも勝てて嬉しいちゅう")};
    case 2: return {kFacePlain, QStringLiteral("SSランクで2勝出来て感動ちゅう")};
    default: break;
    }
    if (mouse.bytSSWINS <= 8) return {kFaceCrying, QStringLiteral("殿堂入りちゅう")};
    // Nine SS wins are more than a career can gather; only an edited save
    // holds them, and more than nine get the same word.
    return {kFaceFrowning, QStringLiteral("もう負けられないちゅう")};
}

void EndCareer(Game& game) {
    PlayMusic(game, kEndTune);
    DeletePromoFile(game);
    CareerView& view = ViewOf(game.career);
    view.CloseTrainingWeek();
    view.ShowRetirement();
}

void HandleINTAICommand(Game& game, int command) {
    switch (command) {
    case kRegisterEntry:
        // Says itself whether the entry file was written. The career's save is
        // already gone, so after a failure the button stays for another try.
        if (SavePrivateEntry(game)) ViewOf(game.career).SpendRegistration();
        break;
    case kEnterBreeding:
        EnterBreeding(game);
        break;
    case kEndCareer:
        EndMode(game);
        break;
    default:
        break;
    }
}

void EnterBreeding(Game& game) {
    HomeDam& home = game.home;
    CareerView& view = ViewOf(game.career);
    int slot = 0;
    while (slot < HomeDam::kSlots && !home.strHOMENAME[slot].isEmpty()) ++slot;
    if (slot == HomeDam::kSlots) {
        slot = view.ChooseDamToGiveUp();
        if (slot < 0 || slot >= HomeDam::kSlots) return;  // every dam kept, the button stays
    }

    const QString oldName = home.strHOMENAME[slot];
    const std::uint8_t oldWins = home.bytHOMEWINS[slot];
    const QString oldKeto = home.strHOMEKETO[slot];
    home.strHOMENAME[slot] = game.mouse.strNAME;
    home.bytHOMEWINS[slot] = game.mouse.bytWINS;
    home.strHOMEKETO[slot] = game.mouse.strKETO;
    if (!SaveFirmFile(game)) {
        // The file still holds the old dams: keep memory the same, and let the
        // player try again.
        home.strHOMENAME[slot] = oldName;
        home.bytHOMEWINS[slot] = oldWins;
        home.strHOMEKETO[slot] = oldKeto;
        game.Message(kMsgBreedingFailed);
        return;
    }
    view.SpendBreeding();
    game.Message(kMsgBred);
}

QString DamButtonCaption(const HomeDam& home, int slot) {
    return home.strHOMENAME[slot] + CountText(home.bytHOMEWINS[slot]) + QStringLiteral("勝");
}

}  // namespace polka
