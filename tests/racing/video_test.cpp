// Race videos without windows: the file of a small recording byte for byte,
// the title checks at "START", the room of the buffer, a whole race recorded
// and replayed step for step, and the readers on damaged videos.

#include "core/testing/Files.h"
#include "RaceFixture.h"
#include "ReplayEnd.h"
#include "core/Mode.h"
#include "racing/RaceCardText.h"
#include "racing/Video.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::GameHarness;
using testing::StreamRnd;

using testing::JoinLines;
using testing::ReadBytes;
using testing::SplitLines;
using testing::WriteBytes;

// The bytes of the test data file name under "racing".
QByteArray Fixture(const char* name) { return testing::TestData("racing", name); }


// The lines joined again with line n replaced.
QByteArray WithLine(QList<QByteArray> lines, int n, const QByteArray& line) {
    // lines comes by value, so the caller's list is left as it was; n must be an index of it.
    lines[n] = line;
    return JoinLines(lines);
}

// The card of the fixture video "video_small.vtr".
RaceCardTexts SmallCard() {
    // Names mix full-width, half-width and digit-only text; blank marks are stored as a single
    // space.
    static const QString names[] = {u"チュウ　ムサシ"_s, u"007"_s, u"ハヤテ"_s, u"ミケ"_s,
                                    u"Ｍｉｋｅ"_s,       u"タマ"_s, u"ポチ"_s,   u"ソラ"_s};
    static const QString marks[] = {u"◎"_s, u"○"_s, u"▲"_s, u"△"_s, u" "_s, u" "_s, u" "_s, u"×"_s};
    RaceCardTexts card;
    card.title = u"＜プライベートレース＞　中距離／長直線戦"_s;
    // Styles repeat with g % 5, and gate g's five marks rotate through the eight, so gate 0 gets
    // the first five and gate 1 starts at the second.
    for (int g = 0; g < kRunners; ++g) {
        card.names[g] = names[g];
        card.styles[g] = StyleText(g % 5);
        for (int j = 0; j < 5; ++j) card.marks[5 * g + j] = marks[(g + j) % 8];
    }
    return card;
}

// One runner's drawn state in a step; the defaulted == lets recorded and replayed steps be
// compared whole.
struct RunnerFrame {
    int x, y, dir, frame, act;
    bool operator==(const RunnerFrame&) const = default;
};
using Frame = std::array<RunnerFrame, kRunners>;

// Copies the five drawn fields of every runner.
Frame Snapshot(const Game& game) {
    Frame f;
    for (int i = 0; i < kRunners; ++i) {
        const Runner& r = game.racing.field.runners[i];
        f[i] = {r.intRUNX, r.intRUNY, r.bytRUNDIR, r.bytRUNFRAME, r.bytRUNACT};
    }
    return f;
}

// The frames of the small video, as the fixture holds them.
void PutSmallFrame(Game& game, int step) {
    for (int i = 0; i < kRunners; ++i) {
        Runner& r = game.racing.field.runners[i];
        r.intRUNX = static_cast<std::int16_t>(920 + 32 * i);
        r.intRUNY = static_cast<std::int16_t>((step == 0 ? 797 : 790) - 32 * i);
        r.bytRUNDIR = kHeadUp;
        r.bytRUNFRAME = static_cast<std::uint8_t>(step == 0 ? i % 2 : 1 - i % 2);
        r.bytRUNACT = step == 0 ? kActNormal : i == 3 ? kActQuirk : i == 5 ? kActSpurt : kActNormal;
    }
}

// A recording race: what each step draws is kept, and its frame goes into the buffer.
struct RecordHooks final : RaceHooks {
    // Every drawn step is kept for the comparison with its replay.
    void DrawFrame(Game& game) override { frames.push_back(Snapshot(game)); }
    // Hands each step to the game's recorder, as a recorded race does.
    void RecordFrame(Game& game) override { RecordVideoFrame(game); }
    void EndRace(Game&) override { ended = true; }
    std::vector<Frame> frames;
    bool ended = false;
};

// A replay: the step's fields come from the open video; what a step draws is kept.
struct ReplayHooks final : testing::ReplayEnd {
    // Marker and frame reads go to the video readers, so the replay's positions come from the
    // file.
    void DrawFrame(Game& game) override { frames.push_back(Snapshot(game)); }
    int ReadReplayMarker(Game& game) override { return NextReplayMarker(game); }
    bool ReadReplayFrame(Game& game, int c) override {
        // A failed read is noted so RunReplay stops at that step.
        if (NextReplayFrame(game, c)) return true;
        failed = true;
        return false;
    }
    std::vector<Frame> frames;
};

// Runs a set-up replay to its end or its failure; the steps run.
int RunReplay(Game& game, ReplayHooks& hooks, int cap = 5000) {
    game.racing.hooks = &hooks;
    int steps = 0;
    while (!hooks.ended && !hooks.failed && steps++ < cap) RunRaceStep(game);
    game.racing.hooks = nullptr;
    return steps;
}

// ---- The file ----

TEST(VideoFile, ASmallRecordingIsWrittenByteForByte) {
    // Middle distance, long straight and quirks g % 5 go into the header the fixture holds.
    GameHarness h;
    Game& game = *h.game;
    game.core.bytMODE = kModePrivateRace;
    game.race.bytDISTANCE = kDistMiddle;
    game.race.bytSTRAIGHT = kStraightLong;
    for (int g = 0; g < kRunners; ++g) game.racing.field.runners[g].bytRUNQUIRK = static_cast<std::uint8_t>(g % 5);

    QString title = u"プライベートレース"_s;
    // Arming appends ".vtr" to the title, turns on recording and sets the line index past the nine
    // header lines, without touching the disk.
    ASSERT_TRUE(ArmRecording(game, SmallCard(), title));
    EXPECT_EQ(title, u"プライベートレース.vtr"_s);
    EXPECT_EQ(game.race.bytVTRREC, 1);
    EXPECT_EQ(game.racing.video.intVTRLINE, 9);
    EXPECT_TRUE(QDir(h.Path("Vtr")).isEmpty()) << "nothing is on disk before the race ends";

    // Two steps, each recorded as one line.
    for (int step = 0; step < 2; ++step) {
        PutSmallFrame(game, step);
        RecordVideoFrame(game);
    }
    game.racing.field.bytORDER = {7, 6, 5, 4, 3, 2, 1, 0};
    // Writes nine header lines, two step lines, the end marker and the result line, thirteen in
    // all, and only now creates the file.
    EXPECT_TRUE(WriteVideo(game, u"0.02"_s, u"0.00"_s, title));
    EXPECT_EQ(game.racing.video.intVTRLINE, 12) << "the index of the last line";
    EXPECT_EQ(ReadBytes(h.Path(u"Vtr/プライベートレース.vtr"_s)), Fixture("video_small.vtr"));
    EXPECT_TRUE(h.messages.texts.isEmpty());
}

TEST(VideoFile, TheSmallVideoReadsBackAsRecorded) {
    GameHarness h;
    Game& game = *h.game;
    const QString path = h.Path("Vtr/small.vtr");
    // The fixture is copied into the harness's Vtr folder to be read.
    WriteBytes(path, Fixture("video_small.vtr"));

    // The preview shows the title and the eight names, each numbered by gate, joined with CR LF.
    EXPECT_EQ(PreviewVideoText(path),
              u"＜プライベートレース＞　中距離／長直線戦\r\n1：チュウ　ムサシ\r\n2：007\r\n3：ハヤテ\r\n"
              u"4：ミケ\r\n5：Ｍｉｋｅ\r\n6：タマ\r\n7：ポチ\r\n8：ソラ"_s);

    const auto card = OpenReplay(game, path);
    ASSERT_TRUE(card);
    RaceCardTexts expected = SmallCard();
    // A mark stored as a single blank reads back empty; every other text as stored.
    for (QString& mark : expected.marks)
        if (mark == u" "_s) mark.clear();
    EXPECT_EQ(card->title, expected.title);
    EXPECT_EQ(card->names, expected.names);
    EXPECT_EQ(card->styles, expected.styles);
    EXPECT_EQ(card->marks, expected.marks);
    // Opening also sets distance, straight and each runner's quirk from the header.
    EXPECT_EQ(game.race.bytDISTANCE, kDistMiddle);
    EXPECT_EQ(game.race.bytSTRAIGHT, kStraightLong);
    for (int g = 0; g < kRunners; ++g) EXPECT_EQ(game.racing.field.runners[g].bytRUNQUIRK, g % 5);

    GameHarness want;
    // Each step opens with marker 0, then one read per runner of that step's line; -1 marks the
    // end of the steps, and the result line follows it.
    for (int step = 0; step < 2; ++step) {
        EXPECT_EQ(ReadVideoMarker(game), 0);
        for (int c = 0; c < kRunners; ++c) ASSERT_TRUE(ReadVideoFrame(game, c));
        PutSmallFrame(*want.game, step);
        EXPECT_EQ(Snapshot(game), Snapshot(*want.game)) << "step " << step + 1;
    }
    EXPECT_EQ(ReadVideoMarker(game), -1);
    const auto result = ReadVideoResult(game);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->time, u"0.02"_s);
    EXPECT_EQ(result->agari, u"0.00"_s);
    EXPECT_EQ(result->order, (std::array<std::uint8_t, 8>{7, 6, 5, 4, 3, 2, 1, 0}));

    // Ending the mode closes the file the replay kept open.
    EXPECT_TRUE(game.racing.replay.IsOpen());
    EndMode(game);
    EXPECT_FALSE(game.racing.replay.IsOpen());
}

TEST(VideoFile, TimesAndNamesAreShownExactlyAsStored) {
    GameHarness h;
    Game& game = *h.game;
    auto lines = SplitLines(Fixture("video_small.vtr"));
    // The result line with times 1.10 and 2.00 and the eight places.
    lines.last() = "1.10,2.00, 0, 1, 2, 3, 4, 5, 6, 7";
    // Gate 2's line holds name, style, five marks and quirk; the expectations show the name
    // keeping its leading zeros, marks of only blanks reading empty, the half-width mark reading
    // as U+FF64, and the quirk taking leading blanks.
    lines[2] = "0070, x,  ,, ,\xA4,  ,  3";  // leading zeros, blanks, a half-width katakana mark
    // Quotes stay in name and style as stored.
    lines[3] = "\"Q,\"x\",a,b,c,d,e, 2";       // nothing is quoted
    const QString path = h.Path("Vtr/exact.vtr");
    WriteBytes(path, JoinLines(lines));
    const auto card = OpenReplay(game, path);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->names[1], u"0070"_s);
    EXPECT_EQ(card->styles[1], u"x"_s);
    EXPECT_EQ((std::array<QString, 5>{card->marks[5], card->marks[6], card->marks[7], card->marks[8], card->marks[9]}),
              (std::array<QString, 5>{u""_s, u""_s, u""_s, u"\uFF64"_s, u""_s}));
    EXPECT_EQ(game.racing.field.runners[1].bytRUNQUIRK, 3);
    EXPECT_EQ(card->names[2], u"\"Q"_s);
    EXPECT_EQ(card->styles[2], u"\"x\""_s);
    // The step lines are read through, so the changed result line is what ReadVideoResult parses.
    for (int step = 0; step < 2; ++step) {
        ASSERT_EQ(ReadVideoMarker(game), 0);
        for (int c = 0; c < kRunners; ++c) ASSERT_TRUE(ReadVideoFrame(game, c));
    }
    ASSERT_EQ(ReadVideoMarker(game), -1);
    const auto result = ReadVideoResult(game);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->time, u"1.10"_s);
    EXPECT_EQ(result->agari, u"2.00"_s);
}

// ---- Recording at "START" ----

TEST(VideoTitle, GetsItsEndingAndMustNameAPlainFileInVtr) {
    // shown is the title after arming, with ".vtr" appended even when arming fails; only a
    // lower-case ending counts, so "a.VTR" gets another. An empty title has its own message; a
    // path separator, ".", a control character, a character like the emoji or the yen sign, or too
    // long a name gives the other.
    struct Case {
        QString typed;
        QString shown;  // the title box afterwards
        const char16_t* message;  // nullptr: armed
    } cases[] = {
        {u"プライベートレース"_s, u"プライベートレース.vtr"_s, nullptr},
        {u"a.vtr"_s, u"a.vtr"_s, nullptr},
        {u"a.VTR"_s, u"a.VTR.vtr"_s, nullptr},
        {u"フレッシュCS_ムサシ"_s, u"フレッシュCS_ムサシ.vtr"_s, nullptr},
        {u"ポチ〜−"_s, u"ポチ～－.vtr"_s, nullptr},  // an input method's characters, as CP932 holds them
        {QString(83, u'あ'), QString(83, u'あ') + u".vtr"_s, nullptr},  // 253 bytes, as long as a folder takes
        {u""_s, u""_s, u"ビデオタイトルを入力しないと録画できません"},
        {u"../Promo.Dat"_s, u"../Promo.Dat.vtr"_s, u"入力されたビデオタイトルでは録画できません"},
        {u"a/b"_s, u"a/b.vtr"_s, u"入力されたビデオタイトルでは録画できません"},
        {u"a\\b"_s, u"a\\b.vtr"_s, u"入力されたビデオタイトルでは録画できません"},
        {u"."_s, u"..vtr"_s, u"入力されたビデオタイトルでは録画できません"},
        {u"a\tb"_s, u"a\tb.vtr"_s, u"入力されたビデオタイトルでは録画できません"},
        {u"😀"_s, u"😀.vtr"_s, u"入力されたビデオタイトルでは録画できません"},
        {u"¥"_s, u"¥.vtr"_s, u"入力されたビデオタイトルでは録画できません"},
        {QString(260, u'a'), QString(260, u'a') + u".vtr"_s, u"入力されたビデオタイトルでは録画できません"},
    };
    for (const Case& c : cases) {
        // A fresh harness per case, so each check starts with an empty Vtr folder and no messages.
        GameHarness h;
        Game& game = *h.game;
        QString title = c.typed;
        // ArmRecording writes the shown title back into title.
        const bool armed = ArmRecording(game, SmallCard(), title);
        const std::string what = c.typed.toStdString();
        EXPECT_EQ(armed, c.message == nullptr) << what;
        EXPECT_EQ(title, c.shown) << what;
        EXPECT_EQ(game.race.bytVTRREC, armed ? 1 : 0) << what;
        EXPECT_EQ(h.messages.texts, c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList{}) << what;
        // The test creates nothing: neither in "Vtr" nor anywhere else.
        EXPECT_TRUE(QDir(h.Path("Vtr")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << what;
        // Private and Vtr are the only entries the harness root may hold.
        EXPECT_EQ(QDir(h.Path("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"Private", "Vtr"}))
            << what;
    }
}

TEST(VideoTitle, AnOlderVideoStaysUntilTheRaceEndsAndOtherThingsAreRefused) {
    GameHarness h;
    Game& game = *h.game;
    // Arming over an older video leaves its bytes alone; WriteVideo then replaces it with eleven
    // lines, the header, end marker and result of a race with no recorded steps.
    WriteBytes(h.Path("Vtr/old.vtr"), "older video\r\n");
    QString title = u"old"_s;
    ASSERT_TRUE(ArmRecording(game, SmallCard(), title));
    EXPECT_EQ(ReadBytes(h.Path("Vtr/old.vtr")), "older video\r\n");
    EXPECT_EQ(QDir(h.Path("Vtr")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.vtr"});
    ASSERT_TRUE(WriteVideo(game, u"0.00"_s, u"0.00"_s, title));
    EXPECT_EQ(SplitLines(ReadBytes(h.Path("Vtr/old.vtr"))).size(), 11);

    // A folder, a link that would lead the video elsewhere, or an older video
    // the player made read-only (which the race end would not replace, as
    // root either) is no title.
    QDir(h.Path("Vtr")).mkdir("dir.vtr");
    // The link's target does not exist, and refusing must not create it.
    ASSERT_TRUE(QFile::link(h.Path("Promo.Dat"), h.Path("Vtr/link.vtr")));
    WriteBytes(h.Path("Vtr/kept.vtr"), "kept video\r\n");
    ASSERT_TRUE(QFile::setPermissions(h.Path("Vtr/kept.vtr"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    for (const QString& refused : {u"dir"_s, u"link"_s, u"kept"_s}) {
        // Each refusal gives the non-empty refusal message once.
        h.messages.texts.clear();
        title = refused;
        EXPECT_FALSE(ArmRecording(game, SmallCard(), title)) << refused.toStdString();
        EXPECT_EQ(h.messages.texts, QStringList{u"入力されたビデオタイトルでは録画できません"_s});
    }
    EXPECT_FALSE(QFile::exists(h.Path("Promo.Dat")));
    EXPECT_EQ(ReadBytes(h.Path("Vtr/kept.vtr")), "kept video\r\n");
    // The refusals removed, replaced and added nothing.
    EXPECT_EQ(QDir(h.Path("Vtr")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"dir.vtr", "kept.vtr", "link.vtr", "old.vtr"}));

    // With no "Vtr" folder nothing can be recorded.
    QDir(h.Path("Vtr")).removeRecursively();
    title = u"new"_s;
    EXPECT_FALSE(ArmRecording(game, SmallCard(), title));
}

// An older file whose name differs only in case counts as the same video: the write replaces it
// under its older spelling, leaving one file with new content.
TEST(VideoTitle, ATitleInOtherCapitalsReplacesTheOlderVideo) {
    GameHarness h;
    WriteBytes(h.Path("Vtr/Race.vtr"), "older\r\n");
    QString title = u"RACE.vtr"_s;
    ASSERT_TRUE(ArmRecording(*h.game, SmallCard(), title));
    ASSERT_TRUE(WriteVideo(*h.game, u"0.00"_s, u"0.00"_s, title));
    EXPECT_EQ(QDir(h.Path("Vtr")).entryList(QDir::Files), QStringList{"Race.vtr"});
    EXPECT_NE(ReadBytes(h.Path("Vtr/Race.vtr")), "older\r\n");
}

// The buffer keeps 989 steps: after 1200 recordings the next line index stops at 9 + 989 = 998,
// and the file holds 1000 lines, the last step line (index 997) marked as step 989, then the end
// marker and the result.
TEST(VideoRecording, KeepsTheFirst989StepsOfALongerRace) {
    GameHarness h;
    Game& game = *h.game;
    QString title = u"long"_s;
    ASSERT_TRUE(ArmRecording(game, SmallCard(), title));
    for (int step = 1; step <= 1200; ++step) {
        game.racing.field.runners[0].intRUNX = static_cast<std::int16_t>(step);
        RecordVideoFrame(game);
    }
    EXPECT_EQ(game.racing.video.intVTRLINE, 998);
    ASSERT_TRUE(WriteVideo(game, u"20.00"_s, u"1.00"_s, title));
    const auto lines = SplitLines(ReadBytes(h.Path("Vtr/long.vtr")));
    ASSERT_EQ(lines.size(), 1000);
    EXPECT_TRUE(lines[997].startsWith("0, 989,")) << lines[997].toStdString();
    EXPECT_EQ(lines[998], "-1");
    EXPECT_TRUE(lines[999].startsWith("20.00,1.00,"));
}

// With the folder gone the write fails, reports with its message, and does not create the folder
// again.
TEST(VideoRecording, AFileThatCannotBeWrittenIsReportedNotClaimed) {
    GameHarness h;
    Game& game = *h.game;
    QString title = u"gone"_s;
    ASSERT_TRUE(ArmRecording(game, SmallCard(), title));
    RecordVideoFrame(game);
    QDir(h.Path("Vtr")).removeRecursively();  // the folder went during the race
    EXPECT_FALSE(WriteVideo(game, u"0.01"_s, u"0.00"_s, title));
    EXPECT_EQ(h.messages.texts, QStringList{u"ビデオを保存できませんでした"_s});
    EXPECT_FALSE(QFile::exists(h.Path("Vtr")));
}

// While the four-byte size limit holds the write fails, the older video keeps its bytes, and no
// partial or hidden file remains beside it.
TEST(VideoRecording, AWriteCutShortKeepsTheOlderVideoAndSaysSo) {
    GameHarness h;
    Game& game = *h.game;
    WriteBytes(h.Path("Vtr/old.vtr"), "older video\r\n");
    QString title = u"old"_s;
    ASSERT_TRUE(ArmRecording(game, SmallCard(), title));
    RecordVideoFrame(game);
    {
        testing::FileSizeLimit limit(4);
        EXPECT_FALSE(WriteVideo(game, u"0.01"_s, u"0.00"_s, title));
    }
    EXPECT_EQ(h.messages.texts, QStringList{u"ビデオを保存できませんでした"_s});
    EXPECT_EQ(ReadBytes(h.Path("Vtr/old.vtr")), "older video\r\n");
    EXPECT_EQ(QDir(h.Path("Vtr")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.vtr"});
}

// A link put at the title's file after arming is replaced by the video itself; its target outside
// keeps its bytes, and the file holds twelve lines: header, one step, end marker and result.
TEST(VideoRecording, ALinkPutAtTheTitleDuringTheRaceIsReplacedNotWrittenThrough) {
    QTemporaryDir outside;
    const QString target = outside.path() + "/precious.txt";
    WriteBytes(target, "not a video\r\n");
    GameHarness h;
    Game& game = *h.game;
    QString title = u"race"_s;
    ASSERT_TRUE(ArmRecording(game, SmallCard(), title));
    RecordVideoFrame(game);
    ASSERT_TRUE(QFile::link(target, h.Path("Vtr/race.vtr")));
    EXPECT_TRUE(WriteVideo(game, u"0.01"_s, u"0.00"_s, title));
    EXPECT_EQ(ReadBytes(target), "not a video\r\n");
    EXPECT_FALSE(QFileInfo(h.Path("Vtr/race.vtr")).isSymLink());
    EXPECT_EQ(SplitLines(ReadBytes(h.Path("Vtr/race.vtr"))).size(), 12);
    EXPECT_TRUE(h.messages.texts.isEmpty());
}

// ---- A whole race ----

// Records a race of a table on a stream with the header the card would show,
// writes it, and replays the file: the replay draws what the live race drew
// step for step (positions, headings, walking frames and actions), reaches
// the same placing and times, and its board reads the recorded result. A
// name holding commas comes back whole.
TEST(VideoRace, AReplayRunsTheRecordedRaceStepForStep) {
    struct Case {
        std::uint64_t seed;
        testing::FillField fill;
        int distance, straight;
        QString firstName;  // empty: the table's
    } cases[] = {
        {3, FillFieldB, kDistMiddle, kStraightLong, {}},
        {11, FillFieldSS, kDistShort, kStraightShort, {}},
        {29, FillFieldD, kDistLong, kStraightLong, {}},
        {5, FillFieldA, kDistMiddle, kStraightLong, u"ム,サシ"_s},
        {7, FillFieldC, kDistShort, kStraightLong, u"a, ,b,,"_s},
    };
    for (const Case& c : cases) {
        // The card and the default title are taken after the first name is set, so both carry it.
        testing::StreamRace live(c.seed, c.fill, c.distance, c.straight);
        Game& game = *live.game;
        game.core.bytMODE = kModePrivateRace;
        game.race.strRACENAME = u"プライベートレース"_s;
        if (!c.firstName.isEmpty()) game.racing.field.runners[0].strRUNNAME = c.firstName;
        const RaceCardTexts card = CardTextsOf(game);
        QString title = DefaultVideoTitle(game);
        ASSERT_TRUE(ArmRecording(game, card, title));
        RecordHooks recorder;
        game.racing.hooks = &recorder;
        while (!recorder.ended) RunRaceStep(game);
        game.racing.hooks = nullptr;
        // A copy of the field, kept before writing, for comparing the replay's placing and times.
        const RaceField f = game.racing.field;
        ASSERT_TRUE(WriteVideo(game, RaceTimeText(f.intTIME), RaceTimeText(f.intAGARI), title));
        const int steps = static_cast<int>(recorder.frames.size());
        const QString path = live.Path(u"Vtr/プライベートレース.vtr"_s);
        const auto lines = SplitLines(ReadBytes(path));
        // Nine header lines, one per step, the end marker and the result: steps + 11.
        ASSERT_EQ(lines.size(), steps + 11) << "seed " << c.seed;

        GameHarness h;
        Game& replay = *h.game;
        // The replay draws from another seed, so its steps can match the live race only by reading
        // them from the file.
        StreamRnd stream(c.seed + 1000);
        replay.dev.rnd = &stream;
        replay.core.bytMODE = kModeVideoReplay;
        const auto shown = OpenReplay(replay, path);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->names, card.names);
        EXPECT_EQ(shown->title, card.title);
        EXPECT_EQ(shown->styles, card.styles);
        PrepareRace(replay);
        ReplayHooks hooks;
        const int run = RunReplay(replay, hooks);
        ASSERT_FALSE(hooks.failed) << "seed " << c.seed;
        EXPECT_EQ(run, steps + 1) << "one step more reads the end marker";
        ASSERT_EQ(hooks.frames.size(), recorder.frames.size());
        for (int s = 0; s < steps; ++s) {
            for (int i = 0; i < kRunners; ++i)
                ASSERT_EQ(hooks.frames[s][i], recorder.frames[s][i])
                    << "seed " << c.seed << " step " << s + 1 << " runner " << i;
        }
        // The replay's own field must reach the live race's placing and times.
        EXPECT_EQ(replay.racing.field.bytORDER, f.bytORDER);
        EXPECT_EQ(replay.racing.field.intTIME, f.intTIME);
        EXPECT_EQ(replay.racing.field.intAGARI, f.intAGARI);
        // hooks.result holds the board's reading of the result line.
        ASSERT_TRUE(hooks.result);
        EXPECT_EQ(hooks.result->order, f.bytORDER);
        EXPECT_EQ(hooks.result->time, RaceTimeText(f.intTIME));
        EXPECT_EQ(hooks.result->agari, RaceTimeText(f.intAGARI));
        EXPECT_TRUE(h.messages.texts.isEmpty());
    }
}

// ---- Damaged videos ----

TEST(VideoDamage, ThePreviewNeedsTheHeadersFieldsOnly) {
    const QList<QByteArray> good = SplitLines(Fixture("video_small.vtr"));
    // 67 = 3 fields on the title line + 8 gate lines × 8 fields.
    const auto header = [&](int fieldsCut) {
        // The header's 67 fields with the last ones cut away.
        QByteArray all = JoinLines(good.mid(0, 9));
        // Each cut drops the text from the last comma on, one field.
        for (int k = 0; k < fieldsCut; ++k) all.truncate(all.lastIndexOf(','));
        return all;
    };
    // The cases bear out that the preview counts fields across line breaks and parses no numbers,
    // but refuses an empty file, a short header, a line that is not CP932 and a binary file.
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes;
        bool shown;
    } cases[] = {
        {"no file", std::nullopt, true /* unused */},
        {"empty file", QByteArray(), false},
        {"header one field short", header(1), false},
        {"header only", JoinLines(good.mid(0, 9)), true},
        {"frame lines cut short", JoinLines(good.mid(0, 10)) + "0, 1, 2", true},
        {"distance no number", JoinLines(QList<QByteArray>{"t,x,y"} + good.mid(1)), true},
        {"all on one line", good.mid(0, 9).join(','), true},
        {"a line not CP932", JoinLines(good.mid(0, 4)) + "\x81\r\n" + JoinLines(good.mid(5)), false},
        {"a binary file", QByteArray(5000, '\0'), false},
    };
    for (const Case& c : cases) {
        GameHarness h;
        const QString path = h.Path("Vtr/x.vtr");
        if (c.bytes) WriteBytes(path, *c.bytes);
        // With no file the case's shown flag is never reached, since c.bytes is empty.
        EXPECT_EQ(PreviewVideoText(path).has_value(), c.bytes && c.shown) << c.what;
    }
}

TEST(VideoDamage, ANamedPipeOrALinkToOneIsNoVideoAndNeverHangs) {
    GameHarness h;
    Game& game = *h.game;
    const QString pipe = h.Path("Vtr/pipe.vtr");
    // The pipe has no writer, so a reader that opened it blocking would wait.
    testing::MakeFifo(pipe);
    ASSERT_TRUE(QFile::link(pipe, h.Path("Vtr/link.vtr")));
    for (const QString& path : {pipe, h.Path("Vtr/link.vtr")}) {
        // Both calls must return without waiting on the pipe, named directly or through the link,
        // and both must refuse it.
        EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(pipe, [&] {
            EXPECT_FALSE(PreviewVideoText(path));
            EXPECT_FALSE(OpenReplay(game, path));
        })) << path.toStdString();
    }
}

TEST(VideoDamage, ABadHeaderEndsTheModeAtSetUp) {
    const QList<QByteArray> good = SplitLines(Fixture("video_small.vtr"));
    const auto withLine = [&](int n, const QByteArray& line) { return WithLine(good, n, line); };
    // The cases refuse a distance or straight that is not a whole number from 0 to 255, a quirk
    // beyond a byte, a missing quirk field, or a header five lines long; each must leave no file
    // open.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"distance no number", withLine(0, "t,x, 1")},
        {"distance 256", withLine(0, "t, 256, 1")},
        {"straight negative", withLine(0, "t, 1,-1")},
        {"straight 1.5", withLine(0, "t, 1, 1.5")},
        {"quirk 300", withLine(3, "a,b,c,d,e,f,g, 300")},
        {"quirk missing", JoinLines(good.mid(0, 8)) + "a,b,c,d,e,f,g"},
        {"header cut short", JoinLines(good.mid(0, 5))},
    };
    for (const Case& c : cases) {
        GameHarness h;
        Game& game = *h.game;
        // Each case starts in the video replay mode.
        EnterModeMenus(game, ModeEntry::VideoReplay);
        const QString path = h.Path("Vtr/x.vtr");
        WriteBytes(path, c.bytes);
        EXPECT_FALSE(OpenReplay(game, path)) << c.what;
        EXPECT_FALSE(game.racing.replay.IsOpen()) << c.what;
    }
    GameHarness h;
    // A missing file is refused too.
    EXPECT_FALSE(OpenReplay(*h.game, h.Path("Vtr/none.vtr")));
    // The answer to every unreadable video.
    EnterModeMenus(*h.game, ModeEntry::VideoReplay);
    // FailReplay shows one stop message under the error title, returns the mode to idle and
    // unloads the frame once.
    FailReplay(*h.game);
    EXPECT_EQ(h.messages.stops, QStringList{u"このファイルは読み込めません"_s});
    EXPECT_EQ(h.messages.titles, QStringList{u"エラー"_s});
    EXPECT_EQ(h.game->core.bytMODE, kModeIdle);
    EXPECT_EQ(h.frame.unloads, 1);
}

// A race of table A recorded through the game's own writer, with gate 1
// named as given (empty: the rival's name), as the file's lines.
QList<QByteArray> RecordedLines(const QString& firstName) {
    // Seed 5, table A, short distance and straight; the title "rec" names the file read back.
    testing::StreamRace live(5, FillFieldA, kDistShort, kStraightShort);
    Game& game = *live.game;
    game.core.bytMODE = kModePrivateRace;
    game.race.strRACENAME = u"プライベートレース"_s;
    if (!firstName.isEmpty()) game.racing.field.runners[0].strRUNNAME = firstName;
    QString title = u"rec"_s;
    EXPECT_TRUE(ArmRecording(game, CardTextsOf(game), title));
    RecordHooks recorder;
    game.racing.hooks = &recorder;
    while (!recorder.ended) RunRaceStep(game);
    game.racing.hooks = nullptr;
    const RaceField& f = game.racing.field;
    EXPECT_TRUE(WriteVideo(game, RaceTimeText(f.intTIME), RaceTimeText(f.intAGARI), title));
    return SplitLines(ReadBytes(live.Path("Vtr/rec.vtr")));
}

// Field n of a line counted from its end (1: the last) set to text.
void SetFieldFromEnd(QByteArray& line, int n, const QByteArray& text) {
    // Splitting at every comma makes n count fields after the name's own commas; with a gate line
    // of name, style, five marks and quirk, n = 7 is the style and n = 2 the last mark.
    QList<QByteArray> fields = line.split(',');
    fields[fields.size() - n] = text;
    line = fields.join(',');
}

// A name takes the commas of its line only in a line the card could have
// written: a name no longer than a runner's, then a style, five marks and a
// quirk as the card writes them. Anything else is refused at set-up, so a
// header a line short or with lines run together never shows frame numbers
// or another gate as a name.
TEST(VideoDamage, ANameHoldsCommasOnlyInAGateLineTheCardCouldWrite) {
    using Damage = void (*)(QList<QByteArray>&);
    // The cases bear out the rule above: a ten-character name with commas reads, an
    // eleven-character one does not; a header with a line missing, or run into the first step line
    // or the next gate line with or without a comma, is refused, and so is a style or mark the
    // card never writes.
    struct Case {
        const char* what;
        QString firstName;  // empty: the rival's
        Damage damage;
        bool read;
    } cases[] = {
        {"as recorded", {}, nullptr, true},
        {"a name with commas", u"ム,サシ"_s, nullptr, true},
        {"ten characters with commas", u",ム,サ,シ, ,,"_s, nullptr, true},
        {"eleven characters with commas", u"ム,サ,シ,ム,サ,シ"_s, nullptr, false},
        {"header cut a line short", {}, [](QList<QByteArray>& l) { l.removeAt(8); }, false},
        {"last gate line run into the first frame",
         {},
         [](QList<QByteArray>& l) {
             // The last gate line swallows the first step line, leaving the header a line short.
             l[8] += ',' + l[9];
             l.removeAt(9);
         },
         false},
        {"two gate lines run together",
         {},
         [](QList<QByteArray>& l) {
             // Joined without a comma, the third gate line's quirk runs into the fourth's name.
             l[3] += l[4];
             l.removeAt(4);
         },
         false},
        {"two gate lines run together at a comma",
         {},
         [](QList<QByteArray>& l) {
             // Joined at a comma, the line has 16 fields and the header is a line short.
             l[3] += ',' + l[4];
             l.removeAt(4);
         },
         false},
        {"a style the card never shows after commas", u"ム,サシ"_s,
         [](QList<QByteArray>& l) { SetFieldFromEnd(l[1], 7, "x"); }, false},
        {"a mark the card never shows after commas", u"ム,サシ"_s,
         [](QList<QByteArray>& l) { SetFieldFromEnd(l[1], 2, " 0"); }, false},
    };
    for (const Case& c : cases) {
        QList<QByteArray> lines = RecordedLines(c.firstName);
        if (c.damage) c.damage(lines);
        GameHarness h;
        Game& game = *h.game;
        // A stream of its own for the replay's draws.
        StreamRnd stream(1);
        game.dev.rnd = &stream;
        EnterModeMenus(game, ModeEntry::VideoReplay);
        const QString path = h.Path("Vtr/x.vtr");
        WriteBytes(path, JoinLines(lines));
        const auto card = OpenReplay(game, path);
        EXPECT_EQ(card.has_value(), c.read) << c.what;
        EXPECT_EQ(game.racing.replay.IsOpen(), c.read) << c.what;
        // A refused video has nothing to replay.
        if (!card || !c.read) continue;
        if (!c.firstName.isEmpty()) {
            EXPECT_EQ(card->names.front(), c.firstName) << c.what;
        }
        PrepareRace(game);
        ReplayHooks hooks;
        // A video that opened must also replay to its result without failure.
        RunReplay(game, hooks);
        EXPECT_FALSE(hooks.failed) << c.what;
        EXPECT_TRUE(hooks.result) << c.what;
    }
}

// A broken frame or result ends the replay in order: the message, the mode
// ended, the file closed, and no field of the runners taken from the break.
TEST(VideoDamage, ABrokenFrameOrResultEndsTheReplay) {
    const QList<QByteArray> good = SplitLines(Fixture("video_small.vtr"));
    const auto withLine = [&](int n, const QByteArray& line) { return WithLine(good, n, line); };
    // boardReached is true only for damage after the end marker: the replay reaches its end, then
    // fails on the result line.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool boardReached;
    } cases[] = {
        {"cut after the first frame", JoinLines(good.mid(0, 10)), false},
        {"frame field no number", withLine(10, QByteArray(good[10]).replace(" 952", " x")), false},
        {"X beyond 16 bits", withLine(9, QByteArray(good[9]).replace(" 920", " 40000")), false},
        {"action 256", withLine(9, good[9].left(good[9].size() - 1) + "256"), false},
        {"frame line short", withLine(9, "0, 1, 2, 3"), false},
        {"marker no number", withLine(11, "end"), false},
        {"no end marker", JoinLines(good.mid(0, 11)), false},
        {"result runner 8", withLine(12, "0.02,0.00, 8, 6, 5, 4, 3, 2, 1, 0"), true},
        {"result cut short", withLine(12, "0.02,0.00, 7, 6"), true},
    };
    for (const Case& c : cases) {
        GameHarness h;
        Game& game = *h.game;
        EnterModeMenus(game, ModeEntry::VideoReplay);
        // Two draws for each of the eight runners.
        for (int k = 0; k < 2 * kRunners; ++k) h.rnd.Push(0.0);  // the runner reset
        const QString path = h.Path("Vtr/x.vtr");
        WriteBytes(path, c.bytes);
        ASSERT_TRUE(OpenReplay(game, path)) << c.what;
        PrepareRace(game);
        ReplayHooks hooks;
        RunReplay(game, hooks);
        // Every case must fail with one stop message, the mode returned to idle and the file
        // closed.
        EXPECT_TRUE(hooks.failed) << c.what;
        EXPECT_EQ(hooks.ended, c.boardReached) << c.what;
        EXPECT_EQ(h.messages.stops, QStringList{u"このファイルは読み込めません"_s}) << c.what;
        EXPECT_EQ(game.core.bytMODE, kModeIdle) << c.what;
        EXPECT_FALSE(game.racing.replay.IsOpen()) << c.what;
        // 40000 does not fit 16 bits and would read as 40000 - 65536; no runner may have taken it
        // from the broken line.
        for (const Runner& r : game.racing.field.runners) EXPECT_NE(r.intRUNX, 40000 - 65536) << c.what;
    }
}

}  // namespace
}  // namespace polka
