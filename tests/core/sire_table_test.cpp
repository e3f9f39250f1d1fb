/*
 * Checks the sire data built by FillSireTables: the per-sire name and rating columns, the lines
 * stored as 24-digit strings, and SireAt, which reads the k-th three-digit field of such a string.
 * A fixture fills one SireTable for the whole suite. Its helper At(line, pos) turns a line
 * position into a sire index through SireAt. Most tests pin counts, ranges and sample rows so that
 * any edit to the data shows up. The ancestor test checks that the lines agree with each other.
 */
#include "core/SireTable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace polka {
namespace {

// The table is large (1000 strings per column); fill it once for all tests.
class SireTableTest : public ::testing::Test {
protected:
    // Filled once before the first test and freed after the last. Tests only read the table
    // through T(), so sharing it needs no reset between tests.
    static void SetUpTestSuite() {
        table_ = std::make_unique<SireTable>();
        FillSireTables(*table_);
    }
    static void TearDownTestSuite() { table_.reset(); }

    static const SireTable& T() { return *table_; }
    // Position pos is the pos-th three-digit field, so positions 0 to 7 cover a 24-character line.
    // Position 0 is the line's owner.
    static int At(int line, int pos) { return SireAt(T().strSIRELINE[line], pos); }

    static std::unique_ptr<SireTable> table_;
};
std::unique_ptr<SireTable> SireTableTest::table_;

// Relation of each line position to the line's sire, from him outward.
const char* const kRelation[8] = {"", "父", "父父", "父父父", "父母父", "母父", "母父父", "母母父"};

// Names must be 3 to 13 characters from U+30A0 to U+30FF. Speed and stamina have both bounds;
// temper and effect get only an upper bound.
TEST_F(SireTableTest, FilledSiresHaveNamesAndRatingsInRange) {
    for (int n = 0; n < SireTable::kSires; ++n) {
        SCOPED_TRACE(n);
        const QString& name = T().strSIRENAME[n];
        EXPECT_GE(name.size(), 3);
        EXPECT_LE(name.size(), 13);
        for (QChar c : name) {
            EXPECT_TRUE(c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF) << name.toStdString();
        }
        EXPECT_GE(T().bytSIRESPEED[n], 1);
        EXPECT_LE(T().bytSIRESPEED[n], 10);
        EXPECT_GE(T().bytSIRESTAMINA[n], 3);
        EXPECT_LE(T().bytSIRESTAMINA[n], 10);
        EXPECT_LE(T().bytSIRETEMPER[n], 6);
        EXPECT_LE(T().bytSIREEFFECT[n], 44);
    }
}

// Indices from kSires up to kEntries exist but stay unfilled: empty names and zero ratings.
TEST_F(SireTableTest, EntriesPastTheSiresAreEmpty) {
    for (int n = SireTable::kSires; n < SireTable::kEntries; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(T().strSIRENAME[n].isEmpty());
        EXPECT_EQ(T().bytSIRESPEED[n], 0);
        EXPECT_EQ(T().bytSIRESTAMINA[n], 0);
        EXPECT_EQ(T().bytSIRETEMPER[n], 0);
        EXPECT_EQ(T().bytSIREEFFECT[n], 0);
    }
}

// Each field of every line must name a filled sire, that is, an index below kSires.
TEST_F(SireTableTest, LinesAreTwentyFourDigitsOfFilledSires) {
    for (int l = 0; l < SireTable::kLines; ++l) {
        SCOPED_TRACE(l);
        const QString& line = T().strSIRELINE[l];
        ASSERT_EQ(line.size(), 24);
        for (QChar c : line) {
            EXPECT_TRUE(c >= u'0' && c <= u'9');
        }
        for (int p = 0; p < 8; ++p) {
            EXPECT_LT(At(l, p), SireTable::kSires);
        }
    }
}

// No sire repeats within a line. Across all lines, the owners at position 0 must be exactly 60
// distinct sires.
TEST_F(SireTableTest, LinesBelongToDifferentSiresAndHoldEightDifferentNumbers) {
    std::set<int> owners;
    for (int l = 0; l < SireTable::kLines; ++l) {
        owners.insert(At(l, 0));
        std::set<int> inLine;
        for (int p = 0; p < 8; ++p) {
            inLine.insert(At(l, p));
        }
        EXPECT_EQ(inLine.size(), 8u) << "line " << l;
    }
    EXPECT_EQ(owners.size(), 60u);
}

// Counts how many lines hold each sire, which equals the number of occurrences since numbers
// within a line are distinct. Sire 178 is the only filled sire in no line. Sires 171, 126, 166 and
// 189 are the only ones held by 12 or more lines.
TEST_F(SireTableTest, EverySireButOneOccursInALineAnd171MostOften) {
    std::map<int, int> linesHolding;
    for (int l = 0; l < SireTable::kLines; ++l) {
        for (int p = 0; p < 8; ++p) {
            ++linesHolding[At(l, p)];  // numbers within a line are distinct
        }
    }
    for (int n = 0; n < SireTable::kSires; ++n) {
        if (n == 178) {
            EXPECT_EQ(linesHolding.count(n), 0u);
        } else {
            EXPECT_GT(linesHolding[n], 0) << "sire " << n;
        }
    }
    EXPECT_EQ(linesHolding[171], 28);
    EXPECT_EQ(linesHolding[126], 14);
    EXPECT_EQ(linesHolding[166], 12);
    EXPECT_EQ(linesHolding[189], 12);
    for (const auto& [sire, count] : linesHolding) {
        if (sire != 171 && sire != 126 && sire != 166 && sire != 189) {
            EXPECT_LT(count, 12) << "sire " << sire;
        }
    }
}

// A sire who owns a line and appears inside another line must bring along
// the same ancestors there as in his own line.
TEST_F(SireTableTest, LinesAgreeOnTheAncestorsOfLineOwners) {
    // Maps each owner to his line. The previous test's 60 distinct owners keep one line from
    // overwriting another here.
    std::map<int, int> lineOf;
    for (int l = 0; l < SireTable::kLines; ++l) {
        lineOf[At(l, 0)] = l;
    }
    // Returns the position whose relation equals the given string, or -1. The empty relation maps
    // to 0, the owner.
    auto positionOf = [](const QString& relation) {
        for (int p = 0; p < 8; ++p) {
            if (relation == QString::fromUtf8(kRelation[p])) return p;
        }
        return -1;
    };
    int compared = 0;
    // Example: if position 1 (父) holds a line owner, then positions 2, 3 and 4 here (父父, 父父父, 父母父)
    // lose their leading 父. They must equal positions 1, 2 and 5 (父, 父父, 母父) of his own line.
    for (int l = 0; l < SireTable::kLines; ++l) {
        for (int p = 1; p < 8; ++p) {
            auto own = lineOf.find(At(l, p));
            if (own == lineOf.end()) continue;
            const QString base = QString::fromUtf8(kRelation[p]);
            for (int q = 1; q < 8; ++q) {
                const QString rel = QString::fromUtf8(kRelation[q]);
                // When q == p, stripping would leave the empty relation, which is the owner
                // himself rather than an ancestor. Relations not starting with the base are not
                // ancestors of the sire at p.
                if (q == p || !rel.startsWith(base)) continue;
                const int there = positionOf(rel.mid(base.size()));
                // The stripped relation must name a real ancestor position; 0 or -1 would mean it
                // does not.
                ASSERT_GT(there, 0);
                EXPECT_EQ(At(own->second, there), At(l, q))
                    << "line " << l << " position " << q << " vs line " << own->second;
                ++compared;
            }
        }
    }
    // Keeps the check from passing vacuously when no ancestor is a line owner.
    EXPECT_GT(compared, 0);
}

// Full histograms of speed, stamina and temper over the filled sires, matched exactly. A missing
// key means no sire has that value, such as speed 2. Each map's counts sum to 227, the number of
// filled sires.
TEST_F(SireTableTest, RatingCountsMatchTheBreedingData) {
    struct Column {
        const char* what;
        const std::array<std::uint8_t, SireTable::kEntries>& values;
        std::map<int, int> counts;
    };
    const Column columns[] = {
        {"speed", T().bytSIRESPEED, {{1, 1}, {3, 6}, {4, 9}, {5, 20}, {6, 38}, {7, 36}, {8, 61}, {9, 29}, {10, 27}}},
        {"stamina", T().bytSIRESTAMINA, {{3, 2}, {4, 11}, {5, 26}, {6, 38}, {7, 50}, {8, 42}, {9, 32}, {10, 26}}},
        {"temperament", T().bytSIRETEMPER, {{0, 32}, {1, 31}, {2, 37}, {3, 25}, {4, 54}, {5, 29}, {6, 19}}},
    };
    for (const Column& c : columns) {
        std::map<int, int> got;
        for (int n = 0; n < SireTable::kSires; ++n) ++got[c.values[n]];
        EXPECT_EQ(got, c.counts) << c.what;
    }
    // Sire 226 is the one sire behind the single speed-1 count.
    EXPECT_EQ(T().bytSIRESPEED[226], 1);

    // Effect 0 covers 75 sires. The remaining 152 use 33 distinct codes, none of them the eleven
    // listed.
    std::map<int, int> effects;
    for (int n = 0; n < SireTable::kSires; ++n) ++effects[T().bytSIREEFFECT[n]];
    EXPECT_EQ(effects[0], 75);
    EXPECT_EQ(effects.size(), 34u);  // code 0 and 33 others
    for (int unused : {13, 16, 26, 28, 29, 30, 37, 38, 40, 41, 42}) {
        EXPECT_EQ(effects.count(unused), 0u) << "code " << unused;
    }
}

// Repeated names at different indices (7 and 173, 118 and 131) carry their own ratings. Rows 227
// and 999 sample the empty tail.
TEST_F(SireTableTest, NamedRowsAndEdgeEntries) {
    struct Row {
        int n;
        const char* name;
        int speed, stamina, temper, effect;
    };
    const Row rows[] = {
        {0, "アサティチュ", 6, 9, 0, 2},
        {93, "バッチュウパサー", 10, 9, 3, 32},
        {7, "オンリーチュウライフ", 5, 10, 0, 25},
        {173, "オンリーチュウライフ", 5, 6, 0, 0},
        {118, "チュウトップ", 4, 8, 0, 15},
        {131, "チュウトップ", 6, 6, 3, 0},
        {171, "ノーザンダンチュウ", -1, -1, -1, -1},
        {178, "パーチュロン", 10, 10, 3, 43},
        {226, "チュードン", 1, 10, 0, 19},
        {227, "", 0, 0, 0, 0},
        {999, "", 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(T().strSIRENAME[r.n], QString::fromUtf8(r.name));
        // A negative speed marks rows where only the name is checked, as for 171.
        if (r.speed < 0) continue;
        EXPECT_EQ(T().bytSIRESPEED[r.n], r.speed);
        EXPECT_EQ(T().bytSIRESTAMINA[r.n], r.stamina);
        EXPECT_EQ(T().bytSIRETEMPER[r.n], r.temper);
        EXPECT_EQ(T().bytSIREEFFECT[r.n], r.effect);
    }
}

TEST_F(SireTableTest, FirstAndLastLinesAreStoredInOrder) {
    EXPECT_EQ(T().strSIRELINE[0], QStringLiteral("000216171166197123194093"));
    EXPECT_EQ(T().strSIRELINE[59], QStringLiteral("076116171166093050128106"));
    EXPECT_EQ(T().strSIRENAME[At(0, 0)], QStringLiteral("アサティチュ"));
    EXPECT_EQ(T().strSIRENAME[At(0, 7)], QStringLiteral("バッチュウパサー"));
}

// SireAt reads field k from characters 3k to 3k+2, stopping at the string's end or at a character
// that is not an ASCII digit. It returns 0 for a field outside the string or with no leading
// digit. In the 45-character pedigree, k = 14 covers characters 42 to 44, "060", giving 60. k = 15
// starts at 45, past the end.
TEST(SireAt, ReadsThreeDigitFieldsAndStaysInsideTheTable) {
    const QString line = QStringLiteral("000216171166197123194093");
    const QString pedigree = line + QStringLiteral("999010002030040050060");
    struct Case {
        QString digits;
        int k;
        int want;
    };
    const Case cases[] = {
        {line, 0, 0},
        {line, 1, 216},
        {line, 7, 93},
        {pedigree, 8, 999},
        {pedigree, 14, 60},
        {pedigree, 15, 0},       // past the end
        {line, -1, 0},
        {QString(), 0, 0},
        {QStringLiteral("0216"), 1, 6},   // short last field: the digits there
        {QStringLiteral("12x456"), 0, 12},  // stops at a non-digit
        {QStringLiteral("abc"), 0, 0},
        {QStringLiteral("１２３"), 0, 0},  // full-width digits are not digits here
        {line, 1 << 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits.toStdString() + " k=" + std::to_string(c.k));
        EXPECT_EQ(SireAt(c.digits, c.k), c.want);
    }
}

}  // namespace
}  // namespace polka
