/*
 * Numbers become four capital letters in base 26 and back, and the save lines are built and read
 * here: the permuted name line, the ability line and the pedigree line, each coded line ending in
 * the sum of its values. Readers go through CodedLineReader: each Take decodes one field at its
 * fixed place and raises an error or out-of-range flag, CompareSum checks the trailing sum, and
 * Check grades the line. The flags only accumulate, so Check belongs after every Take and
 * CompareSum.
 */
#include "core/Codec.h"

#include <algorithm>
#include <cmath>

namespace polka {
namespace {

constexpr int kFullCodeMax = 32767;
// The powers 26^3 down to 1; a shorter text uses the last ones, so "BA" is 1 x 26 + 0 = 26.
constexpr int kWeights[4] = {17576, 676, 26, 1};
const QChar kFullWidthSpace(0x3000);

// Whole part of value x scale. The tiny allowance keeps a value that was read
// back as k / 100 at k: 0.29 x 100 is 28.999999999999996 in binary floating point.
int StoredAbility(double value, int scale) {
    const double scaled = std::floor(value * scale + 1e-6);
    // A NaN fails this test as well as a negative, and both store as 0.
    if (!(scaled >= 0)) return 0;
    return scaled > kFullCodeMax ? kFullCodeMax : static_cast<int>(scaled);
}

int Clamp(int n) { return std::clamp(n, 0, kFullCodeMax); }

}  // namespace

int CodedLineReader::Take(qsizetype start, qsizetype width, int limit, int typeMax) {
    // A field past the end of the line gives an empty view, which does not decode and so counts as
    // an error.
    auto value = DecodeNumber(LineMid(line_, start, width));
    if (!value || *value < 0 || *value > typeMax) {
        error_ = true;
        return 0;
    }
    // A value above limit is still returned; only the line is marked damaged.
    if (*value > limit) outOfRange_ = true;
    return *value;
}

void CodedLineReader::CompareSum(QStringView letters, int sum) {
    auto value = DecodeNumber(letters);
    if (!value) {
        error_ = true;
    } else if (*value != sum) {
        sumDiffers_ = true;
    }
}

LineCheck CodedLineReader::Check() const {
    if (error_) return LineCheck::kError;
    return outOfRange_ || sumDiffers_ ? LineCheck::kDamaged : LineCheck::kOk;
}

QString EncodeNumber(int n) {
    n = Clamp(n);
    QString code(4, u'A');
    // Least significant letter first: 27 gives "B" (27 % 26 = 1), then n = 1 gives "B", then "A"
    // twice, so "AABB".
    for (int i = 3; i >= 0; --i) {
        code[i] = QChar(u'A' + n % 26);
        n /= 26;
    }
    return code;
}

// For example 30 at width 1 is the last letter of "AABE", "E", which is 4 = 30 mod 26.
QString EncodeField(int n, int width) { return EncodeNumber(n).right(width); }

std::optional<int> DecodeNumber(QStringView s) {
    if (s.isEmpty() || s.size() > 4) return std::nullopt;
    int total = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int weight = kWeights[4 - s.size() + i];
        const int share = (static_cast<int>(s[i].unicode()) - 65) * weight;
        // A first letter of "C" in four weighs 2 x 17576 = 35152 and is refused; letters below "A"
        // give negative shares, which the callers reject.
        if (share < -32768 || share > kFullCodeMax) return std::nullopt;
        total += share;
    }
    return total;
}

QString MakeNameLine(const QString& name) {
    // A name over ten characters is cut to ten here, while the length written after it is the full
    // length.
    const QString padded = (name + QString(10, kFullWidthSpace)).left(10);
    QString line;
    line.reserve(14);
    for (int from : kNameOrder) line += padded[from];
    return line + EncodeNumber(static_cast<int>(std::min<qsizetype>(name.size(), kFullCodeMax)));
}

std::optional<QString> ReadNameLine(const QString& line) {
    auto length = DecodeNumber(LineRight(line, 4));
    if (!length || *length < 0) return std::nullopt;
    // Character j of the padded name stands at the place i with kNameOrder[i] == j;
    // places past the end of a short line give nothing.
    QString padded;
    for (int j = 0; j < 10; ++j) {
        const auto at = std::find(kNameOrder.begin(), kNameOrder.end(), j) - kNameOrder.begin();
        if (at < line.size()) padded += line[at];
    }
    // Cutting at the stored length drops the full-width padding.
    return padded.left(*length);
}

QString MakeAbilityLine(const MouseRecord& mouse) {
    const int values[8] = {
        StoredAbility(mouse.dblSPEED, 100), StoredAbility(mouse.dblACCEL, 100),
        StoredAbility(mouse.dblGUTS, 100),  StoredAbility(mouse.dblSTAMINA, 10),
        StoredAbility(mouse.dblDEX, 100),   mouse.bytQUIRK,
        StoredQuirkRate(mouse.bytQUIRKRATE), mouse.bytSTYLE,
    };
    QString line;
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        // Letters 1 to 20 hold the five abilities, 21 to 23 the three small values, and 24 to 27
        // the sum.
        line += EncodeField(values[i], i < 5 ? 4 : 1);
        sum += values[i];
    }
    return line + EncodeNumber(sum);
}

AbilityRead ReadAbilityLine(const QString& line) {
    CodedLineReader in(line);
    AbilityValues v;
    v.speed = in.Take(1, 4, kFullCodeMax, kNoTypeLimit);
    v.accel = in.Take(5, 4, kFullCodeMax, kNoTypeLimit);
    v.guts = in.Take(9, 4, kFullCodeMax, kNoTypeLimit);
    v.stamina = in.Take(13, 4, kFullCodeMax, kNoTypeLimit);
    v.dex = in.Take(17, 4, kFullCodeMax, kNoTypeLimit);
    // Quirk codes above kQuirkNone (4) mark the line damaged, while anything up to 255 can still
    // be held.
    v.quirk = in.Take(21, 1, kQuirkNone, kByteMax);
    v.quirkRate = in.Take(22, 1, 25, kByteMax);
    v.style = in.Take(23, 1, kOikomi, kByteMax);
    // A field that failed counts 0 in this sum.
    in.CompareSum(LineMid(line, 24, 4),
                  v.speed + v.accel + v.guts + v.stamina + v.dex + v.quirk + v.quirkRate + v.style);
    return {in.Check(), in.ValuesUsable(), v};
}

void StoreAbilities(MouseRecord& mouse, const AbilityValues& v) {
    mouse.dblSPEED = v.speed / 100.0;
    mouse.dblACCEL = v.accel / 100.0;
    mouse.dblGUTS = v.guts / 100.0;
    mouse.dblSTAMINA = v.stamina / 10.0;
    mouse.dblDEX = v.dex / 100.0;
    mouse.bytQUIRK = static_cast<std::uint8_t>(v.quirk);
    mouse.bytQUIRKRATE = static_cast<std::uint8_t>(v.quirkRate);
    mouse.bytSTYLE = static_cast<std::uint8_t>(v.style);
}

QString MakePedigreeLine(const QString& keto) {
    QString line;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        // The number a run of three digits starts with, as far as it has digits.
        int number = 0;
        // Digits 3i+1 to 3i+3 of the pedigree; "12x" gives 12, and a leading non-digit gives 0.
        for (QChar c : LineMid(keto, 3 * i + 1, 3)) {
            if (c < u'0' || c > u'9') break;
            number = number * 10 + (c.unicode() - u'0');
        }
        line += EncodeField(number, 2);
        sum += number;
    }
    return line + EncodeNumber(sum);
}

PedigreeRead ReadPedigreeLine(const QString& line) {
    CodedLineReader in(line);
    QString keto;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const int number = in.Take(2 * i + 1, 2, 675, kNoTypeLimit);
        // Each number comes back as three digits, so 7 becomes "007".
        keto += QStringLiteral("%1").arg(number, 3, 10, QChar(u'0'));
        sum += number;
    }
    in.CompareSum(LineRight(line, 4), sum);
    return {in.Check(), in.ValuesUsable() ? keto : QString()};
}

QStringView LineMid(const QString& line, qsizetype start, qsizetype length) {
    const qsizetype from = start - 1;
    // start counts from 1, so a start of 0 or one past the end gives an empty view.
    if (from < 0 || from >= line.size() || length <= 0) return {};
    return QStringView(line).mid(from, std::min(length, line.size() - from));
}

QStringView LineRight(const QString& line, qsizetype length) {
    return QStringView(line).right(std::min(length, line.size()));
}

}  // namespace polka
