#pragma once
// Shared by the file-reader fuzz targets: one faked game for the whole run and
// a way to put the input where a reader looks for its file.

#include "core/testing/Fakes.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace polka::fuzz {

// The program folder lives in memory when it can: every input is a file write,
// and the writers sync their files to disk.
inline testing::GameHarness* NewHarness() {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
    return new testing::GameHarness;
}

inline testing::GameHarness& Harness() {
    static std::unique_ptr<testing::GameHarness> owner(NewHarness());
    testing::GameHarness& harness = *owner;
    harness.messages.texts.clear();
    harness.messages.titles.clear();
    return harness;
}

inline void PutFile(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
        static_cast<qint64>(size)) {
        std::abort();
    }
}

// A broken property: report it and stop, so libFuzzer keeps the input.
inline void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

inline bool IsPedigree(const QString& keto) {
    if (keto.size() != 45) return false;
    for (QChar c : keto) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

// The fields an entry file holds, after a successful read.
inline void RequireEntryInRange(const MouseRecord& m) {
    Require(m.strNAME.size() <= 10, "name of at most ten characters");
    // Races and wins load as any byte; SS wins only as far as their one letter holds.
    Require(m.bytSSWINS <= 25, "SS wins within their letter");
    Require(m.bytQUIRK <= 4 && m.bytQUIRKRATE <= 25 && m.bytSTYLE <= 4, "quirk and style in range");
    Require(m.dblSPEED >= 0 && m.dblSPEED <= 327.67 && m.dblSTAMINA <= 3276.7, "abilities in range");
    Require(IsPedigree(m.strKETO), "45-digit pedigree");
}

inline bool SameEntry(const MouseRecord& a, const MouseRecord& b) {
    return a.strNAME == b.strNAME && a.bytRACES == b.bytRACES && a.bytWINS == b.bytWINS &&
           a.bytSSWINS == b.bytSSWINS && a.strKETO == b.strKETO && a.dblSPEED == b.dblSPEED &&
           a.dblACCEL == b.dblACCEL && a.dblGUTS == b.dblGUTS && a.dblSTAMINA == b.dblSTAMINA &&
           a.dblDEX == b.dblDEX && a.bytQUIRK == b.bytQUIRK && a.bytQUIRKRATE == b.bytQUIRKRATE &&
           a.bytSTYLE == b.bytSTYLE;
}

}  // namespace polka::fuzz
