// The foal's name goes into every save file as one line of CP932 text, so the
// naming window takes only names those files can hold.
#include "career/Naming.h"
#include "core/SaveFiles.h"
#include "core/testing/Fakes.h"

#include <gtest/gtest.h>

#include <QFile>

namespace polka::testing {
namespace {

struct NameCase {
    QString text;
    bool accepted;
};

const NameCase kNames[] = {
    {QStringLiteral("チュウ太郎"), true},
    {QStringLiteral("ＡＢｃ１"), true},
    {QStringLiteral("   "), true},
    {QStringLiteral("a～b"), true},             // full-width tilde: CP932 has it
    {QStringLiteral("ポチ〜"), true},           // an input method's wave dash, stored as ～
    {QStringLiteral("−—‖¢£¬"), true},
    {QStringLiteral("a¥"), false},              // CP932 would give a backslash back
    {QStringLiteral("ab\ncd"), false},          // pasted line break: would split the save line
    {QStringLiteral("ab\r"), false},
    {QStringLiteral("a\tb"), false},
    {QStringLiteral("Zoë"), false},             // no CP932 code
    {QStringLiteral("한글"), false},
    {QString::fromUtf8("ab\xF0\x9F\x90\xAD"), false},  // outside the basic plane
};

// A career at its naming: the foal is made, its name is all that is missing.
void PrepareForNaming(Game& game) {
    FillSireTables(game.sires);
    game.core.bytMODE = kModeTraining;
    game.mouse.bytMONTH = 6;
    game.mouse.intCONDITION = 50;
    game.mouse.strKETO = QString(45, u'0');
}

TEST(FoalNameCharacters, OnlyNamesTheSaveFilesCanHoldAreTaken) {
    for (const NameCase& c : kNames) {
        EXPECT_EQ(IsValidFoalName(c.text), c.accepted) << c.text.toStdString();
    }
}

TEST(FoalNameCharacters, ATakenNameComesBackFromTheSaveARefusedOneLeavesTheOldSave) {
    for (const NameCase& c : kNames) {
        GameHarness h;
        Game& game = *h.game;
        PrepareForNaming(game);
        const QByteArray old = "an earlier career\r\n";
        {
            QFile file(h.Path(kPromoFile));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }

        EXPECT_EQ(SubmitFoalName(game, c.text), c.accepted) << c.text.toStdString();

        if (c.accepted) {
            GameHarness other;
            other.game->core.strPATH = game.core.strPATH;
            ASSERT_TRUE(LoadPromoFile(*other.game)) << c.text.toStdString();
            EXPECT_EQ(other.game->mouse.strNAME, game.mouse.strNAME);
            EXPECT_FALSE(game.mouse.strNAME.isEmpty());
        } else {
            EXPECT_TRUE(game.mouse.strNAME.isEmpty());
            EXPECT_FALSE(game.menu.mnuDATA);
            QFile file(h.Path(kPromoFile));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), old) << c.text.toStdString();
        }
    }
}

// A character an input method types in place of the one CP932 holds is
// named, saved, shown and registered in its CP932 form.
TEST(FoalNameCharacters, InputMethodCharactersAreStoredInTheirCp932Form) {
    GameHarness h;
    Game& game = *h.game;
    PrepareForNaming(game);

    ASSERT_TRUE(SubmitFoalName(game, QStringLiteral("ポチ〜−—‖¢£¬")));
    const QString form = QStringLiteral("ポチ～－―∥￠￡￢");
    EXPECT_EQ(game.mouse.strNAME, form);
    {
        GameHarness other;
        other.game->core.strPATH = game.core.strPATH;
        ASSERT_TRUE(LoadPromoFile(*other.game));
        EXPECT_EQ(other.game->mouse.strNAME, form);
    }
    EXPECT_TRUE(SavePrivateEntry(game));
    EXPECT_TRUE(QFile::exists(h.Path(QStringLiteral("Private/ポチ～－―∥￠￡￢.Prv"))));
}

}  // namespace
}  // namespace polka::testing
