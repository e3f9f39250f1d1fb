// The private-race registration through its window, offscreen: the fresh
// window, entries loaded by a click in the file list and registered by a
// gate's button, number or name, and a race of two entries run to its board
// and "OK!" back to idle.

#include "RacingModesFixture.h"
#include "core/SaveFiles.h"
#include "racing/Private.h"
#include "racing/ui/FileLists.h"
#include "racing/ui/PrivateWindow.h"
#include "racing/ui/RaceWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::RacingModesUi;
using testing::WriteEntry;

TEST(PrivateUi, AFreshWindowShowsItsDefaultsAndTheEntryFiles) {
    RacingModesUi h;
    FillSireTables(h.game->sires);
    // Of the numbers written here, 12, 3 and 1 come back below in the record panel as the race
    // count, the wins and the SS-rank wins.
    WriteEntry(h, u"ムサシ"_s, 12, 3, 1, 12);
    h.Menu("mnuPRIVATE");
    PrivateWindow* w = h.Find<PrivateWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(h.game->core.bytMODE, kModePrivateRace);
    // The mode's tune is matched only by the end of its path, in any letter case.
    EXPECT_TRUE(h.sequencer.FileName().endsWith(u"Mode2.mid"_s, Qt::CaseInsensitive));
    EXPECT_EQ(w->windowTitle(), u"プライベートレース登録中！"_s);
    EXPECT_EQ(w->size(), QSize(591, 398));
    // Each gate row starts with its number (one more than its index), a "?" name in the gate's
    // colours and a register button.
    for (int g = 0; g < kRunners; ++g) {
        EXPECT_EQ(w->lblNO(g).text(), QString::number(g + 1));
        EXPECT_EQ(w->lblNAME(g).text(), u"?"_s);
        EXPECT_EQ(w->lblNAME(g).BackColour(), GateBackColour(g));
        EXPECT_EQ(w->lblNO(g).TextColour(), GateTextColour(g));
        EXPECT_EQ(w->comINPUT(g).text(), u"登録"_s);
    }
    EXPECT_EQ(w->cmbELV().currentText(), u"Aランク"_s);
    EXPECT_EQ(w->cmbELV().count(), 6);
    EXPECT_TRUE(w->optKY(1).isChecked());
    EXPECT_TRUE(w->optSTR(1).isChecked());
    EXPECT_FALSE(w->chkSF().isChecked());
    EXPECT_EQ(w->fraPUM().title(), u""_s);
    EXPECT_EQ(w->lblGRACE().text(), u""_s);
    // Folder() has no trailing slash, so one is added to compare it with the harness path.
    EXPECT_EQ(w->lists().Folder() + u"/"_s, h.Path("Private/"));
    EXPECT_EQ(RacingModesUi::Items(w->lists().lstFILE()), QStringList{u"ムサシ.Prv"_s});
    // Grab saves a picture of the window and reports whether the save worked.
    EXPECT_TRUE(h.Grab("private_fresh.png"));

    // A gate before any entry is on show: nothing.
    w->comINPUT(0).click();
    // No entry has been loaded yet, so neither the button of gate 1 nor the name of gate 2
    // registers anything, and no message box comes up.
    RacingModesUi::Click(&w->lblNAME(1));
    EXPECT_EQ(w->lblNAME(0).text(), u"?"_s);
    EXPECT_EQ(w->lblNAME(1).text(), u"?"_s);
    EXPECT_TRUE(h.messages.texts.isEmpty());

    // ClickItem reports whether the item was found. Loading the entry fills the record panel,
    // whose caption becomes the entry's name.
    ASSERT_TRUE(RacingModesUi::ClickItem(w->lists().lstFILE(), u"ムサシ.Prv"_s));
    EXPECT_EQ(w->fraPUM().title(), u"ムサシ"_s);
    EXPECT_EQ(w->lblGRACE().text(), u" 12戦"_s);
    EXPECT_EQ(w->lblGWIN().text(), u" 3勝"_s);
    EXPECT_EQ(w->lblGSSWIN().text(), u"SSランク優勝回数 1回"_s);
    // The lineage labels show names taken from the sire tables filled above.
    EXPECT_EQ(w->lblKETO1().text(), h.game->sires.strSIRENAME[7]);
    EXPECT_EQ(w->lblKETO2().text(), h.game->sires.strSIRENAME[200]);

    // Gate 3 by its number, its name and its button alike.
    for (QWidget* target : {static_cast<QWidget*>(&w->lblNO(2)), static_cast<QWidget*>(&w->lblNAME(3)),
                            static_cast<QWidget*>(&w->comINPUT(4))})
        RacingModesUi::Click(target);
    // All three clicks register the loaded entry, each on the gate of the widget it hit, at
    // indices 2 to 4.
    for (int g : {2, 3, 4}) EXPECT_EQ(w->lblNAME(g).text(), u"ムサシ"_s) << g;
    // A gate keeps the full path of the entry file, under the harness's Private folder.
    EXPECT_EQ(h.game->racing.entries.strGATEFILE[2], h.Path(u"Private/ムサシ.Prv"_s));

    // Resetting returns the game to idle and closes the registration window.
    h.Menu("mnuRESET");
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    EXPECT_EQ(h.Find<PrivateWindow>(), nullptr);
}

// The style draws the record panel's caption above the box's top line, so
// that line must not run through the rows: with a caption shown, every label
// of the panel lies within what the box holds, none over another.
TEST(PrivateUi, TheRecordPanelsLabelsStandClearInsideItsBox) {
    // A long name makes the panel's title text as wide as it gets in these tests.
    RacingModesUi h;
    FillSireTables(h.game->sires);
    WriteEntry(h, u"チュウ　ムサシ"_s, 40, 12, 5, 14);
    h.Menu("mnuPRIVATE");
    PrivateWindow* w = h.Find<PrivateWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(RacingModesUi::ClickItem(w->lists().lstFILE(), u"チュウ　ムサシ.Prv"_s));
    ASSERT_EQ(w->fraPUM().title(), u"チュウ　ムサシ"_s);

    // Formats a rectangle for failure messages only.
    const auto text = [](const QRect& r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    // The box's contents rectangle and each label's geometry are both in the box's own
    // coordinates, so they compare directly.
    const QRect inside = w->fraPUM().contentsRect();
    // Only direct children are counted, and the panel must hold exactly seven of them.
    const QList<QLabel*> labels = w->fraPUM().findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 7);
    for (const QLabel* label : labels) {
        const QRect at = label->geometry();
        EXPECT_TRUE(inside.contains(at)) << label->objectName().toStdString() << " " << text(at)
                                         << " outside the box's contents " << text(inside);
        // Each pair is checked in both orders, and a label is never compared with itself.
        for (const QLabel* other : labels) {
            if (other == label) continue;
            EXPECT_FALSE(at.intersects(other->geometry()))
                << label->objectName().toStdString() << " over " << other->objectName().toStdString();
        }
    }
}

TEST(PrivateUi, TwoEntriesRaceToTheBoardAndOkEndsTheMode) {
    RacingModesUi h;
    FillSireTables(h.game->sires);
    // A fixed seed makes the race and its order of finish the same at every run.
    h.Seed(21);
    const QString a = WriteEntry(h, u"チュウ　ムサシ"_s, 24, 9, 2, 14);
    const QString b = WriteEntry(h, u"ハヤテ"_s, 6, 1, 0, 11);
    // broken.prv starts as a copy of a good entry and is cut to 20 bytes, so it has the right
    // extension but cannot be read as an entry.
    QFile::copy(b, h.Path("Private/broken.prv"));
    {
        QFile f(h.Path("Private/broken.prv"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.resize(20);
    }
    h.Menu("mnuPRIVATE");
    PrivateWindow* w = h.Find<PrivateWindow>();
    ASSERT_NE(w, nullptr);
    FileLists& lists = w->lists();

    // ムサシ goes to gate index 2 by its number label and ハヤテ to gate index 5 by its button.
    ASSERT_TRUE(RacingModesUi::ClickItem(lists.lstFILE(), u"チュウ　ムサシ.Prv"_s));
    RacingModesUi::Click(&w->lblNO(2));
    ASSERT_TRUE(RacingModesUi::ClickItem(lists.lstFILE(), u"ハヤテ.Prv"_s));
    w->comINPUT(5).click();
    // A broken file on show changes nothing: ハヤテ is still what a gate takes.
    ASSERT_TRUE(RacingModesUi::ClickItem(lists.lstFILE(), u"broken.prv"_s));
    // The one message box is the format error for the broken file; the entry already on show stays
    // loaded.
    EXPECT_EQ(h.messages.texts, QStringList{u"このファイルは正しい形式ではありません"_s});
    EXPECT_EQ(w->fraPUM().title(), u"ハヤテ"_s);
    // A third gate (index 7) also gets ハヤテ, so the same entry runs twice.
    RacingModesUi::Click(&w->lblNAME(7));
    EXPECT_EQ(w->lblNAME(7).text(), u"ハヤテ"_s);
    // The first option of each group gives the card's short-distance, short-straight title checked
    // below.
    w->cmbELV().setCurrentText(u"Dランク"_s);
    w->optKY(0).setChecked(true);
    w->optSTR(0).setChecked(true);
    EXPECT_TRUE(h.Grab("private_registered.png"));

    w->comOK().click();
    // The closed window is only deleted by a deferred delete, so the events are flushed before
    // checking that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(h.Find<PrivateWindow>(), nullptr);
    RaceCard* card = h.Find<RaceCard>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(h.Find<RaceWindow>(), nullptr);
    EXPECT_EQ(card->lblTITLE().text(), u"＜プライベートレース＞　短距離／短直線戦"_s);
    EXPECT_EQ(card->txtVTR().text(), u"プライベートレース"_s);
    EXPECT_EQ(card->lblNAME(2).text(), u"チュウ　ムサシ"_s);
    EXPECT_EQ(card->lblNAME(5).text(), u"ハヤテ"_s);
    EXPECT_EQ(card->lblNAME(7).text(), u"ハヤテ"_s);
    EXPECT_DOUBLE_EQ(h.game->racing.field.runners[2].dblRUNSTAMINA, 30);
    // The player's name stays empty in a private race.
    EXPECT_EQ(h.game->mouse.strNAME, u""_s);
    EXPECT_EQ(h.game->race.bytDISTANCE, kDistShort);
    EXPECT_TRUE(h.Grab("private_race_card.png"));

    h.Find<RaceWindow>()->comSTART().click();
    h.RunRace();
    ResultBoard* board = h.Find<ResultBoard>();
    ASSERT_NE(board, nullptr);
    // Counts board rows that hold a registered entry: ハヤテ takes two gates, so the expected total
    // is 3.
    int entries = 0;
    for (int p = 0; p < kRunners; ++p) {
        const QString name = board->lblNAME(p).text();
        entries += name == u"チュウ　ムサシ"_s || name == u"ハヤテ"_s;
    }
    EXPECT_EQ(entries, 3);
    EXPECT_TRUE(h.Grab("private_board.png"));
    board->comOK().click();
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    // After OK no screen windows are left and the idle tune plays again.
    EXPECT_TRUE(h.frame.screens().LoadedNames().empty());
    EXPECT_EQ(h.sequencer.FileName(), h.Path("mode0.mid"));
    // Still just the broken-file message: the race itself put up no box.
    EXPECT_EQ(h.messages.texts.size(), 1);
}

}  // namespace
}  // namespace polka
