/*
 * Tests the three save formats: the training save Promo.Dat, the home-bred dam file Firm.Dat and
 * the private-race entry files under Private. Each test builds a harness with its own program
 * folder and message recorder, writes or damages fixture bytes, then calls the save and load
 * functions. It then checks the bytes on disk, the game record and the messages shown. The damage
 * cases change one letter or a whole line of a fixture so that a check sum, a range check, the
 * number parsing or the CP932 text decoding fails. Later tests cover writes cut short, named
 * pipes, symbolic links and the temporary files that an interrupted write leaves behind.
 */
#include "core/Codec.h"
#include "core/SaveFiles.h"
#include "core/TextFile.h"
#include "core/testing/Fakes.h"
#include "core/testing/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::GameHarness;

// The pedigree text the fixture files were written with; the tests compare it as a whole string.
const QString kKeto = u"007045226000100012003150200031064099120005088"_s;
// The fixture mouse's name; it also becomes the entry file name under Private.
const QString kName = u"チュウ　ムサシ"_s;

using testing::JoinLines;
using testing::ReadBytes;
using testing::WriteBytes;

// Reads a fixture's bytes from the core test-data set.
QByteArray Fixture(const char* name) { return testing::TestData("core", name); }

// The fixture's lines, to be damaged one letter at a time.
QList<QByteArray> FixtureLines(const char* name) { return testing::SplitLines(Fixture(name)); }

// The new foal of the fixture files, named and at the start of its career.
void SetNewFoal(MouseRecord& m) {
    // Starting from a default record leaves every field not set below at its default, and the
    // fixture bytes depend on those defaults.
    m = MouseRecord{};
    m.strNAME = kName;
    m.bytMONTH = 6;
    m.intCONDITION = 50;
    // Three decimals are given here, but speed comes back as 12.34, which the load tests use to
    // show it is kept to two decimals.
    m.dblSPEED = 12.345;
    m.dblACCEL = 8.5;
    m.dblGUTS = 7.25;
    m.dblSTAMINA = 15.3;
    m.dblDEX = 9.99;
    m.bytQUIRK = kQuirkBolts;
    // 13 stays under the cap of 25 that the clamp tests push past.
    m.bytQUIRKRATE = 13;
    m.bytSTYLE = kSenkou;
    m.strKETO = kKeto;
}

// Compares every field a training save carries. The doubles use EXPECT_DOUBLE_EQ, which allows a
// few units in the last place.
void ExpectSameMouse(const MouseRecord& a, const MouseRecord& b) {
    EXPECT_EQ(a.strNAME, b.strNAME);
    EXPECT_EQ(a.bytYEAR, b.bytYEAR);
    EXPECT_EQ(a.bytMONTH, b.bytMONTH);
    EXPECT_EQ(a.bytWEEK, b.bytWEEK);
    EXPECT_EQ(a.bytRANK, b.bytRANK);
    EXPECT_EQ(a.bytRACES, b.bytRACES);
    EXPECT_EQ(a.bytWINS, b.bytWINS);
    EXPECT_EQ(a.bytSSWINS, b.bytSSWINS);
    EXPECT_EQ(a.intCONDITION, b.intCONDITION);
    EXPECT_EQ(a.bytTREND, b.bytTREND);
    EXPECT_EQ(a.strKETO, b.strKETO);
    EXPECT_DOUBLE_EQ(a.dblSPEED, b.dblSPEED);
    EXPECT_DOUBLE_EQ(a.dblACCEL, b.dblACCEL);
    EXPECT_DOUBLE_EQ(a.dblGUTS, b.dblGUTS);
    EXPECT_DOUBLE_EQ(a.dblSTAMINA, b.dblSTAMINA);
    EXPECT_DOUBLE_EQ(a.dblDEX, b.dblDEX);
    EXPECT_EQ(a.bytQUIRK, b.bytQUIRK);
    EXPECT_EQ(a.bytQUIRKRATE, b.bytQUIRKRATE);
    EXPECT_EQ(a.bytSTYLE, b.bytSTYLE);
}

// ---- Training save ----

TEST(PromoFile, IsWrittenByteForByte) {
    GameHarness h;
    SetNewFoal(h.game->mouse);
    ASSERT_TRUE(SavePromoFile(*h.game));
    // A new foal must produce exactly the fixture bytes, so any change to the layout, the encoding
    // or the line ends fails here.
    EXPECT_EQ(ReadBytes(h.Path("Promo.Dat")), Fixture("promo_musashi.dat"));
}

TEST(PromoFile, ContinuingReadsBackTheSavedWeek) {
    GameHarness h;
    Game& game = *h.game;
    MouseRecord late;
    SetNewFoal(late);
    // Every calendar and counter field is moved away from its default, so a field that is not
    // saved or not read back shows up as a mismatch.
    late.bytYEAR = 1;
    late.bytMONTH = 11;
    late.bytWEEK = 3;
    late.bytRANK = kRankS;
    late.bytRACES = 72;
    late.bytWINS = 40;
    late.bytSSWINS = 8;
    late.intCONDITION = 100;
    late.bytTREND = kTrendFalling;
    late.strNAME = u"ABCDEFGHIJ"_s;
    game.mouse = late;
    ASSERT_TRUE(SavePromoFile(game));
    // Clearing the record first proves that the values come from the file and not from memory.
    game.mouse = MouseRecord{};
    EXPECT_TRUE(LoadPromoFile(game));
    late.dblSPEED = 12.34;  // kept to two decimals
    ExpectSameMouse(game.mouse, late);
    // A good load shows no message.
    EXPECT_TRUE(h.messages.texts.isEmpty());
}

TEST(PromoFile, ReadsLfLinesAndAnyNameIntact) {
    GameHarness h;
    Game& game = *h.game;
    // The same save with bare LF line ends must load into the same record.
    WriteBytes(h.Path("Promo.Dat"), Fixture("promo_musashi_lf.dat"));
    ASSERT_TRUE(LoadPromoFile(game));
    MouseRecord expected;
    SetNewFoal(expected);
    expected.dblSPEED = 12.34;
    ExpectSameMouse(game.mouse, expected);

    // Commas, leading blanks and quotes in a name come back as they were.
    for (QString name : {u"a,b"_s, u" x"_s, u"\"q"_s, u"ム　"_s, u"～"_s}) {
        game.mouse.strNAME = name;
        ASSERT_TRUE(SavePromoFile(game));
        game.mouse.strNAME.clear();
        // Each name is saved and loaded on the same game, so the load must refill strNAME after it
        // was cleared.
        EXPECT_TRUE(LoadPromoFile(game));
        EXPECT_EQ(game.mouse.strNAME, name);
    }
}

TEST(PromoFile, AQuirkRateAbove25IsSavedAs25AndContinues) {
    GameHarness h;
    Game& game = *h.game;
    SetNewFoal(game.mouse);
    game.mouse.bytQUIRKRATE = 40;
    ASSERT_TRUE(SavePromoFile(game));
    // The load accepts the clamped 25 as in range, so the career continues.
    EXPECT_TRUE(LoadPromoFile(game));
    EXPECT_EQ(game.mouse.bytQUIRKRATE, 25);
}

TEST(PromoFile, DamagedOrMissingSavesShowTheirMessageAndLeaveNoName) {
    const auto lines = FixtureLines("promo_musashi.dat");
    // Builds a copy of the fixture with one letter replaced, at a line and position both counted
    // from zero.
    const auto with = [&](int line, int at, char letter) {
        auto copy = lines;
        copy[line][at] = letter;
        return JoinLines(copy);
    };
    // Line 2 of the fixture is "AGAAAAAAABYAAACE": the week is letter 3.
    struct Case { const char* what; std::optional<QByteArray> bytes; QString message; } cases[] = {
        {"no file", std::nullopt, kMsgNoPromo},
        {"three lines", JoinLines(lines.mid(0, 3)), kMsgNoPromo},
        {"empty file", QByteArray(), kMsgNoPromo},
        {"week letter changed", with(1, 2, 'B'), kMsgPromoDamaged},
        {"sum letter changed", with(1, 15, 'F'), kMsgPromoDamaged},
        {"ability letter changed", with(2, 0, 'B'), kMsgPromoDamaged},
        {"pedigree letter changed", with(3, 3, 'A'), kMsgPromoDamaged},
        // month 12 (letter M) with a sum that agrees: 56 + 6 = 62 is "AACK"
        {"month out of range", JoinLines({lines[0], "AMAAAAAAABYAAACK", lines[2], lines[3]}),
         kMsgPromoDamaged},
        // year 2, condition 101 and SS wins 26 (a character past "Z"), each with its sum
        {"year out of range", JoinLines({lines[0], "CGAAAAAAABYAAACG", lines[2], lines[3]}),
         kMsgPromoDamaged},
        {"condition out of range", JoinLines({lines[0], "AGAAAAAAADXAAAED", lines[2], lines[3]}),
         kMsgPromoDamaged},
        {"SS wins past their letter", JoinLines({lines[0], "AGAAAAAA[BYAAADE", lines[2], lines[3]}),
         kMsgPromoDamaged},
        // races 256, with its sum, cannot be held at all
        {"races beyond a byte", JoinLines({lines[0], "AGAAJWAAABYAAAMA", lines[2], lines[3]}), kMsgNoPromo},
        {"trend out of range", JoinLines({lines[0], "AGAAAAAAABYCAACG", lines[2], lines[3]}),
         kMsgPromoDamaged},
        {"record cut short", JoinLines({lines[0], "AGAAAA", lines[2], lines[3]}), kMsgNoPromo},
        {"negative week", with(1, 2, '@'), kMsgNoPromo},
        {"length not a number", with(0, 20, 'Z'), kMsgNoPromo},
        {"not CP932", JoinLines({"\xFF\xFF", lines[1], lines[2], lines[3]}), kMsgNoPromo},
    };
    // Two messages split the cases. Files that cannot be parsed at all (missing, short, empty,
    // non-numeric, negative, over a byte or not CP932) give kMsgNoPromo. Files that parse but fail
    // a sum or range check give kMsgPromoDamaged.
    for (const auto& c : cases) {
        GameHarness h;
        if (c.bytes) WriteBytes(h.Path("Promo.Dat"), *c.bytes);
        // A leftover name shows that a failed load clears strNAME rather than keeping the old
        // value.
        h.game->mouse.strNAME = u"old"_s;
        EXPECT_FALSE(LoadPromoFile(*h.game)) << c.what;
        EXPECT_EQ(h.game->mouse.strNAME, "") << c.what;
        EXPECT_EQ(h.messages.texts, QStringList{c.message}) << c.what;
        // Every failure message carries the same window title.
        EXPECT_EQ(h.messages.titles, QStringList{u"ポルカリーナ2"_s}) << c.what;
        // The file stays, so continuing stays on offer and fails again.
        EXPECT_EQ(PromoFileExists(*h.game), c.bytes.has_value()) << c.what;
    }
}

// The counters pick nothing from a table: a save holding more than a career
// gathers continues, and is written back as it was read.
TEST(PromoFile, CountersLoadAsFarAsTheirFieldsHoldThem) {
    const auto lines = FixtureLines("promo_musashi.dat");  // line 2 "AGAAAAAAABYAAACE"
    struct Case { const char* what; QByteArray line; int races, wins, ssWins; } cases[] = {
        {"races 73", "AGAACVAAABYAAAEZ", 73, 0, 0},
        {"wins 73", "AGAAAACVABYAAAEZ", 0, 73, 0},
        {"nine SS wins", "AGAAAAAAJBYAAACN", 0, 0, 9},
        {"the most each holds", "AGAAJVJVZBYAAAWT", 255, 255, 25},
    };
    // Each counter line keeps a matching sum. So the load must accept counts beyond a career's
    // reach, and the save must write the line back unchanged.
    for (const auto& c : cases) {
        GameHarness h;
        Game& game = *h.game;
        const QByteArray bytes = JoinLines({lines[0], c.line, lines[2], lines[3]});
        WriteBytes(h.Path("Promo.Dat"), bytes);
        ASSERT_TRUE(LoadPromoFile(game)) << c.what;
        EXPECT_TRUE(h.messages.texts.isEmpty()) << c.what;
        EXPECT_EQ(game.mouse.strNAME, kName) << c.what;
        EXPECT_EQ(game.mouse.bytRACES, c.races) << c.what;
        EXPECT_EQ(game.mouse.bytWINS, c.wins) << c.what;
        EXPECT_EQ(game.mouse.bytSSWINS, c.ssWins) << c.what;
        ASSERT_TRUE(SavePromoFile(game));
        EXPECT_EQ(ReadBytes(h.Path("Promo.Dat")), bytes) << c.what;
    }
}

TEST(PromoFile, ExistsUntilTheCareerEndDeletesIt) {
    GameHarness h;
    Game& game = *h.game;
    // A fresh folder has no training save.
    EXPECT_FALSE(PromoFileExists(game));
    DeletePromoFile(game);  // a missing file is fine
    SetNewFoal(game.mouse);
    ASSERT_TRUE(SavePromoFile(game));
    EXPECT_TRUE(PromoFileExists(game));
    DeletePromoFile(game);
    EXPECT_FALSE(PromoFileExists(game));
}

TEST(PromoFile, AFailedSaveSaysSoAndKeepsTheLastGoodSave) {
    GameHarness h;
    Game& game = *h.game;
    SetNewFoal(game.mouse);
    ASSERT_TRUE(SavePromoFile(game));
    const QByteArray good = ReadBytes(h.Path("Promo.Dat"));
    game.mouse.strNAME = u"😀"_s;  // no CP932 form
    EXPECT_FALSE(SavePromoFile(game));
    // The failed encode must leave the earlier bytes exactly as they were.
    EXPECT_EQ(ReadBytes(h.Path("Promo.Dat")), good);
    {
        // Inside this block the program folder is read-only, so the write fails even though the
        // name now encodes.
        testing::ReadOnlyFolder readOnly(h.Path(""));
        game.mouse.strNAME = kName;
        game.mouse.bytWEEK = 1;
        EXPECT_FALSE(SavePromoFile(game));
    }
    EXPECT_EQ(ReadBytes(h.Path("Promo.Dat")), good);
    // Each of the two failures so far showed one message, and both show the same text.
    EXPECT_EQ(h.messages.texts, QStringList(2, u"今週のデータを保存できませんでした"_s));
    // A folder that does not exist must also make the save fail; only the return value is checked
    // here.
    game.core.strPATH = h.Path("no-such-folder/");
    EXPECT_FALSE(SavePromoFile(game));
}

// A save that the disk cuts short keeps the earlier file whole and says it failed.
TEST(SaveFiles, AWriteCutShortKeepsTheEarlierFileAndIsReportedAsFailed) {
    // Each case names the file, its save call and the message a failed save shows.
    struct Case {
        const char* file;
        bool (*save)(Game&);
        const char16_t* message;  // nullptr: the caller tells the player
    } cases[] = {
        {"Promo.Dat", SavePromoFile, u"今週のデータを保存できませんでした"},
        {"Firm.Dat", [](Game& g) { return SaveFirmFile(g); }, nullptr},
        {"Private/チュウ　ムサシ.Prv", SavePrivateEntry, u"登録に失敗しました"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GameHarness h;
        Game& game = *h.game;
        SetNewFoal(game.mouse);
        // A home dam is set so that the firm save has a slot to write.
        game.home.strHOMENAME[0] = kName;
        game.home.strHOMEKETO[0] = kKeto;
        // The first save must succeed, to leave an earlier file for the cut-short write to be
        // compared against.
        ASSERT_TRUE(c.save(game));
        const QString path = h.Path(QString::fromUtf8(c.file));
        const QByteArray earlier = ReadBytes(path);
        h.messages.texts.clear();
        // Changing the wins makes the new bytes differ from the earlier file, so a partial write
        // would show up.
        game.mouse.bytWINS = game.home.bytHOMEWINS[0] = 9;
        {
            // The file size limit is in force only inside this block, and it makes the write fail
            // partway through.
            testing::FileSizeLimit limit(4);
            EXPECT_FALSE(c.save(game));
        }
        EXPECT_EQ(ReadBytes(path), earlier);
        EXPECT_EQ(h.messages.texts, c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList{});
        // Nothing of the failed write stays behind.
        const QFileInfo info(path);
        // Filtering the folder listing by the save's name must find the save alone.
        EXPECT_EQ(info.dir().entryList(QDir::Files).filter(info.fileName()), QStringList{info.fileName()});
    }
}

// Named pipes, also behind links, read as files that cannot be opened.
TEST(SaveFiles, ANamedPipeReadsAsAMissingFileAndNeverHangs) {
    GameHarness h;
    Game& game = *h.game;
    testing::MakeFifo(h.Path("Promo.Dat"));
    testing::MakeFifo(h.Path("Firm.Dat"));
    testing::MakeFifo(h.Path("Private/pipe.prv"));
    // The chooser reads the pipe through link.prv, while the gate reader opens pipe.prv directly.
    ASSERT_TRUE(QFile::link(h.Path("Private/pipe.prv"), h.Path("Private/link.prv")));
    // A dam name in memory shows that the failed firm load clears it.
    game.home.strHOMENAME[0] = u"x"_s;
    struct Case { const char* pipe; std::function<void()> read; } cases[] = {
        {"Promo.Dat", [&] { EXPECT_FALSE(PromoFileExists(game)); }},
        {"Promo.Dat", [&] { EXPECT_FALSE(LoadPromoFile(game)); }},
        {"Firm.Dat", [&] { LoadFirmFile(game); }},
        {"Private/pipe.prv", [&] { EXPECT_FALSE(LoadPrivateEntry(game, h.Path("Private/link.prv"))); }},
        {"Private/pipe.prv", [&] { EXPECT_FALSE(ReadEntryForGate(game, h.Path("Private/pipe.prv"))); }},
    };
    // Each read must return while nothing is writing to its pipe; a blocking open would hang here
    // instead.
    for (const auto& c : cases) EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(h.Path(c.pipe), c.read)) << c.pipe;
    EXPECT_EQ(game.home.strHOMENAME[0], "");
    // PromoFileExists and LoadFirmFile add no message, while each of the other three reads adds
    // one; the gate reader's message names its path.
    EXPECT_EQ(h.messages.texts, (QStringList{kMsgNoPromo, kMsgEntryBad, GateEntryBadMessage(h.Path("Private/pipe.prv"))}));
}

TEST(SaveFiles, LeftoversOfWritesStoppedHalfWayAreRemovedAtStartUpAndNothingElse) {
    GameHarness h;
    QTemporaryDir elsewhere;  // where the player's links lead
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/Promo.Dat", h.Path("Promo.Dat")));
    const QString leftover = u".polkarina-AbCd1234.tmp"_s;
    // Leftovers are removed from the program folder, Private, Vtr and the folder that a save link
    // leads to. Copies made by the player, whatever their suffix, stay.
    struct Case { QString path; bool removed; } cases[] = {
        {h.Path(leftover), true},
        {h.Path("Private/" + leftover), true},
        {h.Path("Vtr/" + leftover), true},
        {elsewhere.path() + '/' + leftover, true},
        // The player's own copies, read-only ones too, and any other file.
        {h.Path("Promo.Dat.backup"), false},        {h.Path("Firm.Dat.Backup"), false},
        {h.Path("Pum.Dat.before"), false},          {h.Path("Promo.Dat.weekly"), false},
        {h.Path("Private/ムサシ.Prv.backup"), false}, {h.Path("Vtr/race.vtr.sunday"), false},
        {h.Path("Vtr/Race.VTR.second"), false},     {h.Path("Promo.Dat.AbCdEf"), false},
        {elsewhere.path() + "/Promo.Dat.backup", false},
        {h.Path("Private/sub/" + leftover), false},  // only the folders the game writes to
    };
    // The subfolder is made so that a leftover one level deeper can be written and shown to
    // survive.
    QDir().mkpath(h.Path("Private/sub"));
    for (const auto& c : cases) WriteBytes(c.path, "x");
    // A read-only backup must be kept as well.
    ASSERT_EQ(chmod(QFile::encodeName(h.Path("Promo.Dat.backup")).constData(), 0444), 0);
    RemoveLeftoverSaveTemps(*h.game);
    for (const auto& c : cases) EXPECT_EQ(QFileInfo::exists(c.path), !c.removed) << c.path.toStdString();
    // The link itself is still a link after the clean-up.
    EXPECT_TRUE(QFileInfo(h.Path("Promo.Dat")).isSymLink());
}

TEST(PromoFile, TheCareerEndRemovesTheSaveALinkLeadsToAndKeepsTheLink) {
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path();
    const struct {
        const char* how;
        QStringList links;  // Promo.Dat's target, then link, target, link, target...
        QString save;       // where opening Promo.Dat leads
    } cases[] = {
        {"a link out of the program folder", {outside + "/mine.dat"}, outside + "/mine.dat"},
        // ".." after a linked folder leads to the parent of the folder it leads to.
        {"a relative link through a linked folder",
         {outside + "/x/Saves/p.dat", outside + "/x/Saves", u"disk/Saves"_s, outside + "/x/disk/Saves/p.dat",
          u"../Other/p.dat"_s},
         outside + "/x/disk/Other/p.dat"},
    };
    // Both x/disk/Other and x/Other exist, so resolving the relative link the wrong way would land
    // on a real folder.
    QDir(outside).mkpath("x/disk/Saves");
    QDir(outside).mkpath("x/disk/Other");
    QDir(outside).mkpath("x/Other");
    const QString unrelated = outside + "/x/Other/p.dat";  // a file of the player's own
    WriteBytes(unrelated, "the player's\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        GameHarness h;
        Game& game = *h.game;
        ASSERT_TRUE(QFile::link(c.links[0], h.Path("Promo.Dat")));
        // The entries after the first come in pairs of link and target. In the second case,
        // x/Saves becomes a link to disk/Saves, and x/disk/Saves/p.dat becomes a link to
        // ../Other/p.dat. That link resolves from x/disk/Saves to x/disk/Other/p.dat, whereas
        // joining the paths as text would give x/Other/p.dat, the player's unrelated file.
        for (qsizetype i = 1; i + 1 < c.links.size(); i += 2) {
            // Any earlier file of that name is removed so that symlink does not fail on an
            // existing path.
            QFile::remove(c.links[i]);
            ASSERT_EQ(symlink(QFile::encodeName(c.links[i + 1]).constData(), QFile::encodeName(c.links[i]).constData()),
                      0);
        }
        SetNewFoal(game.mouse);
        ASSERT_TRUE(SavePromoFile(game));
        ASSERT_TRUE(QFileInfo(c.save).isFile());
        // Saving through the links must not touch the player's file.
        EXPECT_EQ(ReadBytes(unrelated), "the player's\r\n");
        DeletePromoFile(game);
        EXPECT_FALSE(PromoFileExists(game));
        EXPECT_FALSE(QFileInfo::exists(c.save));
        EXPECT_EQ(ReadBytes(unrelated), "the player's\r\n");
        // Deleting removes the target only; the link in the program folder stays for the next
        // career.
        EXPECT_TRUE(QFileInfo(h.Path("Promo.Dat")).isSymLink());
        // The next career is saved where the player pointed.
        ASSERT_TRUE(SavePromoFile(game));
        EXPECT_TRUE(QFileInfo(c.save).isFile());
        // Afterwards the program folder holds no file other than the link, hidden and system files
        // included.
        EXPECT_EQ(QDir(h.Path("")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{u"Promo.Dat"_s});
    }
}

// ---- Home-bred dams ----

TEST(FirmFile, OneDamGivesFourLinesStartingWithItsIndex) {
    GameHarness h;
    Game& game = *h.game;
    game.home.strHOMENAME[0] = u"ハナコ"_s;
    game.home.bytHOMEWINS[0] = 5;
    game.home.strHOMEKETO[0] = kKeto;
    ASSERT_TRUE(SaveFirmFile(game));
    const auto lines = ReadBytes(h.Path("Firm.Dat")).split('\n');
    ASSERT_EQ(lines.size(), 5);  // four lines and the end
    // The first line holds the index of the last filled slot, here 0, with a leading blank and a
    // CR before the LF.
    EXPECT_EQ(lines[0], " 0\r");
    // A wins count of 5 is written as AFAF; the damage cases below show that both halves must
    // agree.
    EXPECT_EQ(lines[2], "AFAF\r");
}

TEST(FirmFile, IsWrittenByteForByteAndReadBack) {
    GameHarness h;
    Game& game = *h.game;
    WriteBytes(h.Path("Firm.Dat"), Fixture("firm_two.dat"));
    // A wins value in the free third slot shows that the load leaves free slots' wins alone.
    game.home.bytHOMEWINS[2] = 9;
    LoadFirmFile(game);
    EXPECT_EQ(game.home.strHOMENAME[0], u"ハナコ"_s);
    EXPECT_EQ(game.home.bytHOMEWINS[0], 5);
    EXPECT_EQ(game.home.strHOMEKETO[0], kKeto);
    EXPECT_EQ(game.home.strHOMENAME[1], u"ミケ"_s);
    EXPECT_EQ(game.home.bytHOMEWINS[1], 72);
    EXPECT_EQ(game.home.strHOMEKETO[1], u"001002003004005006007008009010011012013014015"_s);
    EXPECT_EQ(game.home.strHOMENAME[2], "");
    EXPECT_EQ(game.home.bytHOMEWINS[2], 9);  // a free slot's wins are left alone

    // Removing the file first proves that the save writes it anew instead of leaving the fixture
    // in place.
    QFile::remove(h.Path("Firm.Dat"));
    ASSERT_TRUE(SaveFirmFile(game));
    EXPECT_EQ(ReadBytes(h.Path("Firm.Dat")), Fixture("firm_two.dat"));

    // Three dams come back as three; slots after a free one are not written.
    game.home.strHOMENAME[2] = u"タマ"_s;
    game.home.strHOMEKETO[2] = kKeto;
    ASSERT_TRUE(SaveFirmFile(game));
    const HomeDam saved = game.home;
    LoadFirmFile(game);
    EXPECT_EQ(game.home.strHOMENAME, saved.strHOMENAME);
    EXPECT_EQ(game.home.bytHOMEWINS, saved.bytHOMEWINS);
    EXPECT_EQ(game.home.strHOMEKETO, saved.strHOMEKETO);
    // Clearing slot 1 makes the saved index stop at 0. Slot 2 is therefore not written and loads
    // back empty, even though it still holds a name in memory.
    game.home.strHOMENAME[1].clear();
    ASSERT_TRUE(SaveFirmFile(game));
    LoadFirmFile(game);
    EXPECT_EQ(game.home.strHOMENAME, (std::array<QString, 3>{u"ハナコ"_s, u""_s, u""_s}));
}

TEST(FirmFile, AnyFaultLosesEveryDamSilently) {
    const auto lines = FixtureLines("firm_two.dat");  // " 1", A, B, C, A, B, C
    const auto replaced = [&](int line, const QByteArray& text) {
        auto copy = lines;
        copy[line] = text;
        return JoinLines(copy);
    };
    // Every case must leave all three slots empty and show no message, even when only the last
    // slot is damaged.
    struct Case { const char* what; QByteArray bytes; } cases[] = {
        {"says 2, holds two slots", replaced(0, " 2")},
        {"index 3", replaced(0, "3")},
        {"index -1", replaced(0, "-1")},
        {"index not a number", replaced(0, "x")},
        {"wins halves differ", replaced(2, "AFAG")},
        {"wins beyond a byte", replaced(5, "JWJW")},
        {"wins not letters", replaced(2, "A@A@")},
        {"damaged pedigree sum in the last slot", replaced(6, lines[6].left(33) + "R")},
        {"name line not CP932", replaced(1, lines[1].left(lines[1].size() - 1) + "\xFF")},
        {"cut after a name", JoinLines(lines.mid(0, 5))},
        {"empty file", QByteArray()},
        {"line 1 only", " 0\r\n"},
    };
    for (const auto& c : cases) {
        GameHarness h;
        // Names and pedigrees are filled beforehand to show that a fault clears them rather than
        // keeping the old values.
        h.game->home.strHOMENAME = {u"x"_s, u"y"_s, u"z"_s};
        h.game->home.strHOMEKETO = {kKeto, kKeto, kKeto};
        WriteBytes(h.Path("Firm.Dat"), c.bytes);
        LoadFirmFile(*h.game);
        EXPECT_EQ(h.game->home.strHOMENAME, (std::array<QString, 3>{})) << c.what;
        EXPECT_EQ(h.game->home.strHOMEKETO, (std::array<QString, 3>{})) << c.what;
        EXPECT_TRUE(h.messages.texts.isEmpty()) << c.what;
    }
    // With no Firm.Dat at all, the slots are cleared as well.
    GameHarness none;
    none.game->home.strHOMENAME[0] = u"x"_s;
    LoadFirmFile(*none.game);
    EXPECT_EQ(none.game->home.strHOMENAME[0], "");
    // Wins count and pick nothing: more than a career gathers keeps every dam.
    for (const QByteArray& wins : {QByteArray("CVCV"), QByteArray("JVJV")}) {
        GameHarness many;
        WriteBytes(many.Path("Firm.Dat"), replaced(5, wins));
        LoadFirmFile(*many.game);
        EXPECT_EQ(many.game->home.strHOMENAME, (std::array<QString, 3>{u"ハナコ"_s, u"ミケ"_s, u""_s}));
        // CVCV and JVJV load as 73 and 255, and saving writes the same letters back.
        EXPECT_EQ(many.game->home.bytHOMEWINS[1], wins == "CVCV" ? 73 : 255);
        ASSERT_TRUE(SaveFirmFile(*many.game));
        EXPECT_EQ(ReadBytes(many.Path("Firm.Dat")), replaced(5, wins));
    }
    // Blanks around the index are allowed.
    GameHarness blanks;
    // The index line may carry blanks on either side and still let slot 1 load.
    WriteBytes(blanks.Path("Firm.Dat"), replaced(0, "  1 "));
    LoadFirmFile(*blanks.game);
    EXPECT_EQ(blanks.game->home.strHOMENAME[1], u"ミケ"_s);
}

// ---- Private-race entry files ----

TEST(PrivateEntry, IsWrittenByteForByteUnderTheMouseName) {
    GameHarness h;
    Game& game = *h.game;
    SetNewFoal(game.mouse);
    game.mouse.bytRACES = 12;
    game.mouse.bytWINS = 3;
    // The counters match the ones the entry fixture holds.
    game.mouse.bytSSWINS = 1;
    EXPECT_TRUE(SavePrivateEntry(game));
    EXPECT_EQ(h.messages.texts, QStringList{u"登録しました"_s});
    // The entry file is named after the mouse, with the .Prv suffix, inside the Private folder.
    EXPECT_EQ(PrivateEntryPath(game), h.Path(u"Private/チュウ　ムサシ.Prv"_s));
    EXPECT_EQ(ReadBytes(PrivateEntryPath(game)), Fixture("entry_musashi.prv"));

    // A second mouse of the same name replaces the file without a question.
    game.mouse.bytWINS = 4;
    EXPECT_TRUE(SavePrivateEntry(game));
    // Only one file remains after the second save.
    EXPECT_EQ(QDir(h.Path("Private")).entryList(QDir::Files), QStringList{u"チュウ　ムサシ.Prv"_s});
    ASSERT_TRUE(LoadPrivateEntry(game, PrivateEntryPath(game)));
    EXPECT_EQ(game.mouse.bytWINS, 4);
}

TEST(PrivateEntry, ReplacesItsNamesakeInAnyCaseSoOneFileRemains) {
    // Each namesake differs from the mouse name only in case, and the save must write into it
    // under its existing spelling.
    for (const QString& namesake : {u"pochi.prv"_s, u"Pochi.PRV"_s, u"POCHI.Prv"_s}) {
        SCOPED_TRACE(namesake.toStdString());
        GameHarness h;
        Game& game = *h.game;
        WriteBytes(h.Path("Private/" + namesake), "an older pochi\r\n");
        SetNewFoal(game.mouse);
        game.mouse.strNAME = u"Pochi"_s;
        EXPECT_TRUE(SavePrivateEntry(game));
        // The listing keeps the namesake's own spelling, so no second file appears under the
        // mouse's spelling.
        EXPECT_EQ(QDir(h.Path("Private")).entryList(QDir::Files), QStringList{namesake});
        ASSERT_TRUE(LoadPrivateEntry(game, h.Path("Private/" + namesake)));
        EXPECT_EQ(game.mouse.strNAME, u"Pochi"_s);
    }
}

TEST(PrivateEntry, ALinkOfItsNameIsReplacedAndWhatItLeadsToIsKept) {
    QTemporaryDir outside;
    const QString target = outside.path() + "/precious.txt";
    GameHarness h;
    Game& game = *h.game;
    SetNewFoal(game.mouse);
    WriteBytes(target, "not an entry\r\n");
    // Before the save, the entry path is made a link to a file outside the folder.
    ASSERT_TRUE(QFile::link(target, PrivateEntryPath(game)));
    EXPECT_TRUE(SavePrivateEntry(game));
    EXPECT_EQ(h.messages.texts, QStringList{u"登録しました"_s});
    EXPECT_EQ(ReadBytes(target), "not an entry\r\n");
    // The saved entry is a plain file where the link stood.
    EXPECT_FALSE(QFileInfo(PrivateEntryPath(game)).isSymLink());
    game.mouse = MouseRecord{};
    EXPECT_TRUE(LoadPrivateEntry(game, h.Path(u"Private/チュウ　ムサシ.Prv"_s)));
    EXPECT_EQ(game.mouse.strKETO, kKeto);
}

TEST(PrivateEntry, ANameThatIsNoPlainFileNameWritesNothingAnywhere) {
    // The refused names are the empty name, dot names, a name with a leading dot, separators of
    // either kind, a line break, a NUL, two non-ASCII characters and a 260-letter name.
    const QString names[] = {
        u""_s, u"."_s, u".."_s, u".x"_s, u"../Promo"_s, u"a/b"_s, u"a\\b"_s, u"a\nb"_s,
        u"a"_s + QChar(0) + u"b"_s, u"😀"_s, u"é"_s, QString(260, u'a'),
    };
    for (const QString& name : names) {
        GameHarness h;
        SetNewFoal(h.game->mouse);
        h.game->mouse.strNAME = name;
        EXPECT_FALSE(SavePrivateEntry(*h.game)) << name.toStdString();
        EXPECT_EQ(h.messages.texts, QStringList{u"登録に失敗しました"_s});
        // The program folder must hold only the two subfolders the harness makes, so nothing was
        // written beside Private either.
        EXPECT_EQ(QDir(h.Path("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"Private", "Vtr"}));
        EXPECT_TRUE(QDir(h.Path("Private")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    GameHarness gone;  // no "Private" folder to write into
    QDir(gone.Path("Private")).removeRecursively();
    SetNewFoal(gone.game->mouse);
    EXPECT_FALSE(SavePrivateEntry(*gone.game));
    EXPECT_EQ(gone.messages.texts, QStringList{u"登録に失敗しました"_s});
}

TEST(PrivateEntry, ReadsUnderTheNameInsideTheFile) {
    GameHarness h;
    Game& game = *h.game;
    const QString path = h.Path("Private/renamed.prv");
    WriteBytes(path, Fixture("entry_musashi.prv"));
    game.mouse.bytYEAR = 1;
    game.mouse.intCONDITION = 77;
    // Both readers must give the same record from a file whose name does not match the mouse.
    for (bool gate : {false, true}) {
        game.mouse.strNAME.clear();
        EXPECT_TRUE(gate ? ReadEntryForGate(game, path) : LoadPrivateEntry(game, path));
        EXPECT_EQ(game.mouse.strNAME, kName);
        EXPECT_EQ(game.mouse.bytRACES, 12);
        EXPECT_EQ(game.mouse.bytWINS, 3);
        EXPECT_EQ(game.mouse.bytSSWINS, 1);
        EXPECT_DOUBLE_EQ(game.mouse.dblSTAMINA, 15.3);
        EXPECT_EQ(game.mouse.bytQUIRKRATE, 13);
        EXPECT_EQ(game.mouse.strKETO, kKeto);
        // The file holds no calendar or condition: those stay.
        EXPECT_EQ(game.mouse.bytYEAR, 1);
        EXPECT_EQ(game.mouse.intCONDITION, 77);
    }
    EXPECT_TRUE(h.messages.texts.isEmpty());
}

TEST(PrivateEntry, BothReadersRefuseTheSameBadFiles) {
    const auto lines = FixtureLines("entry_musashi.prv");  // line 2 is "AMADBAAAQ"
    const auto with = [&](int line, int at, char letter) {
        auto copy = lines;
        copy[line][at] = letter;
        return JoinLines(copy);
    };
    const auto replaced = [&](int line, const QByteArray& text) {
        auto copy = lines;
        copy[line] = text;
        return JoinLines(copy);
    };
    // Every case is refused by both readers. The chooser shows the general format message, and the
    // gate reader shows a message that names the file, in that order.
    struct Case { const char* what; std::optional<QByteArray> bytes; } cases[] = {
        {"no file", std::nullopt},
        {"races letter changed", with(1, 1, 'N')},
        {"ability letter changed", with(2, 5, 'A')},
        {"pedigree letter changed", with(3, 0, 'B')},
        {"three lines", JoinLines(lines.mid(0, 3))},
        {"SS wins 26 with its sum", replaced(1, "AMAD[AABP")},
        {"races 256 with its sum", replaced(1, "JWADBAAKA")},
        {"quirk 5 with its sum", replaced(2, "AAAAAAAAAAAAAAAAAAAAFAAAAAF")},
        {"length not a number", with(0, 20, 'Z')},
        {"not CP932", replaced(2, "\x83")},
    };
    for (const auto& c : cases) {
        GameHarness h;
        const QString path = h.Path("Private/x.Prv");
        if (c.bytes) WriteBytes(path, *c.bytes);
        EXPECT_FALSE(LoadPrivateEntry(*h.game, path)) << c.what;
        EXPECT_FALSE(ReadEntryForGate(*h.game, path)) << c.what;
        EXPECT_EQ(h.messages.texts,
                  (QStringList{u"このファイルは正しい形式ではありません"_s,
                               u"ファイル名["_s + path +
                                   u"]\r\n上記ファイルの形式が壊れているのでロードで出来ませんでした"_s}))
            << c.what;
    }
}

TEST(PrivateEntry, BothReadersTakeCountersAsFarAsTheirFieldsHoldThem) {
    const auto lines = FixtureLines("entry_musashi.prv");  // line 2 is "AMADBAAAQ"
    struct Case { const char* what; QByteArray line; int races, wins, ssWins; } cases[] = {
        {"races 73, nine SS wins", "CVADJAADH", 73, 3, 9},
        {"the most each holds", "JVJVZAAUP", 255, 255, 25},
    };
    for (const auto& c : cases) {
        GameHarness h;
        Game& game = *h.game;
        const QString path = h.Path("Private/x.Prv");
        QList<QByteArray> copy = lines;
        copy[1] = c.line;
        WriteBytes(path, JoinLines(copy));
        // Each reader starts from a default record, so its counters come from the file alone.
        for (bool gate : {false, true}) {
            game.mouse = MouseRecord{};
            ASSERT_TRUE(gate ? ReadEntryForGate(game, path) : LoadPrivateEntry(game, path)) << c.what;
            EXPECT_EQ(game.mouse.bytRACES, c.races) << c.what;
            EXPECT_EQ(game.mouse.bytWINS, c.wins) << c.what;
            EXPECT_EQ(game.mouse.bytSSWINS, c.ssWins) << c.what;
        }
        EXPECT_TRUE(h.messages.texts.isEmpty()) << c.what;
        // Saving the loaded record must write the edited line back exactly.
        ASSERT_TRUE(SavePrivateEntry(game));
        EXPECT_EQ(ReadBytes(PrivateEntryPath(game)), JoinLines(copy)) << c.what;
    }
}

TEST(PrivateEntry, TheGateReaderReadsOnAndKeepsThePedigree) {
    auto lines = FixtureLines("entry_musashi.prv");
    lines[2][0] = 'B';  // line-3 sum no longer agrees
    GameHarness h;
    Game& game = *h.game;
    const QString path = h.Path("Private/x.Prv");
    WriteBytes(path, JoinLines(lines));

    EXPECT_FALSE(LoadPrivateEntry(game, path));
    EXPECT_EQ(game.mouse.strKETO, "");  // the chooser stopped at line 3

    // The gate reader still reports failure, but it reads past the bad line and fills in the
    // pedigree and the name.
    EXPECT_FALSE(ReadEntryForGate(game, path));
    EXPECT_EQ(game.mouse.strKETO, kKeto);
    EXPECT_EQ(game.mouse.strNAME, kName);
}

TEST(PrivateEntry, AQuirkRateAbove25IsWrittenAs25AndReadsBack) {
    GameHarness h;
    Game& game = *h.game;
    SetNewFoal(game.mouse);
    // 26 is one past the cap, so the saved file holds 25.
    game.mouse.bytQUIRKRATE = 26;
    ASSERT_TRUE(SavePrivateEntry(game));
    game.mouse.bytQUIRKRATE = 0;
    EXPECT_TRUE(ReadEntryForGate(game, PrivateEntryPath(game)));
    EXPECT_EQ(game.mouse.bytQUIRKRATE, 25);
}

}  // namespace
}  // namespace polka
