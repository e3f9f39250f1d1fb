/*
 * Exercises the music and sound-effect calls against a harness whose fake sequencer logs each
 * command and tracks its mode, position and file name. PlayMusic loads a tune. OnSequencerStatus
 * is the status hook that restarts a finished or stopped tune while music is on. ChooseMusicOn and
 * ChooseMusicOff set the switch and the menu marks, and off also stops playback at once. Waves go
 * to a separate fake sound device, and in the wave test the sequencer log stays empty.
 */
#include "core/Music.h"

#include "core/testing/Fakes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace polka {
namespace {

using testing::GameHarness;

// Creates an empty file; the tests only need the name to exist, not a real tune or wave.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mode2.mid and mode1end.mid exist only in lower case, so the case-blind tests have
        // something to find. nrace9.mid and race2.wav are absent, for the missing-file cases.
        for (const char* name : {"mode0.mid", "mode2.mid", "mode1end.mid", "race1.wav", "stop.wav"})
            Touch(h.Path(name));
    }
    Game& game() { return *h.game; }
    QStringList& log() { return h.sequencer.log; }

    GameHarness h;
};

TEST_F(MusicTest, PlayMusicStopsClosesOpensAndPlaysTheNewTune) {
    PlayMusic(game(), "mode0.mid");
    // A new tune is preceded by a full stop and close of whatever was open, even on the first call
    // when nothing was open.
    EXPECT_EQ(log(), QStringList({"Stop", "Close", "FileName " + h.Path("mode0.mid"), "Open", "Play"}));
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModePlaying);
}

TEST_F(MusicTest, NamesFindTheirFilesWithoutRegardToCase) {
    const struct { const char* asked; const char* stored; } cases[] = {
        {"Mode2.mid", "mode2.mid"},
        {"Mode1end.mid", "mode1end.mid"},
        {"MODE0.MID", "mode0.mid"},
    };
    for (const auto& c : cases) {
        PlayMusic(game(), c.asked);
        EXPECT_EQ(h.sequencer.FileName(), h.Path(c.stored)) << c.asked;
        EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModePlaying) << c.asked;
    }
}

TEST_F(MusicTest, EmptyNameOnlyClosesAndNothingBringsMusicBack) {
    PlayMusic(game(), "mode0.mid");
    log().clear();
    // An empty name only closes the device and sets no file name, so a later status call has
    // nothing to reopen.
    PlayMusic(game(), "");
    EXPECT_EQ(log(), QStringList({"Close"}));
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModeNotOpen);

    ChooseMusicOn(game());
    // Music is on again, yet the status hook finds no open tune and leaves the device closed.
    OnSequencerStatus(game());
    EXPECT_EQ(log(), QStringList({"Close"}));
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModeNotOpen);
}

TEST_F(MusicTest, MissingTuneStaysSilentAndIsNeverRetried) {
    PlayMusic(game(), "nrace9.mid");
    // The missing file's name still reaches the sequencer, which then fails to open and stays in
    // the not-open mode.
    EXPECT_EQ(h.sequencer.FileName(), h.Path("nrace9.mid"));
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModeNotOpen);
    log().clear();
    // The not-open mode is not treated like a finished tune, so no reopen is attempted.
    OnSequencerStatus(game());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(MusicTest, FinishedTuneRestartsFromItsBeginningOnTheNextStatus) {
    PlayMusic(game(), "mode0.mid");
    // Moving to position 120 shows that a tune still playing mid-way is left alone by the status
    // call.
    h.sequencer.PlayTo(120);
    OnSequencerStatus(game());  // still playing: left alone
    h.sequencer.Finish();
    log().clear();
    OnSequencerStatus(game());
    // There is no FileName command this time: the restart reuses the name already loaded.
    EXPECT_EQ(log(), QStringList({"Stop", "Close", "Open", "Play"}));
    EXPECT_EQ(h.sequencer.FileName(), h.Path("mode0.mid"));
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModePlaying);
    EXPECT_EQ(h.sequencer.Position(), 0);
}

TEST_F(MusicTest, PlayingTuneIsNeverTouchedByTheStatus) {
    PlayMusic(game(), "mode0.mid");
    log().clear();
    for (int i = 0; i < 3; ++i) OnSequencerStatus(game());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(MusicTest, TuneAskedForWhileMusicIsOffLoadsSilentlyAndStartsWithAri) {
    ChooseMusicOff(game());
    PlayMusic(game(), "Mode2.mid");
    EXPECT_FALSE(log().contains("Play"));
    // With the switch off, PlayMusic opens the file but leaves it stopped, so the tune is ready
    // for a later switch-on.
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModeStopped);
    OnSequencerStatus(game());  // stopped, but music is off
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModeStopped);

    ChooseMusicOn(game());
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModeStopped);  // the click itself starts nothing
    log().clear();
    OnSequencerStatus(game());
    EXPECT_EQ(log(), QStringList({"Stop", "Close", "Open", "Play"}));
    EXPECT_EQ(h.sequencer.FileName(), h.Path("mode2.mid"));
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModePlaying);
}

TEST_F(MusicTest, NashiStopsAtOnceAndAriBringsTheSameTuneBackFromItsBeginning) {
    PlayMusic(game(), "mode0.mid");
    h.sequencer.PlayTo(300);
    // Switching off stops playback before any status call; the position of 300 is dropped when the
    // tune restarts.
    ChooseMusicOff(game());
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModeStopped);
    EXPECT_EQ(log().last(), "Stop");

    ChooseMusicOn(game());
    OnSequencerStatus(game());
    EXPECT_EQ(h.sequencer.Mode(), Sequencer::kModePlaying);
    EXPECT_EQ(h.sequencer.Position(), 0);
    EXPECT_EQ(h.sequencer.FileName(), h.Path("mode0.mid"));
}

TEST_F(MusicTest, TheTwoClicksSetSwitchAndMarksAndWriteNoFile) {
    // The folder listing taken before the clicks shows that neither click writes a settings file.
    const QStringList before = QDir(h.dir->path()).entryList(QDir::Files);
    ChooseMusicOff(game());
    EXPECT_EQ(game().core.bytMUSICOFF, 1);
    EXPECT_FALSE(game().menu.checkMUSICON);
    EXPECT_TRUE(game().menu.checkMUSICOFF);
    EXPECT_EQ(h.frame.menuChanges, 1);

    ChooseMusicOn(game());
    EXPECT_EQ(game().core.bytMUSICOFF, 0);
    EXPECT_TRUE(game().menu.checkMUSICON);
    EXPECT_FALSE(game().menu.checkMUSICOFF);
    EXPECT_EQ(h.frame.menuChanges, 2);
    EXPECT_EQ(QDir(h.dir->path()).entryList(QDir::Files), before);
}

TEST_F(MusicTest, ClicksWorkWithoutAFrame) {
    // With a null frame, the clicks must skip the menu redraw instead of failing.
    game().dev.frame = nullptr;
    ChooseMusicOff(game());
    ChooseMusicOn(game());
    EXPECT_TRUE(game().menu.checkMUSICON);
}

TEST_F(MusicTest, WavesPlayFromTheProgramFolderWhateverTheMusicSwitch) {
    ChooseMusicOff(game());
    log().clear();
    PlayWave(game(), "Race1.wav");
    PlayWave(game(), "race2.wav");  // missing: handed on under its own name
    PlayWaveAndWait(game(), "stop.wav");
    // Wave names go through the case-blind lookup, and only the file name is handed on. PlayWave
    // loops, PlayWaveAndWait plays once, and the music switch plays no part.
    EXPECT_EQ(h.sound.log, QStringList({"loop race1.wav", "loop race2.wav", "once stop.wav"}));
    EXPECT_TRUE(h.sequencer.log.isEmpty());
}

}  // namespace
}  // namespace polka
