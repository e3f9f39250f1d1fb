// Once a recorded race runs, the card's video controls are out of reach: the
// video is written under the title that passed its checks at "START".

#include "RacingModesFixture.h"
#include "core/Mode.h"
#include "racing/RivalTables.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::RacingModesUi;

TEST(RecordingTitle, CannotBeChangedWhileTheRaceRuns) {
    RacingModesUi h;
    EnterModeMenus(*h.game, ModeEntry::PrivateRace);
    h.Seed(3);
    h.game->race.strRACENAME = u"プライベートレース"_s;
    FillFieldB(*h.game);
    SetUpRace(h.frame.ui());
    RaceCard* card = h.Find<RaceCard>();
    ASSERT_NE(card, nullptr);
    card->chkVTR().setChecked(true);
    card->txtVTR().setText(u"abc"_s);
    h.Find<RaceWindow>()->comSTART().click();
    ASSERT_TRUE(h.Find<RaceWindow>()->Started());
    ASSERT_EQ(card->txtVTR().text(), u"abc.vtr"_s);

    // The player reaches the cut-off controls with the keyboard and types.
    card->txtVTR().setFocus();
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_X}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_X ? u"x"_s : QString());
        QCoreApplication::sendEvent(&card->txtVTR(), &press);
    }
    card->chkVTR().click();
    EXPECT_EQ(card->txtVTR().text(), u"abc.vtr"_s);
    EXPECT_TRUE(card->chkVTR().isChecked());

    h.RunRace();
    ASSERT_NE(h.Find<ResultBoard>(), nullptr);
    EXPECT_EQ(QDir(h.Path("Vtr")).entryList(QDir::Files), QStringList{u"abc.vtr"_s});
    EXPECT_TRUE(h.messages.texts.isEmpty());
}

}  // namespace
}  // namespace polka
