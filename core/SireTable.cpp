/*
 * Copies the compiled-in sire rows and sire lines into a SireTable and reads sire numbers out of
 * digit strings, three digits per number.
 */
#include "core/SireTable.h"

namespace polka {

namespace {

struct SireRow {
    const char* name;  // UTF-8
    std::uint8_t speed;
    std::uint8_t stamina;
    std::uint8_t temper;
    std::uint8_t effect;
};

#include "core/SireData.inc"

}  // namespace

void FillSireTables(SireTable& table) {
    for (int i = 0; i < SireTable::kLines; ++i) {
        table.strSIRELINE[i] = QString::fromLatin1(kSireLines[i]);
    }
    for (int n = 0; n < SireTable::kSires; ++n) {
        const SireRow& row = kSireRows[n];
        table.strSIRENAME[n] = QString::fromUtf8(row.name);
        table.bytSIRESPEED[n] = row.speed;
        table.bytSIRESTAMINA[n] = row.stamina;
        table.bytSIRETEMPER[n] = row.temper;
        table.bytSIREEFFECT[n] = row.effect;
    }
}

int SireAt(const QString& digits, int k) {
    // k equal to size/3 is allowed and reads the partial or empty tail: with 24 digits and k 8
    // nothing is read, giving 0.
    if (k < 0 || k > digits.size() / 3) {
        return 0;
    }
    int value = 0;
    for (qsizetype i = 3 * qsizetype(k); i < digits.size() && i < 3 * qsizetype(k) + 3; ++i) {
        const char16_t c = digits[i].unicode();
        // A non-digit ends the number, so "4x7" reads 4.
        if (c < u'0' || c > u'9') {
            break;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace polka
