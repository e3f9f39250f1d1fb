/*
 * Builds what the pedigree window and the blood explanation show, from the mouse's strKETO or the
 * dam's strMAMA and the sire table. Positions 0..14 are read with SireAt and named from
 * strSIRENAME. kRelations gives each position's relation and, by its length, its generation.
 * BloodExplanation joins a sire's name, type and temperament field with the texts of the
 * inbreeding-effect flags that GetEffectFlags decodes from his effect code.
 */
#include "career/Pedigree.h"

#include "career/Foal.h"
#include "core/Game.h"

namespace polka {

namespace {

constexpr int kPositions = 15;

// Seven fields of exactly eight characters each, padded with blanks, so temperament t is the slice
// that starts at 8 * t.
const QString kTemperamentFields =
    QStringLiteral("のんびりしているおちついている まじめ     一般的     わがまま    自分勝手    凶暴      ");

// Each relation has one character per generation step, read from the mouse outward.
const std::array<QString, kPositions> kRelations = {
    QStringLiteral("父"),       QStringLiteral("父父"),     QStringLiteral("父父父"),
    QStringLiteral("父父父父"), QStringLiteral("父父母父"), QStringLiteral("父母父"),
    QStringLiteral("父母父父"), QStringLiteral("父母母父"), QStringLiteral("母父"),
    QStringLiteral("母父父"),   QStringLiteral("母父父父"), QStringLiteral("母父母父"),
    QStringLiteral("母母父"),   QStringLiteral("母母父父"), QStringLiteral("母母母父"),
};

}  // namespace

KetoView MouseKetoView(const Game& game) {
    KetoView view;
    const MouseRecord& m = game.mouse;
    view.caption = m.strNAME.isEmpty() ? QStringLiteral("チュウの血統") : m.strNAME + QStringLiteral("の血統");
    for (int k = 0; k < kPositions; ++k) {
        view.names[k] = game.sires.strSIRENAME[SireAt(m.strKETO, k)];
    }
    return view;
}

KetoView DamKetoView(const Game& game) {
    KetoView view;
    const QString& mama = game.career.strMAMA;
    view.caption = QStringLiteral("母チュウの血統");
    for (int k = 0; k < kPositions; ++k) {
        view.names[k] = game.sires.strSIRENAME[SireAt(mama, k)];
        // The window compares the three digits as they stand.
        const QString digits = mama.mid(3 * k, 3);
        // Every one of the fifteen positions can be marked here, not only the seven the dam window
        // shows.
        for (int j = 0; j < kPositions; ++j) {
            if (j != k && mama.mid(3 * j, 3) == digits) {
                view.markRed[k] = true;
                break;
            }
        }
    }
    return view;
}

void ExplainKETOLabel(Game& game, int index) {
    if (game.career.bytMATING != 1 || index < 0 || index >= kPositions) {
        return;
    }
    ViewOf(game.career).ShowBlood(SireAt(game.career.strMAMA, index));
}

int PedigreeGeneration(int position) {
    if (position < 0 || position >= kPositions) {
        return 0;
    }
    // For example, position 9 ("母父父") gives 3.
    return int(kRelations[position].size());
}

QString PedigreeRelation(int position) {
    if (position < 0 || position >= kPositions) {
        return {};
    }
    return kRelations[position];
}

QString SireTypeText(int speed, int stamina) {
    // Only the order of the two values matters: speed 80 with stamina 60 reads as a speed type.
    if (speed > stamina) return QStringLiteral("スピード型");
    if (speed == stamina) return QStringLiteral("バランス型");
    return QStringLiteral("スタミナ型");
}

QString TemperamentField(int temperament) {
    if (temperament < 0 || temperament > 6) {
        return {};
    }
    return kTemperamentFields.mid(8 * temperament, 8);
}

QString BloodExplanation(const SireTable& sires, int number) {
    QString name;
    // An out-of-range number keeps these zeros and an empty name, so it reads as a balanced type
    // with temperament 0 and no effect.
    int speed = 0, stamina = 0, temper = 0, code = 0;
    if (number >= 0 && number < SireTable::kEntries) {
        name = sires.strSIRENAME[number];
        speed = sires.bytSIRESPEED[number];
        stamina = sires.bytSIRESTAMINA[number];
        temper = sires.bytSIRETEMPER[number];
        code = sires.bytSIREEFFECT[number];
    }
    const QString crlf = QStringLiteral("\r\n");
    QString text = name + crlf + crlf + SireTypeText(speed, stamina) + crlf +
                   QStringLiteral("性格は") + TemperamentField(temper) + crlf + crlf +
                   QStringLiteral("＜インブリード効果＞") + crlf;
    // Code 0 has no flags, so the single "特に無し" line replaces the list.
    if (code == 0) {
        return text + QStringLiteral("特に無し") + crlf;
    }
    const QString flags = GetEffectFlags(code);
    for (int k = 0; k < 16; ++k) {
        // Character k of the flag string is flag k + 1, which matches index k of
        // kInbreedingEffectTexts, so the texts come out in flag order. A code outside 1..44 sets
        // no flags and leaves only the heading.
        if (flags[k] == QLatin1Char('1')) {
            text += kInbreedingEffectTexts[k] + crlf;
        }
    }
    return text;
}

}  // namespace polka
