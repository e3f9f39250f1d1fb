/*
 * Tests a codec that writes numbers as fixed-width base-26 letter fields ('A' is 0), with each
 * letter taken as its code minus 'A'. Names, abilities and pedigrees are stored as lines of such
 * fields. A name line holds the name padded and permuted, followed by its length. Ability and
 * pedigree lines end in a four-letter sum that their readers check along with each field's range.
 */
#include "core/Codec.h"

#include <gtest/gtest.h>

namespace polka {
namespace {

using namespace Qt::Literals::StringLiterals;

// The full-width ideographic space, which pads a name line to its ten places.
const QString kSpace(QChar(0x3000));

TEST(NumberCode, EncodesAndDecodesTheKnownCodes) {
    // For example, 32767 as "BWMH" is 1*17576 + 22*676 + 12*26 + 7.
    struct Case { int n; int width; const char* code; } cases[] = {
        {0, 4, "AAAA"},     {25, 4, "AAAZ"},    {26, 4, "AABA"},  {675, 4, "AAZZ"},
        {676, 4, "ABAA"},   {17576, 4, "BAAA"}, {32767, 4, "BWMH"},
        {152, 2, "FW"},     {72, 2, "CU"},      {675, 2, "ZZ"},   {676, 2, "AA"},
        {25, 1, "Z"},       {26, 1, "A"},       {30, 1, "E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeField(c.n, c.width), QString::fromLatin1(c.code)) << c.n;
        // A field keeps the value modulo 26^width.
        int modulo = c.width == 1 ? 26 : c.width == 2 ? 676 : 1 << 30;
        // Width 4 gets a modulus larger than any case, so its values come back whole, while 676 in
        // two letters wraps to "AA" and decodes as 0.
        EXPECT_EQ(DecodeNumber(QString::fromLatin1(c.code)), c.n % modulo) << c.code;
    }
    // EncodeNumber is the four-letter field, so 152 gains two leading A's.
    EXPECT_EQ(EncodeNumber(152), "AAFW");
}

TEST(NumberCode, EveryFullCodeComesBack) {
    // Covers every value from 0 through 32767, so a single off-by-one in any place value fails
    // here.
    for (int n = 0; n <= 32767; ++n) {
        ASSERT_EQ(DecodeNumber(EncodeNumber(n)), n);
    }
}

TEST(NumberCode, DecodeRefusesWhatCannotBeANumberOnly) {
    EXPECT_FALSE(DecodeNumber(u""));
    EXPECT_FALSE(DecodeNumber(u"CAAA"));   // beyond the signed 16-bit range
    EXPECT_FALSE(DecodeNumber(u"ZZZZ"));
    EXPECT_FALSE(DecodeNumber(u"AAAAA"));  // no field is wider than four
    // BZZZ is 17576 + 16900 + 650 + 25; the refusal of CAAA, one more, shows where DecodeNumber's
    // own limit lies.
    EXPECT_EQ(DecodeNumber(u"BZZZ"), 35151);  // decodes; the line check judges it
    // A lower-case a is 'a' - 'A' = 32, and @ sits one code below 'A', which makes it -1.
    EXPECT_EQ(DecodeNumber(u"a"), 32);        // not refused, out of a field's range
    EXPECT_EQ(DecodeNumber(u"@"), -1);
    EXPECT_FALSE(DecodeNumber(u"\u8140"));    // far outside any range
}

TEST(NameLine, IsPaddedPermutedAndEndsInTheLength) {
    // Character i of the field is character kNameOrder[i] of the padded name.
    EXPECT_EQ(MakeNameLine(u"チュウ　ムサシ"_s),
              kSpace + kSpace + u"チシ"_s + kSpace + u"ュサウ"_s + kSpace + u"ムAAAH"_s);
    // This line shows the order: the field reads name places 3, 8, 0, 6, 9, 1, 5, 2, 7, 4. The
    // length 10 is then written as AAAK.
    EXPECT_EQ(MakeNameLine(u"ABCDEFGHIJ"_s), "DIAGJBFCHEAAAK");
    const QString one = MakeNameLine(u"X"_s);
    EXPECT_EQ(one.size(), 14);
    // One character leaves nine of the ten places filled with padding.
    EXPECT_EQ(one.count(kSpace), 9);
    EXPECT_TRUE(one.endsWith("AAAB"));
}

TEST(NameLine, ReadsBackEveryNameAsWritten) {
    const QString names[] = {
        u"ムサシ"_s, u"X"_s, u"ABCDEFGHIJ"_s, u"チュウ　"_s,  // a trailing full-width space stays
        u"a,b"_s, u" lead"_s, u"\"q\""_s, u"  "_s, u""_s, u"～①髙"_s,
    };
    for (const QString& name : names) {
        // Trailing spaces, commas, quotes and the empty name all survive, so padding is told apart
        // from content by the length field alone.
        EXPECT_EQ(ReadNameLine(MakeNameLine(name)), name) << name.toStdString();
    }
    // A name longer than ten characters loses its end.
    EXPECT_EQ(ReadNameLine(MakeNameLine(u"ABCDEFGHIJKL"_s)), "ABCDEFGHIJ");
}

TEST(NameLine, ShortOrBrokenLinesNeverReadPastTheirEnd) {
    EXPECT_FALSE(ReadNameLine(u""_s));
    EXPECT_FALSE(ReadNameLine(u"ABCDEFGHIJZZZZ"_s));  // length does not decode
    EXPECT_EQ(ReadNameLine(u"AAAD"_s), "AAD");        // only the places there are
    // A length of 25 still reads only the ten places, undone through the inverse of the order
    // shown in MakeNameLine's test.
    EXPECT_EQ(ReadNameLine(u"ABCDEFGHIJAAAZ"_s), "CFHAJGDIBE");
}

MouseRecord SampleMouse() {
    MouseRecord m;
    m.dblSPEED = 12.345;
    m.dblACCEL = 8.5;
    m.dblGUTS = 7.25;
    m.dblSTAMINA = 15.3;
    m.dblDEX = 9.99;
    m.bytQUIRK = kQuirkBolts;
    m.bytQUIRKRATE = 13;
    m.bytSTYLE = kSenkou;
    return m;
}

TEST(AbilityLine, WritesTheWholeHundredthsAndTheirSum) {
    EXPECT_EQ(MakeAbilityLine(MouseRecord{}), "AAAAAAAAAAAAAAAAAAAAAAAAAAA");
    const QString line = MakeAbilityLine(SampleMouse());
    // Fields are speed ABVM=1234, accel ABGS=850, guts ABBX=725, stamina AAFX=153 (tenths), dex
    // ABML=999, quirk C, rate N=13 and style B. The sum AFWZ is 3977, the total of all eight.
    EXPECT_EQ(line, "ABVMABGSABBXAAFXABMLCNBAFWZ");
    const AbilityRead read = ReadAbilityLine(line);
    ASSERT_EQ(read.check, LineCheck::kOk);
    MouseRecord back;
    StoreAbilities(back, read.values);
    EXPECT_DOUBLE_EQ(back.dblSPEED, 12.34);  // 12.345 is saved as 1234
    EXPECT_DOUBLE_EQ(back.dblSTAMINA, 15.3);
    EXPECT_DOUBLE_EQ(back.dblDEX, 9.99);
    EXPECT_EQ(back.bytQUIRK, kQuirkBolts);
    EXPECT_EQ(back.bytQUIRKRATE, 13);
    EXPECT_EQ(back.bytSTYLE, kSenkou);
}

TEST(AbilityLine, AValueReadBackIsWrittenAgainUnchanged) {
    // k / 100 times 100 falls just below k for many k (0.29 x 100 = 28.99...).
    for (int k = 0; k <= 32767; ++k) {
        MouseRecord m;
        m.dblSPEED = k / 100.0;
        m.dblSTAMINA = k / 10.0;
        // Speed goes through hundredths and stamina through tenths, and both must give back
        // exactly k.
        const AbilityRead read = ReadAbilityLine(MakeAbilityLine(m));
        ASSERT_EQ(read.values.speed, k);
        ASSERT_EQ(read.values.stamina, k);
    }
}

TEST(AbilityLine, AQuirkRateAboveItsFieldIsStoredAs25AndPassesItsCheck) {
    MouseRecord m = SampleMouse();
    m.bytQUIRKRATE = 30;
    const AbilityRead read = ReadAbilityLine(MakeAbilityLine(m));
    EXPECT_EQ(read.check, LineCheck::kOk);
    // The rate has one letter, so 30 is written as Z (25), and the sum is computed from 25.
    EXPECT_EQ(read.values.quirkRate, 25);
}

TEST(AbilityLine, ChecksItsSumAndTheRangeOfEveryField) {
    const QString good = "ABVMABGSABBXAAFXABMLCNBAFWZ";
    // kDamaged marks a line whose fields decode but whose sum or ranges fail; kError marks one
    // whose fields cannot all be read.
    struct Case { const char* what; QString line; LineCheck check; } cases[] = {
        {"one letter changed", QString(good).replace(2, 1, "W"), LineCheck::kDamaged},
        // quirk 5 with a sum that agrees
        {"quirk out of range", "AAAAAAAAAAAAAAAAAAAAFAAAAAF", LineCheck::kDamaged},
        {"style out of range", "AAAAAAAAAAAAAAAAAAAAAAFAAAF", LineCheck::kDamaged},
        {"ability above 32767", "BZZZAAAAAAAAAAAAAAAAAAABZZZ", LineCheck::kDamaged},
        {"negative field", "AAA@AAAAAAAAAAAAAAAAAAAAAAA", LineCheck::kError},
        {"cut short", good.left(20), LineCheck::kError},
        {"empty", "", LineCheck::kError},
        {"sum not a number", good.left(23) + "CAAA", LineCheck::kError},
        {"lower-case quirk", "AAAAAAAAAAAAAAAAAAAAbAAABG", LineCheck::kDamaged},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadAbilityLine(c.line).check, c.check) << c.what;
}

TEST(PedigreeLine, WritesFifteenTwoLetterNumbersAndReadsThreeDigitsEach) {
    const QString keto = "007045226000100012003150200031064099120005088";
    const QString line = MakePedigreeLine(keto);
    // Each three-digit number becomes two letters, e.g. 045 as BT = 26 + 19. The four letters
    // ABSG, which decode to 1150, come after the fifteen pairs.
    EXPECT_EQ(line, "AHBTISAADWAMADFUHSBFCMDVEQAFDKABSG");
    const PedigreeRead read = ReadPedigreeLine(line);
    EXPECT_EQ(read.check, LineCheck::kOk);
    EXPECT_EQ(read.keto, keto);
}

TEST(PedigreeLine, ASireBeyondTwoLettersOrAChangedLetterFailsItsCheck) {
    // 700 keeps 700 mod 676 in its field while the sum holds all of it.
    const QString wide = "700" + QString(42, u'0');
    EXPECT_EQ(ReadPedigreeLine(MakePedigreeLine(wide)).check, LineCheck::kDamaged);

    QString line = MakePedigreeLine("007045226000100012003150200031064099120005088");
    line[5] = u'A';
    const PedigreeRead read = ReadPedigreeLine(line);
    EXPECT_EQ(read.check, LineCheck::kDamaged);
    EXPECT_EQ(read.keto.size(), 45);  // still whole digits, for the reader that keeps them

    EXPECT_EQ(ReadPedigreeLine("AH").check, LineCheck::kError);
    // Each a decodes to 32, above a letter's 0 to 25, so no digits are produced.
    const PedigreeRead odd = ReadPedigreeLine(QString(30, u'a') + "AAAA");
    EXPECT_NE(odd.check, LineCheck::kOk);
    EXPECT_TRUE(odd.keto.isEmpty());  // numbers outside their field give no pedigree
}

}  // namespace
}  // namespace polka
