/*
 * Tests the pedigree texts and views built from the sire tables. These are the explanation of a
 * sire, fixed-width temperament fields, and the fifteen-ancestor pedigree of the dam and of the
 * mouse with repeated ancestors marked. It also covers which label clicks open an explanation, and
 * the generation and relation of each pedigree position. Pedigrees are strings of three-digit
 * ancestor numbers, built here by Digits.
 */
#include "CareerFixture.h"

#include "career/Pedigree.h"
#include "core/Game.h"

namespace polka::testing {
namespace {

// Joins numbers as zero-padded three-digit fields, so {1, 2, 171} gives "001002171"; fifteen
// numbers give the 45-character pedigree the views read.
QString Digits(std::initializer_list<int> numbers) {
    QString s;
    for (int n : numbers) s += QString::asprintf("%03d", n);
    return s;
}

class PedigreeTest : public CareerTest {};

TEST_F(PedigreeTest, BloodExplanationTexts) {
    // Each explanation is the name, a blank line, the type, the temperament line, then this
    // heading followed by one effect per line.
    const QString heading = "\r\n\r\n＜インブリード効果＞\r\n";
    struct Case {
        int sire;
        QString text;
    } cases[] = {
        {38, "ナイチュダンサー\r\n\r\nスピード型\r\n性格はわがまま    " + heading + "速力アップ\r\n"},
        {26, "チュダーン\r\n\r\nスピード型\r\n性格は凶暴      " + heading + "速力アップ\r\n気力アップ\r\n"},
        {0, "アサティチュ\r\n\r\nスタミナ型\r\n性格はのんびりしている" + heading + "速力アップ\r\n気力アップ\r\n"},
        {3, "アンバーシャチョウ\r\n\r\nバランス型\r\n性格はまじめ     " + heading + "気力アップ\r\n根性アップ\r\n"},
        {8, "チュウパラ\r\n\r\nスピード型\r\n性格はまじめ     " + heading + "特に無し\r\n"},
        {83, "アルチュー\r\n\r\nバランス型\r\n性格は凶暴      " + heading + "爆発的な素質\r\n"},
        {45, "パーソロチュ\r\n\r\nスタミナ型\r\n性格はわがまま    " + heading + "地力強化\r\n"},
        // Numbers past the table read an empty row.
        {227, "\r\n\r\nバランス型\r\n性格はのんびりしている" + heading + "特に無し\r\n"},
        {999, "\r\n\r\nバランス型\r\n性格はのんびりしている" + heading + "特に無し\r\n"},
        {-1, "\r\n\r\nバランス型\r\n性格はのんびりしている" + heading + "特に無し\r\n"},
        {1000, "\r\n\r\nバランス型\r\n性格はのんびりしている" + heading + "特に無し\r\n"},
    };
    // -1 and 1000 are checked beside 227 and 999, so a negative number or one with four digits
    // falls on the same empty row instead of failing.
    for (const Case& c : cases) EXPECT_EQ(BloodExplanation(game.sires, c.sire), c.text) << c.sire;
}

TEST_F(PedigreeTest, TemperamentFieldsAreEightCharactersWide) {
    const char* fields[] = {"のんびりしている", "おちついている ", "まじめ     ", "一般的     ",
                            "わがまま    ", "自分勝手    ", "凶暴      "};
    for (int t = 0; t < 7; ++t) {
        EXPECT_EQ(TemperamentField(t), QString::fromUtf8(fields[t]));
        // Shorter words are padded with blanks to eight characters, so the temperament line keeps
        // one width for every temperament.
        EXPECT_EQ(TemperamentField(t).size(), 8);
    }
}

TEST_F(PedigreeTest, DamPedigreeMarksEveryRepeatedNumber) {
    struct Case {
        const char* what;
        QString mama;
        std::vector<int> red;
    } cases[] = {
        {"171 at 2 and 10", Digits({1, 2, 171, 4, 5, 6, 7, 8, 9, 10, 171, 11, 12, 13, 14}), {2, 10}},
        {"three times", Digits({1, 2, 171, 4, 5, 6, 7, 8, 171, 10, 171, 11, 12, 13, 14}), {2, 8, 10}},
        {"same name, different sires", Digits({118, 2, 3, 4, 5, 6, 7, 8, 131, 10, 11, 12, 13, 14, 15}), {}},
    };
    for (const Case& c : cases) {
        game.career.strMAMA = c.mama;
        const KetoView keto = DamKetoView(game);
        EXPECT_EQ(keto.caption, "母チュウの血統");
        // All fifteen positions are checked, so a mark on a number seen only once fails just as a
        // missing mark does.
        for (int k = 0; k < 15; ++k) {
            const bool red = std::find(c.red.begin(), c.red.end(), k) != c.red.end();
            EXPECT_EQ(keto.markRed[k], red) << c.what << " at " << k;
        }
    }
    // This reads the last case's pedigree, where positions 0 and 8 hold 118 and 131. They show the
    // same name yet stay unmarked, so marking compares numbers and not names.
    EXPECT_EQ(DamKetoView(game).names[0], DamKetoView(game).names[8]);  // both "チュウトップ"
}

TEST_F(PedigreeTest, MousePedigreeCaptionFollowsTheName) {
    // 171 appears only once, at position 14, so nothing is marked; with the name empty the caption
    // falls back to a bare チュウ.
    game.mouse.strKETO = Digits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 171});
    game.mouse.strNAME.clear();
    KetoView keto = MouseKetoView(game);
    EXPECT_EQ(keto.caption, "チュウの血統");
    EXPECT_EQ(keto.names[0], "アサティチュ");
    EXPECT_EQ(keto.names[14], "ノーザンダンチュウ");
    for (bool red : keto.markRed) EXPECT_FALSE(red);

    game.mouse.strNAME = "ハナコ";
    EXPECT_EQ(MouseKetoView(game).caption, "ハナコの血統");
}

TEST_F(PedigreeTest, ClicksExplainTheDamsAncestorsOnlyDuringAMating) {
    game.career.strMAMA = Digits({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
    game.career.bytMATING = 1;
    // Label 8 of the dam's pedigree {10, ..., 24} holds 18, the only explanation shown. Label 15
    // lies past the fifteen positions, and the click made outside a mating is ignored.
    ExplainKETOLabel(game, 8);
    ExplainKETOLabel(game, 15);
    game.career.bytMATING = 0;
    ExplainKETOLabel(game, 8);
    EXPECT_EQ(view.log, QStringList({"ShowBlood 18"}));
}

TEST_F(PedigreeTest, GenerationsAndRelations) {
    // Positions run depth first: 0 is the first generation, 1 and 8 head the two halves of the
    // second, and positions 2 to 7 sit under 1.
    const int generation[15] = {1, 2, 3, 4, 4, 3, 4, 4, 2, 3, 4, 4, 3, 4, 4};
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(PedigreeGeneration(k), generation[k]) << k;
        // The relation string has one character per generation step, so its length equals the
        // generation.
        EXPECT_EQ(PedigreeRelation(k).size(), generation[k]) << k;
    }
    EXPECT_EQ(PedigreeRelation(4), "父父母父");
    EXPECT_EQ(PedigreeRelation(13), "母母父父");
}

}  // namespace
}  // namespace polka::testing
