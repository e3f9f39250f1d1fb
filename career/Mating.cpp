/*
 * Runs the choice of dam and sire that opens a career. StartNewTraining resets the counters and
 * builds a random dam. HandleMAMACommand swaps in another random or home-bred dam, ConfirmDam
 * opens the sire pages, and HandlePAPACommand picks a sire or turns pages until ConfirmSire hands
 * the cross to MakeFoal. The dam (strMAMA) and the sire line (strPAPA) are pedigree strings read
 * position by position through SireAt, and bytPAGE holds the sire page on show. The view builders
 * only read this state, marking in red the ancestors that repeat within the cross.
 */
#include "career/Mating.h"

#include "career/Foal.h"
#include "core/Game.h"
#include "core/Mode.h"

namespace polka {

namespace {

// A dam pedigree has fifteen positions, 0..7 on her sire's side and 8..14 on her dam's. A sire
// line has eight: the sire himself and seven ancestors.
constexpr int kDamPositions = 15;
constexpr int kLinePositions = 8;

// Whether the number stands at any dam position other than `except`.
bool InDam(const QString& mama, int number, int except = -1) {
    // With except left at -1 no index equals it, so all fifteen positions are searched. A caller
    // passes its own position to ask whether the number repeats elsewhere.
    for (int j = 0; j < kDamPositions; ++j) {
        if (j != except && SireAt(mama, j) == number) {
            return true;
        }
    }
    return false;
}

QString SireLineAt(const Game& game, int line) {
    // An out-of-range line gives an empty string, which SirePageView turns into a blank button
    // name.
    if (line < 0 || line >= SireTable::kLines) {
        return {};
    }
    return game.sires.strSIRELINE[line];
}

}  // namespace

// --- New career and dam choice ---------------------------------------------

void StartNewTraining(Game& game) {
    EnterModeMenus(game, ModeEntry::NewTraining);

    MouseRecord& m = game.mouse;
    m.bytYEAR = 0;
    m.bytMONTH = 6;
    m.bytWEEK = 0;
    m.bytRANK = kRankD;
    m.bytRACES = 0;
    m.bytWINS = 0;
    m.bytSSWINS = 0;
    m.intCONDITION = 50;
    m.bytTREND = kTrendRising;

    // While bytMATING is 1, ExplainKETOLabel answers clicks on the pedigree labels with the dam's
    // ancestors.
    game.career.bytMATING = 1;
    PickRandomDam(game);
}

void PickRandomDam(Game& game) {
    std::array<QString, 4> lines;
    for (QString& line : lines) {
        // Each of the four lines is drawn on its own, so the same line can come up more than once.
        line = SireLineAt(game, Int(game.Rnd() * SireTable::kLines));
    }
    const QString& l0 = lines[0];
    const QString& l1 = lines[1];
    const QString& l2 = lines[2];
    const QString& l3 = lines[3];
    auto at = [](const QString& line, int k) { return QString::asprintf("%03d", SireAt(line, k)); };

    // Layout: l3's whole line fills positions 0..7, l2's positions 0, 1, 2 and 5 fill 8..11, l1's
    // 0 and 1 fill 12 and 13, and l0's sire fills 14. Each number is three zero-padded digits, so
    // for numbers below 1000 the string is 45 characters.
    QString mama;
    for (int k = 0; k < kLinePositions; ++k) {
        mama += at(l3, k);
    }
    mama += at(l2, 0) + at(l2, 1) + at(l2, 2) + at(l2, 5);
    mama += at(l1, 0) + at(l1, 1);
    mama += at(l0, 0);

    game.career.strMAMA = mama;
    // TakeHomeDam sets a bonus from the dam's wins instead.
    game.career.bytMAMABONUS = 0;
    ViewOf(game.career).ClosePedigree();
    ViewOf(game.career).ShowDamChoice();
}

bool HomeDamOffered(const Game& game, int slot) {
    if (slot < 0 || slot >= HomeDam::kSlots) {
        return false;
    }
    return !game.home.strHOMENAME[slot].isEmpty() && !game.home.strHOMEKETO[slot].isEmpty();
}

// Worked values: 0 or 1 win gives 0, 2 or 3 give 1, 4..6 give 2..4 (5 wins gives 3), and 7 or more
// cap at 5. Negative counts give 0.
int DamBonusForWins(int wins) {
    if (wins <= 3) {
        return wins >= 2 ? 1 : 0;  // w / 3 to the nearest whole number
    }
    if (wins <= 6) {
        return wins - 2;
    }
    return 5;
}

void TakeHomeDam(Game& game, int slot) {
    if (!HomeDamOffered(game, slot)) {
        return;  // its button is not on show
    }
    game.career.strMAMA = game.home.strHOMEKETO[slot];
    game.career.bytMAMABONUS = static_cast<std::uint8_t>(DamBonusForWins(game.home.bytHOMEWINS[slot]));
    ViewOf(game.career).ClosePedigree();
    ViewOf(game.career).ShowDamChoice();
}

void HandleMAMACommand(Game& game, int code) {
    if (code == 0) {
        PickRandomDam(game);
    } else if (code >= 1 && code <= 3) {
        TakeHomeDam(game, code - 1);
    } else if (code >= 100 && code <= 106) {
        // Codes 100..106 index the seven shown positions; for example, 104 reads dam position 8.
        ViewOf(game.career).ShowBlood(SireAt(game.career.strMAMA, kDamShownPositions[code - 100]));
    } else if (code == 200) {
        ViewOf(game.career).ShowDamPedigree();
    }
}

void ConfirmDam(Game& game) {
    // After a dam is confirmed, the sire pages always start again on page 0.
    game.career.bytPAGE = 0;
    ViewOf(game.career).ShowSirePage();
}

DamChoice DamChoiceView(const Game& game) {
    DamChoice view;
    const QString& mama = game.career.strMAMA;
    for (int k = 0; k < 7; ++k) {
        const int p = kDamShownPositions[k];
        const int number = SireAt(mama, p);
        view.names[k] = game.sires.strSIRENAME[number];
        // A name turns red when its number stands at any other of the dam's fifteen positions, not
        // only among the seven shown.
        view.colours[k] = InDam(mama, number, p) ? kMarkRed : kBlack;
    }
    for (int s = 0; s < HomeDam::kSlots; ++s) {
        view.homeVisible[s] = HomeDamOffered(game, s);
        if (view.homeVisible[s]) {
            view.homeCaptions[s] = game.home.strHOMENAME[s] + QStringLiteral(" ") +
                                   QString::number(game.home.bytHOMEWINS[s]) + QStringLiteral("勝");
        }
    }
    return view;
}

// --- Sire choice -------------------------------------------------------------

void TurnSirePage(Game& game, int delta) {
    int page = int(game.career.bytPAGE) + delta;  // signed: page 0 goes back to page 9
    // Adding kSirePages before the second modulo brings C++'s negative remainder back into range.
    // Going on from page 9 gives 10 % 10 = 0.
    page = ((page % kSirePages) + kSirePages) % kSirePages;
    game.career.bytPAGE = static_cast<std::uint8_t>(page);
    ViewOf(game.career).ShowSirePage();
}

void PickSire(Game& game, int index) {
    const int line = kSiresPerPage * game.career.bytPAGE + index;
    if (index < 0 || line >= SireTable::kLines) {
        return;  // no such button on the page
    }
    game.career.strPAPA = game.sires.strSIRELINE[line];
    ViewOf(game.career).ShowSirePick();
}

void HandlePAPACommand(Game& game, int code) {
    if (code < 0) {
        return;
    }
    // Codes 10..199 other than 100 and 101 do nothing, and so does anything above 207.
    if (code <= 9) {
        PickSire(game, code);
    } else if (code <= 199) {
        if (code == 100) {
            TurnSirePage(game, -1);
        } else if (code == 101) {
            TurnSirePage(game, +1);
        }
    } else if (code <= 207) {
        // Code 200 is line position 0, the sire himself; 201..207 are his ancestors at positions
        // 1..7.
        ViewOf(game.career).ShowBlood(SireAt(game.career.strPAPA, code - 200));
    }
}

void ConfirmSire(Game& game) {
    // The mating windows close first, because MakeFoal goes on to open the foal's pedigree and
    // naming windows.
    ViewOf(game.career).CloseMatingWindows();
    MakeFoal(game);
}

SirePage SirePageView(const Game& game) {
    SirePage view;
    const int page = game.career.bytPAGE;
    view.pageLabel = QStringLiteral(" %1 / 10").arg(page + 1);
    for (int k = 0; k < kSiresPerPage; ++k) {
        const QString line = SireLineAt(game, kSiresPerPage * page + k);
        // Line indices past the table's end come back empty and leave that button's name blank.
        view.names[k] = line.isEmpty() ? QString() : game.sires.strSIRENAME[SireAt(line, 0)];
    }
    return view;
}

SirePick SirePickView(const Game& game) {
    SirePick view;
    const QString& papa = game.career.strPAPA;
    const QString& mama = game.career.strMAMA;
    view.name = game.sires.strSIRENAME[SireAt(papa, 0)];
    for (int i = 0; i < 7; ++i) {
        view.ancestors[i] = game.sires.strSIRENAME[SireAt(papa, i + 1)];
    }
    for (int i = 0; i < kLinePositions; ++i) {
        // Each line position is searched against the whole dam. A red position 0 means the sire
        // himself is in her pedigree, and the comment then becomes the warning.
        view.colours[i] = InDam(mama, SireAt(papa, i)) ? kMarkRed : kBlack;
    }
    view.comment = view.colours[0] == kMarkRed ? SireInbredWarning(view.name)
                                               : MatingAdvice(CountInbreeding(papa, mama));
    return view;
}

// Each position counts at most once, however many repeats it has. A sire number that also stands
// at dam position 3 adds 1 for line position 0 and 1 for dam position 3, giving 2. The result lies
// in 0..23.
int CountInbreeding(const QString& papa, const QString& mama) {
    int n = 0;
    for (int i = 0; i < kLinePositions; ++i) {
        const int number = SireAt(papa, i);
        bool shared = false;
        for (int j = 0; j < kLinePositions && !shared; ++j) {
            // j != i keeps a line position from matching itself.
            shared = j != i && SireAt(papa, j) == number;
        }
        if (shared || InDam(mama, number)) {
            ++n;
        }
    }
    for (int i = 0; i < kDamPositions; ++i) {
        const int number = SireAt(mama, i);
        bool shared = false;
        for (int j = 0; j < kLinePositions && !shared; ++j) {
            // No exclusion is needed against the sire line because it is a different string.
            // Within the dam, InDam's except leaves out the position itself.
            shared = SireAt(papa, j) == number;
        }
        if (shared || InDam(mama, number, i)) {
            ++n;
        }
    }
    return n;
}

int CountInbreeding(const Game& game) {
    return CountInbreeding(game.career.strPAPA, game.career.strMAMA);
}

// Thresholds: 0 or less means outbred, then 1..3, exactly 4, 5..7, 8..10, and 11 or more.
QString MatingAdvice(int count) {
    if (count <= 0) {
        return QStringLiteral("アウトブリードで元気な子供が生まれそうです");
    }
    if (count <= 3) {
        return QStringLiteral("良い配合ですね");
    }
    if (count == 4) {
        return QStringLiteral("絶妙な配合ですね");
    }
    if (count <= 7) {
        return QStringLiteral("悪くない配合だと思いますよ");
    }
    if (count <= 10) {
        return QStringLiteral("いいんじゃないでしょうか");
    }
    return QStringLiteral("ちょっと厳しい配合ですね");
}

QString SireInbredWarning(const QString& sireName) {
    return QStringLiteral("いくらなんでも") + sireName + QStringLiteral("のインブリードは厳しいと思いますよ");
}

}  // namespace polka
