/*
 * Enters the mouse into the week's race in a fixed order. EnterRace closes the training window,
 * plays an empty tune name, and fills the eight-runner field through FillFieldOfRace. From the
 * second race on, it stops at the instruction window, whose button leads to ApplyInstruction; a
 * first race goes straight to PutPlayerInField. That last step copies the mouse's record into one
 * runner of game.racing.field and then asks the career view to set up the race, so the field must
 * already be filled when it runs.
 */
#include "career/RaceEntry.h"

#include "core/Game.h"
#include "core/Music.h"
#include "racing/RivalTables.h"

namespace polka {

// Any value outside kNige..kOikomi gets an empty string.
QString StyleComment(int style) {
    switch (style) {
    case kNige: return QStringLiteral("最初から全力で行くちゅう！");
    case kSenkou: return QStringLiteral("逃げられるなら逃げてみるちゅう！");
    case kSashi: return QStringLiteral("早めにあがっていくちゅう！");
    case kMakuri: return QStringLiteral("三角からまくってみるちゅう！");
    case kOikomi: return QStringLiteral("直線に全てを賭けるちゅう！");
    default: return QString();
    }
}

void FillFieldOfRace(Game& game) {
    // Ranks D to A use their own table whatever the race is; any other rank value falls through to
    // the grade switch.
    switch (game.mouse.bytRANK) {
    case kRankD: FillFieldD(game); return;
    case kRankC: FillFieldC(game); return;
    case kRankB: FillFieldB(game); return;
    case kRankA: FillFieldA(game); return;
    default: break;
    }
    // Rank S: only the special races are open to it, and their grade picks the table.
    switch (game.race.bytGRADE) {
    // At rank S, kGradeSpecialS and any other grade not named here take the S table.
    case kGradeSpecialSS: FillFieldSS(game); return;
    case kGradeFinal: FillFieldFinal(game); return;
    default: FillFieldS(game); return;
    }
}

void EnterRace(Game& game) {
    CareerView& view = ViewOf(game.career);
    view.CloseTrainingWeek();
    PlayMusic(game, QString());
    FillFieldOfRace(game);
    // A nonzero race count means an earlier race was run, so the instruction window comes first
    // and PutPlayerInField waits for its button.
    if (game.mouse.bytRACES != 0) {
        view.ShowInstruction();
        return;
    }
    PutPlayerInField(game);
}

void ApplyInstruction(Game& game, int instruction) {
    ViewOf(game.career).CloseInstruction();
    MouseRecord& m = game.mouse;
    // The style moves at most one step and stays within kNige..kOikomi. At an end the press still
    // counts, so kRunEarlier at kNige keeps kNige but still shows the comment.
    if (instruction == kRunEarlier && m.bytSTYLE > kNige) {
        m.bytSTYLE -= 1;
    } else if (instruction == kRunLater && m.bytSTYLE < kOikomi) {
        m.bytSTYLE += 1;
    }
    // Any other button value, not only kRunAsUsual, gets the plain reply.
    if (instruction == kRunEarlier || instruction == kRunLater) {
        game.Message(StyleComment(m.bytSTYLE), kCommentTitle);
    } else {
        game.Message(kAsUsualReply, kCommentTitle);
    }
    PutPlayerInField(game);
}

void PutPlayerInField(Game& game) {
    const MouseRecord& m = game.mouse;
    auto& runners = game.racing.field.runners;
    int slot = -1;
    // The first rival carrying the mouse's name gives up its gate, so the mouse replaces that
    // runner rather than adding a second one of the same name.
    for (int i = 0; i < kRunners && slot < 0; ++i) {
        if (runners[i].strRUNNAME == m.strNAME) slot = i;
    }
    // Without a namesake, a random gate is overwritten, and that rival leaves the field.
    if (slot < 0) slot = Int(kRunners * game.Rnd());

    Runner& r = runners[slot];
    r.strRUNNAME = m.strNAME;
    r.dblRUNSPEED = m.dblSPEED;
    r.dblRUNACCEL = m.dblACCEL;
    r.dblRUNGUTS = m.dblGUTS;
    // Example: stamina 10.0 at condition 80 runs with 8.0; at condition 0 the runner has no
    // stamina.
    r.dblRUNSTAMINA = m.dblSTAMINA * m.intCONDITION / 100;
    r.dblRUNDEX = m.dblDEX;
    r.bytRUNQUIRK = m.bytQUIRK;
    r.bytRUNQUIRKRATE = m.bytQUIRKRATE;
    r.bytRUNSTYLE = m.bytSTYLE;
    // Must follow the copy, since the set-up works on the finished field.
    ViewOf(game.career).SetUpRace();
}

}  // namespace polka
