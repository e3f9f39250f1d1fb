/*
 * Tests the case-blind path lookup against a temporary folder that holds a few empty files, one of
 * them in a subfolder, plus two names that differ only in case. FindPathNoCase returns the stored
 * path, or an empty string when nothing matches. PathNoCase returns the folder plus the name as
 * asked when nothing matches. Both functions are checked on the same inputs.
 */
#include "core/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace polka {
namespace {

class FileLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // root ends in a slash so that names can be appended to it directly; the last test passes
        // the folder without the slash.
        root = dir.path() + "/";
        QDir(dir.path()).mkdir("Private");
        // Having both.wav and BOTH.wav side by side lets the tests show that an exact spelling is
        // chosen over a case-blind match.
        for (const char* name : {"mode2.mid", "Private/Ace.prv", "both.wav", "BOTH.wav"}) {
            QFile f(root + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(FileLookupTest, MatchesEachPartWithoutRegardToCase) {
    const struct { const char* asked; const char* found; } cases[] = {
        {"mode2.mid", "mode2.mid"},
        {"Mode2.mid", "mode2.mid"},
        {"MODE2.MID", "mode2.mid"},
        {"private/ACE.PRV", "Private/Ace.prv"},
        {"PRIVATE", "Private"},
        {"BOTH.wav", "BOTH.wav"},  // an exact spelling wins over the others
        {"both.wav", "both.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindPathNoCase(root, c.asked), root + c.found) << c.asked;
        EXPECT_EQ(PathNoCase(root, c.asked), root + c.found) << c.asked;
    }
}

TEST_F(FileLookupTest, NothingFoundGivesEmptyOrTheNameAsked) {
    // mode2.mid/x asks for a child of a plain file, and it must fail just like a missing name.
    for (const char* asked : {"mode3.mid", "Vtr/a.vtr", "mode2.mid/x"}) {
        EXPECT_TRUE(FindPathNoCase(root, asked).isEmpty()) << asked;
        EXPECT_EQ(PathNoCase(root, asked), root + asked) << asked;
    }
    EXPECT_TRUE(FindPathNoCase(root, "").isEmpty());
}

TEST_F(FileLookupTest, FolderMayLackItsTrailingSlash) {
    EXPECT_EQ(FindPathNoCase(dir.path(), "MODE2.mid"), root + "mode2.mid");
}

}  // namespace
}  // namespace polka
