#pragma once
// The letter code of the save files: numbers as capital letters in base 26
// ("A" = 0), the permuted name line, and the coded lines that end in a sum.

#include "core/GameState.h"

#include <QString>
#include <array>
#include <optional>

namespace polka {

// Four letters, most significant first: 0 "AAAA", 25 "AAAZ", 32767 "BWMH".
// n is taken as 0 to 32767 (values beyond are held at the nearer end).
QString EncodeNumber(int n);

// The last width letters of the code (width 1, 2 or 4): the value modulo 26^width.
QString EncodeField(int n, int width);

// The largest value a field of width letters holds: 25 for one, 675 for two.
constexpr int FieldMax(int width) { return width <= 0 ? 0 : 26 * (FieldMax(width - 1) + 1) - 1; }

// The value of 1 to 4 characters, each adding (code - 65) times its weight;
// characters other than "A" to "Z" are not refused (the line checks catch
// them). Nothing (an error) for an empty or over-long text, or a character
// whose share leaves the signed 16-bit range (a first letter beyond "B" of four).
std::optional<int> DecodeNumber(QStringView s);

// The fixed order of the ten name positions: character i of the field is
// character kNameOrder[i] of the padded name (both counted from 0).
inline constexpr std::array<int, 10> kNameOrder = {3, 8, 0, 6, 9, 1, 5, 2, 7, 4};

// The name line: the name padded with full-width spaces to ten characters,
// written in the permuted order, then its length as four letters.
QString MakeNameLine(const QString& name);

// The name held by a whole name line; nothing when its length does not decode.
std::optional<QString> ReadNameLine(const QString& line);

// How a coded line read.
enum class LineCheck {
    kOk,
    kDamaged,  // its sum differs, or a value lies outside its field's range
    kError,    // a field does not decode, or its value cannot be held at all
};

inline constexpr int kByteMax = 255;
inline constexpr int kNoTypeLimit = 1 << 30;

// Decodes the fields of one coded line by their fixed places and judges the line.
class CodedLineReader {
public:
    explicit CodedLineReader(const QString& line) : line_(line) {}
    // The value of letters start .. start+width-1 (counted from 1). A value
    // that cannot be held at all (negative, above typeMax) is an error; one
    // above limit marks the line damaged. Gives 0 for an error.
    int Take(qsizetype start, qsizetype width, int limit, int typeMax);
    // Compares the sum letters with the sum of the values taken.
    void CompareSum(QStringView letters, int sum);
    LineCheck Check() const;
    // Every value taken decoded into its field's range (the sum aside).
    bool ValuesUsable() const { return !error_ && !outOfRange_; }

private:
    const QString& line_;
    bool error_ = false;
    bool outOfRange_ = false;
    bool sumDiffers_ = false;
};

// The eight stored values of an ability line, as whole numbers.
struct AbilityValues {
    int speed = 0;     // speed x 100
    int accel = 0;     // acceleration x 100
    int guts = 0;      // guts x 100
    int stamina = 0;   // stamina x 10
    int dex = 0;       // dexterity x 100
    int quirk = 0;
    int quirkRate = 0;
    int style = 0;
};

// The quirk rate as a one-letter field holds it: every roll is certain from
// 20 on, so 25 races the same as anything above it.
inline int StoredQuirkRate(int rate) { return rate > 25 ? 25 : rate; }

// The ability line (27 letters) of the mouse.
QString MakeAbilityLine(const MouseRecord& mouse);

struct AbilityRead {
    LineCheck check = LineCheck::kError;
    bool usable = false;   // every value in its range, whether or not the sum agrees
    AbilityValues values;
};
AbilityRead ReadAbilityLine(const QString& line);

// Puts decoded ability values into the mouse.
void StoreAbilities(MouseRecord& mouse, const AbilityValues& values);

// The pedigree line (34 letters) of a 45-digit pedigree.
QString MakePedigreeLine(const QString& keto);

struct PedigreeRead {
    LineCheck check = LineCheck::kError;
    QString keto;  // the 45 digits, whether or not the sum agrees; empty when a
                   // number did not decode into its field
};
PedigreeRead ReadPedigreeLine(const QString& line);

// Characters of a line counted from 1, as far as the line reaches.
QStringView LineMid(const QString& line, qsizetype start, qsizetype length);
// The last length characters of a line (all of it when shorter).
QStringView LineRight(const QString& line, qsizetype length);

}  // namespace polka
