#pragma once
// The fixed breeding data: 227 sires and the 60 sire lines on offer.

#include <QString>
#include <array>
#include <cstdint>

namespace polka {

struct SireTable {
    static constexpr int kEntries = 1000;   // any three-digit number indexes an entry
    static constexpr int kSires = 227;      // 0..226 are filled
    static constexpr int kLines = 60;

    std::array<QString, kEntries> strSIRENAME;
    std::array<std::uint8_t, kEntries> bytSIRESPEED{};
    std::array<std::uint8_t, kEntries> bytSIRESTAMINA{};
    std::array<std::uint8_t, kEntries> bytSIRETEMPER{};
    std::array<std::uint8_t, kEntries> bytSIREEFFECT{};
    std::array<QString, kLines> strSIRELINE;  // 24 digits each
};

// Fills the table from the constant data compiled into the program.
void FillSireTables(SireTable& table);

// Sire number at position k (from 0) of a sire line (24 digits) or pedigree
// (45 digits): the three digits from character 3k. Reads the leading ASCII
// digits of those three characters; a missing or non-digit field reads 0, so
// the result always indexes the table (0..999).
int SireAt(const QString& digits, int k);

}  // namespace polka
