#include "core/Cp932.h"
#include "core/TextFile.h"
#include "core/testing/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;

using testing::ReadBytes;
using testing::WriteBytes;

// A file's permission bits, or -1 when there is no file.
mode_t ModeOf(const QString& path) {
    struct stat st;
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

TEST(Cp932, RoundTripsJapaneseAndRefusesWhatItCannotHold) {
    const QString text = u"チュウ　ムサシ～①髙ｱ"_s;
    auto bytes = EncodeCp932(text);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("\x83\x60\x83\x85\x83\x45\x81\x40"));  // チュウ and U+3000
    EXPECT_TRUE(bytes->contains("\x81\x60"));                           // ～ is 81 60
    EXPECT_EQ(DecodeCp932(*bytes), text);

    EXPECT_FALSE(EncodeCp932(u"😀"_s));
    EXPECT_FALSE(EncodeCp932(u"é"_s));
    EXPECT_FALSE(EncodeCp932(QString(QChar(0xD800))));  // a lone surrogate
    EXPECT_FALSE(DecodeCp932("\x83"));                   // a cut double-byte character
    EXPECT_FALSE(DecodeCp932("\xFF\xFF"));
    EXPECT_EQ(DecodeCp932(""), "");
}

// What an input method types: the characters whose CP932 code reads back as
// another character take that form; the rest stay as they are or are refused.
TEST(Cp932, TypedTextTakesTheFormItReadsBackAs) {
    const struct { QString typed; std::optional<QString> form; } cases[] = {
        {u"ポチ〜"_s, u"ポチ～"_s},                     // U+301C wave dash
        {u"−—‖¢£¬"_s, u"－―∥￠￡￢"_s},
        {u"チュウ　ムサシ～①髙ｱ a,b"_s, u"チュウ　ムサシ～①髙ｱ a,b"_s},
        {u""_s, u""_s},
        {u"¥"_s, std::nullopt},  // reads back as a backslash
        {u"‾"_s, std::nullopt},  // reads back as a tilde
        {u"Zoë"_s, std::nullopt},
        {u"😀"_s, std::nullopt},
        {QString(QChar(0xD800)), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto form = Cp932Form(c.typed);
        EXPECT_EQ(form, c.form) << c.typed.toStdString();
        if (form) {
            EXPECT_EQ(DecodeCp932(*EncodeCp932(*form)), *form) << "the form round-trips";
        }
    }
}

class TextFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.path() + "/" + name; }
    QTemporaryDir dir;
};

TEST_F(TextFileTest, WritesCp932LinesEachEndedByCrLf) {
    ASSERT_TRUE(WriteTextFile(Path("a.txt"), {u"チュウ"_s, u""_s, u" 0"_s}));
    EXPECT_EQ(ReadBytes(Path("a.txt")), QByteArray("\x83\x60\x83\x85\x83\x45\r\n\r\n 0\r\n"));
    ASSERT_TRUE(WriteTextFile(Path("empty.txt"), {}));
    EXPECT_EQ(ReadBytes(Path("empty.txt")), QByteArray());
}

TEST_F(TextFileTest, AFailedWriteReportsFalseAndLeavesTheOldFile) {
    WriteBytes(Path("keep.txt"), "old\r\n");
    EXPECT_FALSE(WriteTextFile(Path("keep.txt"), {u"ok"_s, u"😀"_s}));
    EXPECT_EQ(ReadBytes(Path("keep.txt")), QByteArray("old\r\n"));
    EXPECT_FALSE(WriteTextFile(Path("no-such-folder/x.txt"), {u"x"_s}));
    EXPECT_FALSE(WriteTextFile(dir.path(), {u"x"_s}));  // a folder is not replaced
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});  // no leftovers
}

TEST_F(TextFileTest, AWriteCutShortByTheFileSystemReportsFalseAndLeavesTheOldBytes) {
    const QByteArray old = "the earlier file\r\n";
    for (AtLink atLink : {AtLink::kReplace, AtLink::kFollow}) {
        SCOPED_TRACE(int(atLink));
        WriteBytes(Path("keep.txt"), old);
        {
            testing::FileSizeLimit limit(4);  // the first bytes fit, the rest fail
            EXPECT_FALSE(WriteTextFile(Path("keep.txt"), {u"a longer new line"_s, u"and more"_s}, atLink));
            EXPECT_FALSE(WriteTextFile(Path("new.txt"), {u"a longer new line"_s}, atLink));
        }
        EXPECT_EQ(ReadBytes(Path("keep.txt")), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"keep.txt"});
        {
            testing::ReadOnlyFolder readOnly(dir.path());
            EXPECT_FALSE(WriteTextFile(Path("keep.txt"), {u"new"_s}, atLink));
        }
        EXPECT_EQ(ReadBytes(Path("keep.txt")), old);
    }
    // Within the limit the same write goes through.
    testing::FileSizeLimit limit(64);
    EXPECT_TRUE(WriteTextFile(Path("keep.txt"), {u"a longer new line"_s}));
    EXPECT_EQ(ReadBytes(Path("keep.txt")), "a longer new line\r\n");
}

TEST_F(TextFileTest, ALinkIsReplacedInItsFolderOrFollowedAsAsked) {
    QTemporaryDir outside;
    const QString target = outside.path() + "/elsewhere.txt";
    for (AtLink atLink : {AtLink::kReplace, AtLink::kFollow}) {
        SCOPED_TRACE(int(atLink));
        WriteBytes(target, "outside\r\n");
        QFile::remove(Path("link.txt"));
        ASSERT_TRUE(QFile::link(target, Path("link.txt")));
        ASSERT_TRUE(WriteTextFile(Path("link.txt"), {u"new"_s}, atLink));
        if (atLink == AtLink::kReplace) {
            EXPECT_EQ(ReadBytes(target), "outside\r\n");
            EXPECT_FALSE(QFileInfo(Path("link.txt")).isSymLink());
        } else {
            EXPECT_EQ(ReadBytes(target), "new\r\n");
            EXPECT_TRUE(QFileInfo(Path("link.txt")).isSymLink());
        }
        EXPECT_EQ(ReadBytes(Path("link.txt")), "new\r\n");
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"elsewhere.txt"});
    }
    // A link to nowhere is followed to the file it names.
    QFile::remove(target);
    ASSERT_TRUE(WriteTextFile(Path("link.txt"), {u"x"_s}, AtLink::kReplace));
    ASSERT_TRUE(QFile::remove(Path("link.txt")));
    ASSERT_TRUE(QFile::link(target, Path("link.txt")));
    ASSERT_TRUE(WriteTextFile(Path("link.txt"), {u"made"_s}, AtLink::kFollow));
    EXPECT_EQ(ReadBytes(target), "made\r\n");
}

// Each hop of a chain of links is read from the real folder of the link that
// holds it, as the kernel reads it, so a "kFollow" write lands in the file
// that opening the path would open.
TEST_F(TextFileTest, LinksAreFollowedAsTheKernelFollowsThem) {
    const QString real = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(dir.path()).mkpath("x/disk/Saves"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("x/disk/Other"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("x/Other"));
    WriteBytes(Path("plain.txt"), "");
    const struct {
        const char* link;
        const char* target;
    } links[] = {
        {"Promo.Dat", "x/Saves/p.dat"},        // through a linked folder,
        {"x/Saves", "disk/Saves"},
        {"x/disk/Saves/p.dat", "../Other/p.dat"},  // then up from where that folder really is
        {"gone", "gone.txt"},
        {"loop1", "loop2"},
        {"loop2", "loop1"},
        {"folder", "x/disk"},
    };
    for (const auto& l : links) ASSERT_TRUE(symlink(l.target, QFile::encodeName(Path(l.link)).constData()) == 0) << l.link;
    const struct {
        QString path;
        QString followed;
    } cases[] = {
        {Path("plain.txt"), Path("plain.txt")},                   // no link
        {Path("Promo.Dat"), real + "/x/disk/Other/p.dat"},        // not x/Other/p.dat
        {Path("x/Saves/p.dat"), real + "/x/disk/Other/p.dat"},
        {Path("gone"), real + "/gone.txt"},                       // a link to nothing yet
        {Path("loop1"), Path("loop1")},                           // a chain that never ends
        {Path("folder"), real + "/x/disk"},                       // which no write replaces
    };
    for (const auto& c : cases) EXPECT_EQ(FollowLinks(c.path), c.followed) << c.path.toStdString();
}

TEST_F(TextFileTest, ReadsCrLfAndLfLinesAlike) {
    WriteBytes(Path("mixed.txt"), "one\r\ntwo\n\r\n\x83\x60\r\nlast");
    TextFileReader in(Path("mixed.txt"));
    ASSERT_TRUE(in.IsOpen());
    for (QString expected : {u"one"_s, u"two"_s, u""_s, u"チ"_s, u"last"_s}) {
        EXPECT_EQ(in.ReadLine(), expected);
    }
    EXPECT_FALSE(in.ReadLine());
    EXPECT_FALSE(in.ReadLine());
}

TEST_F(TextFileTest, UnreadableLinesAndFilesGiveNothing) {
    WriteBytes(Path("bad.txt"), "ok\r\n\xFF\xFF\r\n");
    TextFileReader bad(Path("bad.txt"));
    EXPECT_EQ(bad.ReadLine(), "ok");
    EXPECT_FALSE(bad.ReadLine());

    WriteBytes(Path("long.txt"), QByteArray(TextFileReader::kMaxLineBytes + 10, 'A') + "\r\nnext\r\n");
    TextFileReader longLine(Path("long.txt"));
    EXPECT_FALSE(longLine.ReadLine());
    EXPECT_FALSE(longLine.ReadLine());

    TextFileReader missing(Path("missing.txt"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.ReadLine());
    TextFileReader folder(dir.path());
    EXPECT_FALSE(folder.ReadLine());
    EXPECT_FALSE(CanOpenForReading(Path("missing.txt")));
    EXPECT_TRUE(CanOpenForReading(Path("bad.txt")));
}

TEST_F(TextFileTest, ReadsRegularFilesOnlyAndNeverWaitsOnANamedPipe) {
    testing::MakeFifo(Path("pipe"));
    WriteBytes(Path("file.txt"), "one\r\n");
    ASSERT_TRUE(QFile::link(Path("pipe"), Path("to-pipe")));
    ASSERT_TRUE(QFile::link(Path("file.txt"), Path("to-file")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("to-device")));
    struct Case { const char* name; bool readable; } cases[] = {
        {"pipe", false}, {"to-pipe", false}, {"to-device", false}, {"to-file", true}, {"file.txt", true},
    };
    for (const auto& c : cases) {
        bool open = !c.readable;
        bool canOpen = !c.readable;
        EXPECT_TRUE(testing::ReturnsWithoutWaitingOn(Path("pipe"), [&] {
            TextFileReader in(Path(c.name));
            open = in.IsOpen() && in.ReadLine() == u"one"_s;
            canOpen = CanOpenForReading(Path(c.name));
        })) << c.name;
        EXPECT_EQ(open, c.readable) << c.name;
        EXPECT_EQ(canOpen, c.readable) << c.name;
    }
}

TEST_F(TextFileTest, OnlyTheGamesOwnTemporaryFilesAreRemovedAsLeftovers) {
    struct Case { const char* name; bool removed; } cases[] = {
        {".polkarina-AbCd1234.tmp", true}, {".polkarina-zzzzzzzz.tmp", true},
        // A player's own backups, whatever their ending.
        {"Promo.Dat.backup", false},  {"Firm.Dat.Backup", false},      {"Promo.Dat.AbCdEf", false},
        {"x.prv.sunday", false},      {"Promo.Dat", false},
        // Near misses of the game's shape.
        {".polkarina-AbCd123.tmp", false},  {".polkarina-AbCd12345.tmp", false}, {".polkarina-AbCd_234.tmp", false},
        {"polkarina-AbCd1234.tmp", false},  {".polkarina-AbCd1234.tmp.bak", false}, {".polkarina-AbCd1234.TMP", false},
    };
    for (const auto& c : cases) WriteBytes(Path(c.name), "x");
    testing::MakeFifo(Path(".polkarina-pipepipe.tmp"));
    ASSERT_TRUE(QFile::link(Path("Promo.Dat"), Path(".polkarina-linklink.tmp")));
    RemoveLeftoverTempFiles(dir.path());
    for (const auto& c : cases) EXPECT_EQ(QFileInfo::exists(Path(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(Path(".polkarina-pipepipe.tmp")).exists());      // not a file the game wrote
    EXPECT_TRUE(QFileInfo(Path(".polkarina-linklink.tmp")).isSymLink());  // nor a link
}

TEST_F(TextFileTest, ANameAsLongAsTheFolderTakesIsWritten) {
    const QString longest = QString(251, u'a') + u".vtr"_s;  // 255 bytes
    EXPECT_TRUE(CanWriteTextFile(Path(longest), AtLink::kReplace));
    ASSERT_TRUE(WriteTextFile(Path(longest), {u"x"_s}));
    EXPECT_EQ(ReadBytes(Path(longest)), "x\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{longest});
}

TEST_F(TextFileTest, AFileKeepsItsModeAndOneWithoutWriteBitsIsKept) {
    const QByteArray file = QFile::encodeName(Path("save.txt"));
    for (mode_t mode : {0600, 0640, 0664}) {
        WriteBytes(Path("save.txt"), "old\r\n");
        ASSERT_EQ(chmod(file.constData(), mode), 0);
        ASSERT_TRUE(WriteTextFile(Path("save.txt"), {u"new"_s}));
        EXPECT_EQ(ModeOf(Path("save.txt")), mode);
    }
    // Read-only, for root as well, whom access() lets write anything.
    for (mode_t mode : {0444, 0400}) {
        WriteBytes(Path("save.txt"), "old\r\n");
        ASSERT_EQ(chmod(file.constData(), mode), 0);
        EXPECT_FALSE(WriteTextFile(Path("save.txt"), {u"new"_s}));
        EXPECT_EQ(ReadBytes(Path("save.txt")), "old\r\n");
        ASSERT_EQ(chmod(file.constData(), 0600), 0);
    }
}

// A new file is made as a plain create beside it is made: the umask and the
// folder's default ACL apply, and nothing in it is more private than that.
TEST_F(TextFileTest, ANewFileGetsWhatAPlainCreateGives) {
    const auto made = [&](const QString& name, const std::function<void(const QString&)>& make) {
        const QString path = Path(name);
        QFile::remove(path);
        make(path);
        const mode_t mode = ModeOf(path);
        EXPECT_NE(mode, mode_t(-1)) << name.toStdString();
        char acl[256];
        const ssize_t n = getxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", acl, sizeof acl);
        return std::pair(mode, n < 0 ? QByteArray() : QByteArray(acl, n));
    };
    const auto plainCreate = [](const QString& path) {
        const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ASSERT_GE(fd, 0);
        close(fd);
    };
    const auto save = [](const QString& path) { ASSERT_TRUE(WriteTextFile(path, {u"new"_s})); };
    const auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        for (mode_t mask : {077, 022, 002}) {
            const mode_t old = umask(mask);
            const auto plain = made(u"plain.txt"_s, plainCreate);
            const auto saved = made(u"save.txt"_s, save);
            umask(old);
            EXPECT_EQ(saved, plain) << "umask " << std::oct << mask;
        }
    };
    compare("no ACL");
    // A default ACL that lets another user write every new file of the folder.
    struct Entry { std::uint16_t tag, perm; std::uint32_t id; };
    const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, 65534}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
    QByteArray acl(4, '\0');
    acl[0] = 2;  // the version of the kernel's ACL layout
    for (const Entry& e : entries) acl.append(reinterpret_cast<const char*>(&e), sizeof e);
    if (setxattr(QFile::encodeName(dir.path()).constData(), "system.posix_acl_default", acl.constData(), acl.size(),
                 0) != 0) {
        GTEST_SKIP() << "no ACLs on this file system";
    }
    compare("default ACL");
}

// What reached the disk, and in which order: every fsync of this program is
// seen by the definition below on its way to the kernel.
struct SyncSeen {
    QString path;
    mode_t mode;
    QStringList entries;  // a folder's, at the time of its sync
};

std::mutex syncsLock;
std::vector<SyncSeen> syncs;

// Faults the file system can give after the data is written: a folder's
// fsync and an fchmod fail with these errors while they are not 0.
std::atomic<int> folderSyncFault{0};
std::atomic<int> fchmodFault{0};

TEST_F(TextFileTest, TheFileIsPrivateUntilWholeAndTheFolderIsSyncedAfterTheRename) {
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    for (AtLink atLink : {AtLink::kReplace, AtLink::kFollow}) {
        SCOPED_TRACE(int(atLink));
        WriteBytes(Path("save.txt"), "old\r\n");
        ASSERT_EQ(chmod(QFile::encodeName(Path("save.txt")).constData(), 0644), 0);
        {
            std::lock_guard lock(syncsLock);
            syncs.clear();
        }
        ASSERT_TRUE(WriteTextFile(Path("save.txt"), {u"new"_s}, atLink));
        std::lock_guard lock(syncsLock);
        ASSERT_EQ(syncs.size(), 2u);
        // The temporary file: the game's own shape, in the folder, its owner's alone.
        const QFileInfo temp(syncs[0].path);
        EXPECT_EQ(temp.absolutePath(), folder);
        EXPECT_TRUE(QRegularExpression(u"^\\.polkarina-[A-Za-z0-9]{8}\\.tmp$"_s).match(temp.fileName()).hasMatch())
            << temp.fileName().toStdString();
        EXPECT_EQ(syncs[0].mode & 07777, mode_t(0600));
        // Then the folder, once the new file has its name.
        EXPECT_EQ(syncs[1].path, folder);
        EXPECT_TRUE(S_ISDIR(syncs[1].mode));
        EXPECT_EQ(syncs[1].entries, QStringList{u"save.txt"_s});
    }
}

// Once the rename has put the whole file in place the save counts as saved,
// and reads back: a folder that cannot be synced then, or a mode the file
// system refuses (the file stays its owner's alone), loses nothing.
TEST_F(TextFileTest, AFileInPlaceIsSavedWhateverTheFolderSyncOrTheModeChangeSays) {
    struct Case {
        const char* what;
        std::atomic<int>& fault;
        int error;
    } cases[] = {
        {"folder sync fails", folderSyncFault, EIO},
        {"mode refused", fchmodFault, EPERM},
    };
    const mode_t mask = umask(022);
    for (const Case& c : cases) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (replacing ? ", replacing a file" : ", a new file"));
            QFile::remove(Path("save.txt"));
            if (replacing) {
                WriteBytes(Path("save.txt"), "old\r\n");
                ASSERT_EQ(chmod(QFile::encodeName(Path("save.txt")).constData(), 0644), 0);
            }
            c.fault = c.error;
            const bool saved = WriteTextFile(Path("save.txt"), {u"new"_s});
            c.fault = 0;
            EXPECT_TRUE(saved);
            EXPECT_EQ(ReadBytes(Path("save.txt")), "new\r\n");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{u"save.txt"_s});
            const bool refused = replacing && &c.fault == &fchmodFault;
            EXPECT_EQ(ModeOf(Path("save.txt")), refused ? mode_t(0600) : mode_t(0644));
        }
    }
    umask(mask);
}

TEST(Fields, FollowTheDelimitedTextRule) {
    struct Case { QString line; QStringList fields; } cases[] = {
        {u"ABCD"_s, {u"ABCD"_s}},
        {u"  \tAB CD "_s, {u"AB CD "_s}},
        {u" "_s, {u""_s}},  // a single blank reads back empty
        {u""_s, {u""_s}},
        {u"a,b"_s, {u"a"_s, u"b"_s}},
        {u"a,"_s, {u"a"_s, u""_s}},
        {u" 1208, 0,-1"_s, {u"1208"_s, u"0"_s, u"-1"_s}},
        {u"\"x,y\" tail,z"_s, {u"x,y"_s, u"z"_s}},
        {u"\"open"_s, {u"open"_s}},
        {u"◎, ,×"_s, {u"◎"_s, u""_s, u"×"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitFields(c.line), c.fields) << c.line.toStdString();
        EXPECT_EQ(FirstField(c.line), c.fields.front()) << c.line.toStdString();
    }
}

TEST(Fields, WholeNumbersWithBlanksAround) {
    struct Case { const char* text; std::optional<int> value; } cases[] = {
        {"0", 0}, {" 1", 1}, {"\t2 ", 2}, {"-1", -1}, {"+3", 3}, {" 1208", 1208},
        {"", std::nullopt}, {" ", std::nullopt}, {"1a", std::nullopt}, {"1 2", std::nullopt},
        {"1.5", std::nullopt}, {"-", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(1208), " 1208");
    EXPECT_EQ(NumberText(-1), "-1");
}

TEST(FileNames, OnlyPlainNamesPass) {
    struct Case { QString name; bool plain; } cases[] = {
        {u"ムサシ.Prv"_s, true},     {u"  .Prv"_s, true},  {u"a,b.Prv"_s, true},
        {u".Prv"_s, false},          {u"."_s, false},      {u".."_s, false},
        {u".hidden.Prv"_s, false},   {u"a/b.Prv"_s, false}, {u"../x.Prv"_s, false},
        {u"a\\b.Prv"_s, false},      {u"a\tb.Prv"_s, false}, {u"a"_s + QChar(0) + u"b"_s, false},
        {u"a\x7F.Prv"_s, false},     {u"😀.Prv"_s, false}, {u""_s, false},
        {QString(251, u'a') + ".Prv", true}, {QString(252, u'a') + ".Prv", false},
        {QString(84, QChar(0x30A2)) + ".Prv", false},  // 252 UTF-8 bytes + 4
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name.toStdString();
}

}  // namespace
}  // namespace polka

extern "C" int fsync(int fd) {
    struct stat st;
    if (fstat(fd, &st) == 0) {
        const QString path = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
        QStringList entries;
        if (S_ISDIR(st.st_mode)) entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        std::lock_guard lock(polka::syncsLock);
        polka::syncs.push_back({path, st.st_mode, entries});
    }
    if (polka::folderSyncFault != 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = polka::folderSyncFault;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fchmod(int fd, mode_t mode) {
    if (polka::fchmodFault != 0) {
        errno = polka::fchmodFault;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fchmod, fd, mode));
}
