/*
 * Tests the music setting's save-and-load round trip and the full-width to half-width converter,
 * each test on a fresh GameHarness whose file paths come from h.Path. SaveMusicSetting writes two
 * CRLF-ended lines: a setting digit, then a check value. LoadMusicSetting reads them back into
 * game.core.bytMUSICOFF and the two menu marks. The tests learn valid check values only by running
 * the writer, then feed the loader hand-made bytes to show which inputs fall back to music on
 * without any message.
 */
#include "core/HalfWidth.h"
#include "core/Settings.h"
#include "core/testing/Fakes.h"
#include "core/testing/Files.h"

#include <QFile>
#include <gtest/gtest.h>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::GameHarness;

// A failed ASSERT inside this void helper returns only from the helper, and the calling test goes
// on. The bytes are written exactly as given, with no line-end translation.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Splits on LF only, so each piece keeps its CR, and a file ending in LF yields a trailing empty
// piece. That is why a two-line file gives three pieces. A file that cannot be opened gives an
// empty list.
QList<QByteArray> Lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().split('\n');
}

// Runs once with music on and once with it off. bytMUSICOFF starts at 0 in both runs, so the saved
// digit must come from the menu marks, not from that byte.
TEST(MusicSetting, TheSavedChoiceComesBackWithItsMark) {
    for (bool on : {true, false}) {
        GameHarness h;
        Game& game = *h.game;
        game.menu.checkMUSICON = on;
        game.menu.checkMUSICOFF = !on;
        game.core.bytMUSICOFF = 0;  // the demo forced music on
        ASSERT_TRUE(SaveMusicSetting(game));
        const auto lines = Lines(h.Path("Pum.Dat"));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], on ? "0\r" : "1\r");
        EXPECT_TRUE(lines[1].endsWith('\r'));

        // Both marks are cleared first, so the later checks show the load set them from the file
        // rather than leaving them as they were.
        game.menu.checkMUSICON = game.menu.checkMUSICOFF = false;
        LoadMusicSetting(game);
        EXPECT_EQ(game.core.bytMUSICOFF, on ? 0 : 1);
        EXPECT_EQ(game.menu.checkMUSICON, on);
        EXPECT_EQ(game.menu.checkMUSICOFF, !on);
        // A successful load notifies the frame exactly once and shows no message.
        EXPECT_EQ(h.frame.menuChanges, 1);
        EXPECT_TRUE(h.messages.texts.isEmpty());
    }
}

// The check line depends on the setting, so a check copied from one setting's file cannot vouch
// for the other digit.
TEST(MusicSetting, TheTwoSettingsHaveDifferentCheckValues) {
    GameHarness h;
    Game& game = *h.game;
    game.menu.checkMUSICON = true;
    ASSERT_TRUE(SaveMusicSetting(game));
    const QByteArray checkOn = Lines(h.Path("Pum.Dat"))[1];
    game.menu.checkMUSICON = false;
    ASSERT_TRUE(SaveMusicSetting(game));
    EXPECT_NE(Lines(h.Path("Pum.Dat"))[1], checkOn);
}

TEST(MusicSetting, AMissingOrUncheckedFileTurnsMusicOnSilently) {
    // The check values the writer keeps under "0" and under "1".
    QByteArray checks[2];
    // Gets each setting's check value from a throwaway harness, so the test never hard-codes how
    // checks are computed.
    for (int setting : {0, 1}) {
        GameHarness probe;
        probe.game->menu.checkMUSICON = setting == 0;
        ASSERT_TRUE(SaveMusicSetting(*probe.game));
        checks[setting] = Lines(probe.Path("Pum.Dat"))[1].trimmed();
    }
    const QByteArray& offCheck = checks[1];

    // Each of these inputs is either unreadable or fails its check. The loader must reject them
    // all, turn music on, clear the off mark and stay silent.
    struct Case { const char* what; std::optional<QByteArray> bytes; } cases[] = {
        {"no file", std::nullopt},
        {"second line of the other setting", "1\r\n" + checks[0] + "\r\n"},
        {"first line only", "1\r\n"},
        {"empty", ""},
        {"first line not a number", "x\r\n" + offCheck + "\r\n"},
        {"first line above 255", "257\r\n" + offCheck + "\r\n"},
        {"check not a number", "1\r\nabc\r\n"},
        {"not CP932", "1\r\n\xFF\r\n"},
    };
    for (const auto& c : cases) {
        GameHarness h;
        Game& game = *h.game;
        if (c.bytes) WriteBytes(h.Path("Pum.Dat"), *c.bytes);
        game.core.bytMUSICOFF = 0;
        // Setting the off mark beforehand proves the fallback clears it as well as setting the on
        // mark.
        game.menu.checkMUSICOFF = true;
        LoadMusicSetting(game);
        EXPECT_EQ(game.core.bytMUSICOFF, 0) << c.what;
        EXPECT_TRUE(game.menu.checkMUSICON) << c.what;
        EXPECT_FALSE(game.menu.checkMUSICOFF) << c.what;
        EXPECT_TRUE(h.messages.texts.isEmpty()) << c.what;
    }
    // LF line ends and blanks around the numbers read alike.
    GameHarness lf;
    // A valid off setting with blanks around the digit and bare LF line ends must still load as 1.
    WriteBytes(lf.Path("Pum.Dat"), " 1 \n" + offCheck + "\n");
    LoadMusicSetting(*lf.game);
    EXPECT_EQ(lf.game->core.bytMUSICOFF, 1);
}

// Under a four-byte file size limit the new save fails. It must leave the earlier file untouched,
// so the previous off choice still loads.
TEST(MusicSetting, AWriteCutShortKeepsTheSavedChoice) {
    GameHarness h;
    Game& game = *h.game;
    game.menu.checkMUSICON = false;
    ASSERT_TRUE(SaveMusicSetting(game));
    const QList<QByteArray> saved = Lines(h.Path("Pum.Dat"));
    game.menu.checkMUSICON = true;
    {
        testing::FileSizeLimit limit(4);
        EXPECT_FALSE(SaveMusicSetting(game));
    }
    EXPECT_EQ(Lines(h.Path("Pum.Dat")), saved);
    LoadMusicSetting(game);
    EXPECT_EQ(game.core.bytMUSICOFF, 1);
}

// A FIFO in the file's place must count as unreadable without blocking on it, so bytMUSICOFF drops
// from 1 to 0.
TEST(MusicSetting, ANamedPipeTurnsMusicOnWithoutWaiting) {
    GameHarness h;
    Game& game = *h.game;
    testing::MakeFifo(h.Path("Pum.Dat"));
    game.core.bytMUSICOFF = 1;
    EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(h.Path("Pum.Dat"), [&] { LoadMusicSetting(game); }));
    EXPECT_EQ(game.core.bytMUSICOFF, 0);
    EXPECT_TRUE(game.menu.checkMUSICON);
}

// Finds an accepted check for the digit 2 through the loader itself. A second load then shows that
// a number other than 0 or 1 is kept in bytMUSICOFF and touches neither menu mark.
TEST(MusicSetting, AnotherNumberWithItsCheckKeepsMusicOffAndTheMarks) {
    // Find the check value of 2 through the writer: it keeps the setting's rule.
    GameHarness h;
    Game& game = *h.game;
    bool found = false;
    // Tries each candidate below 10007 and stops at the first one the loader accepts, which shows
    // up as bytMUSICOFF becoming 2.
    for (int check = 0; check < 10007 && !found; ++check) {
        WriteBytes(h.Path("Pum.Dat"), "2\r\n" + QByteArray::number(check) + "\r\n");
        game.core.bytMUSICOFF = 0;
        LoadMusicSetting(game);
        found = game.core.bytMUSICOFF == 2;
    }
    ASSERT_TRUE(found);
    game.menu.checkMUSICON = true;
    game.menu.checkMUSICOFF = false;
    LoadMusicSetting(game);
    EXPECT_EQ(game.core.bytMUSICOFF, 2);
    EXPECT_TRUE(game.menu.checkMUSICON);   // neither mark changes
    EXPECT_FALSE(game.menu.checkMUSICOFF);
}

// With no frame to notify, the load must still finish and set the marks.
TEST(MusicSetting, WorksWithoutAFrame) {
    GameHarness h;
    h.game->dev.frame = nullptr;
    LoadMusicSetting(*h.game);
    EXPECT_TRUE(h.game->menu.checkMUSICON);
}

// Each case also checks that the length is unchanged, so every converted character maps to exactly
// one character and nothing is inserted or dropped.
TEST(HalfWidth, OnlyFullWidthLettersAndDigitsChange) {
    struct Case { QString in; QString out; } cases[] = {
        {u""_s, u""_s},
        {u"ＡＢｃ１"_s, u"ABc1"_s},
        {u"ABc1"_s, u"ABc1"_s},
        {u"ＡＺａｚ０９"_s, u"AZaz09"_s},
        {u"フレッシュＣＳ_ムサシ"_s, u"フレッシュCS_ムサシ"_s},
        // neighbours of the three runs, symbols, spaces, kana and kanji stay
        {u"＠［｀｛／：　！ｱ漢～"_s, u"＠［｀｛／：　！ｱ漢～"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertToHalfWidth(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(ConvertToHalfWidth(c.in).size(), c.in.size());
    }
}

}  // namespace
}  // namespace polka
