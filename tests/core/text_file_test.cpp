#include "core/Cp932.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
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
