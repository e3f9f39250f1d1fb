/*
 * Reads and writes the game's three kinds of save file as lines of text: a name line, a coded
 * number line closed by a coded sum of its values, an ability line and a pedigree line. Writers
 * build every line first and hand them to WriteTextFile in one call, which writes a temporary file
 * and renames it over the target, so a file is replaced whole or not at all. Readers go line by
 * line through TextFileReader and CodedLineReader and turn faults into messages or cleared slots.
 * The training save and the dams file are written through links; an entry file replaces a link of
 * its name.
 */
#include "core/SaveFiles.h"

#include "core/Codec.h"
#include "core/FileLookup.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "racing/Video.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace polka {
namespace {

// kMaxCondition is the bound handed to the reader for the condition field; kIntegerMax is the
// largest int16_t, the type intCONDITION is stored as.
constexpr int kMaxCondition = 100;
constexpr int kIntegerMax = 32767;

// The nine values at widths 1,1,1,1,2,2,1,2,1 fill letters 1 to 12, where LoadPromoFile takes them
// back, and their sum follows from letter 13.
QString PromoRecordLine(const MouseRecord& m) {
    const int values[9] = {m.bytYEAR, m.bytMONTH, m.bytWEEK, m.bytRANK, m.bytRACES,
                           m.bytWINS, m.bytSSWINS, m.intCONDITION, m.bytTREND};
    const int widths[9] = {1, 1, 1, 1, 2, 2, 1, 2, 1};
    QString line;
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        line += EncodeField(values[i], widths[i]);
        // Sums the plain values, not their letters: year 1, month 4, week 2 and zeros elsewhere
        // give 7.
        sum += values[i];
    }
    return line + EncodeNumber(sum);
}

// Races take letters 1-2, wins 3-4 and ssWins 5, then their sum, which ReadEntry reads back from
// the last two letters only.
QString EntryRecordLine(const MouseRecord& m) {
    return EncodeField(m.bytRACES, 2) + EncodeField(m.bytWINS, 2) + EncodeField(m.bytSSWINS, 1) +
           EncodeNumber(m.bytRACES + m.bytWINS + m.bytSSWINS);
}

// Reads one private-race entry file into the mouse. With readOn the reading
// goes through every line after a fault, as the race start does.
bool ReadEntry(MouseRecord& m, const QString& path, bool readOn) {
    TextFileReader in(path);
    bool good = true;
    // Marks the file bad and tells the caller whether to stop; with readOn it returns false, so
    // reading goes on to the next line.
    const auto fault = [&] {
        good = false;
        return !readOn;  // true: stop here
    };

    auto line = in.ReadLine();
    // A missing line ends the read with false whatever readOn says, since nothing is left to read
    // on to.
    if (!line) return false;
    if (auto name = ReadNameLine(*line)) {
        m.strNAME = *name;
    } else if (fault()) {
        return false;
    }

    if (!(line = in.ReadLine())) return false;
    {
        const QString field = FirstField(*line);
        CodedLineReader r(field);
        const int races = r.Take(1, 2, FieldMax(2), kByteMax);
        const int wins = r.Take(3, 2, FieldMax(2), kByteMax);
        const int ssWins = r.Take(5, 1, FieldMax(1), kByteMax);
        // Only the last two letters are compared: they hold the whole sum of any real file.
        r.CompareSum(LineRight(field, 2), races + wins + ssWins);
        // Storing comes before the check, so with readOn usable values reach the mouse even when
        // the line then counts as a fault.
        if (r.ValuesUsable()) {
            m.bytRACES = static_cast<std::uint8_t>(races);
            m.bytWINS = static_cast<std::uint8_t>(wins);
            m.bytSSWINS = static_cast<std::uint8_t>(ssWins);
        }
        if (r.Check() != LineCheck::kOk && fault()) return false;
    }

    if (!(line = in.ReadLine())) return false;
    {
        const AbilityRead abilities = ReadAbilityLine(FirstField(*line));
        if (abilities.usable) StoreAbilities(m, abilities.values);
        if (abilities.check != LineCheck::kOk && fault()) return false;
    }

    if (!(line = in.ReadLine())) return false;
    const PedigreeRead pedigree = ReadPedigreeLine(FirstField(*line));
    // The pedigree is kept when its line is sound or, reading on, whenever it yields any text;
    // otherwise the mouse keeps its earlier pedigree.
    if (pedigree.check == LineCheck::kOk || (readOn && !pedigree.keto.isEmpty())) {
        m.strKETO = pedigree.keto;
    }
    // Any earlier fault or a faulty pedigree fails the whole read, though values already stored
    // stay in the mouse.
    return good && pedigree.check == LineCheck::kOk;
}

}  // namespace

bool SavePromoFile(Game& game) {
    const MouseRecord& m = game.mouse;
    // With kFollow, a link named like the save is written through to the file it leads to.
    const bool written = WriteTextFile(game.PathOf(kPromoFile),
                                       {MakeNameLine(m.strNAME), PromoRecordLine(m), MakeAbilityLine(m),
                                        MakePedigreeLine(m.strKETO)},
                                       AtLink::kFollow);
    if (!written) game.Message(kMsgWeekNotSaved);
    return written;
}

bool LoadPromoFile(Game& game) {
    MouseRecord& m = game.mouse;
    // Every failure clears the name, so an empty name marks a mouse that did not load.
    const auto fail = [&](const QString& message) {
        m.strNAME.clear();
        game.Message(message);
        return false;
    };
    // Returns true when the load must stop: kError reads as no save at all, any other fault as a
    // damaged one.
    const auto failed = [&](LineCheck check) {
        if (check == LineCheck::kOk) return false;
        fail(check == LineCheck::kError ? kMsgNoPromo : kMsgPromoDamaged);
        return true;
    };

    TextFileReader in(game.PathOf(kPromoFile));
    auto line = in.ReadLine();
    if (!line) return fail(kMsgNoPromo);
    auto name = ReadNameLine(*line);
    if (!name) return fail(kMsgNoPromo);
    m.strNAME = *name;

    if (!(line = in.ReadLine())) return fail(kMsgNoPromo);
    {
        const QString field = FirstField(*line);
        CodedLineReader r(field);
        const int year = r.Take(1, 1, 1, kByteMax);
        const int month = r.Take(2, 1, 11, kByteMax);
        const int week = r.Take(3, 1, 3, kByteMax);
        const int rank = r.Take(4, 1, kRankS, kByteMax);
        // The counters pick nothing from a table: they load as their letters
        // hold them. The values that pick something stay within their range.
        const int races = r.Take(5, 2, FieldMax(2), kByteMax);
        const int wins = r.Take(7, 2, FieldMax(2), kByteMax);
        const int ssWins = r.Take(9, 1, FieldMax(1), kByteMax);
        const int condition = r.Take(10, 2, kMaxCondition, kIntegerMax);
        const int trend = r.Take(12, 1, kTrendFalling, kByteMax);
        // The sum starts at letter 13, right after the twelve letters of values, and is read as up
        // to four letters.
        r.CompareSum(LineMid(field, 13, 4),
                     year + month + week + rank + races + wins + ssWins + condition + trend);
        // Usable values are stored before the check, so a failing line can still leave them in the
        // mouse while fail clears the name.
        if (r.ValuesUsable()) {
            m.bytYEAR = static_cast<std::uint8_t>(year);
            m.bytMONTH = static_cast<std::uint8_t>(month);
            m.bytWEEK = static_cast<std::uint8_t>(week);
            m.bytRANK = static_cast<std::uint8_t>(rank);
            m.bytRACES = static_cast<std::uint8_t>(races);
            m.bytWINS = static_cast<std::uint8_t>(wins);
            m.bytSSWINS = static_cast<std::uint8_t>(ssWins);
            m.intCONDITION = static_cast<std::int16_t>(condition);
            m.bytTREND = static_cast<std::uint8_t>(trend);
        }
        if (failed(r.Check())) return false;
    }

    if (!(line = in.ReadLine())) return fail(kMsgNoPromo);
    const AbilityRead abilities = ReadAbilityLine(FirstField(*line));
    if (abilities.usable) StoreAbilities(m, abilities.values);
    if (failed(abilities.check)) return false;

    if (!(line = in.ReadLine())) return fail(kMsgNoPromo);
    const PedigreeRead pedigree = ReadPedigreeLine(FirstField(*line));
    if (failed(pedigree.check)) return false;
    m.strKETO = pedigree.keto;
    return true;
}

bool PromoFileExists(const Game& game) { return CanOpenForReading(game.PathOf(kPromoFile)); }

void DeletePromoFile(const Game& game) {
    // Saved through a link, the save is removed there, and the link stays for the next career.
    RemoveTextFile(game.PathOf(kPromoFile), AtLink::kFollow);
}

bool SaveFirmFile(const Game& game) {
    const HomeDam& home = game.home;
    int filled = 0;
    while (filled < HomeDam::kSlots && !home.strHOMENAME[filled].isEmpty()) ++filled;
    // The first line holds the last slot index, so no dams gives -1, which LoadFirmFile reads as
    // an empty file.
    QStringList lines{NumberText(filled - 1)};
    for (int i = 0; i < filled; ++i) {
        const QString wins = EncodeField(home.bytHOMEWINS[i], 2);
        // The wins are written twice: the second copy serves as the coded sum of a line holding
        // one value.
        lines << MakeNameLine(home.strHOMENAME[i]) << wins + wins
              << MakePedigreeLine(home.strHOMEKETO[i]);
    }
    return WriteTextFile(game.PathOf(kFirmFile), lines, AtLink::kFollow);
}

void LoadFirmFile(Game& game) {
    HomeDam& home = game.home;
    const auto clear = [&] {
        for (int i = 0; i < HomeDam::kSlots; ++i) {
            home.strHOMENAME[i].clear();
            home.strHOMEKETO[i].clear();
        }
    };
    // Slots are cleared up front so that a missing file leaves all of them free, and every later
    // fault clears again, so a damaged file never leaves some dams loaded.
    clear();
    TextFileReader in(game.PathOf(kFirmFile));
    if (!in.IsOpen()) return;

    auto line = in.ReadLine();
    const auto last = line ? ParseWholeNumber(FirstField(*line)) : std::nullopt;
    if (!last || *last < 0 || *last >= HomeDam::kSlots) return clear();
    for (int i = 0; i <= *last; ++i) {
        if (!(line = in.ReadLine())) return clear();
        const auto name = ReadNameLine(*line);
        if (!name) return clear();

        if (!(line = in.ReadLine())) return clear();
        const QString field = FirstField(*line);
        CodedLineReader r(field);
        const int wins = r.Take(1, 2, FieldMax(2), kByteMax);
        // With one value the sum is that value, held in the last two letters.
        r.CompareSum(LineRight(field, 2), wins);
        if (r.Check() != LineCheck::kOk) return clear();
        // Name and wins are stored only after their line checks out; a later pedigree fault still
        // clears them.
        home.strHOMENAME[i] = *name;
        home.bytHOMEWINS[i] = static_cast<std::uint8_t>(wins);

        if (!(line = in.ReadLine())) return clear();
        const PedigreeRead pedigree = ReadPedigreeLine(FirstField(*line));
        if (pedigree.check != LineCheck::kOk) return clear();
        home.strHOMEKETO[i] = pedigree.keto;
    }
}

QString PrivateEntryPath(const Game& game) {
    // The lists tell entry files apart without regard to case, so one that
    // differs only in case is the same entry.
    return PathNoCase(game.core.strPATH, kPrivateFolder + game.mouse.strNAME + QStringLiteral(".Prv"));
}

bool SavePrivateEntry(Game& game) {
    const MouseRecord& m = game.mouse;
    // The name becomes a file name: one that would name anything but a plain
    // file in "Private" is refused before anything is written. The file takes
    // the place of a link of its name: entry folders are swapped between
    // players, and a link in one must not lead the write out of it.
    const bool written =
        IsPlainFileName(m.strNAME + QStringLiteral(".Prv")) &&
        WriteTextFile(PrivateEntryPath(game),
                      {MakeNameLine(m.strNAME), EntryRecordLine(m), MakeAbilityLine(m), MakePedigreeLine(m.strKETO)},
                      AtLink::kReplace);
    game.Message(written ? kMsgEntrySaved : kMsgEntryNotSaved);
    return written;
}

bool LoadPrivateEntry(Game& game, const QString& path) {
    // Without readOn the read stops at the first fault, so the chooser rejects a damaged file
    // without taking its later lines.
    if (ReadEntry(game.mouse, path, false)) return true;
    game.Message(kMsgEntryBad);
    return false;
}

bool ReadEntryForGate(Game& game, const QString& path) {
    // With readOn the lines after a fault are still read, so sound later values reach the mouse
    // even when the result is false.
    if (ReadEntry(game.mouse, path, true)) return true;
    game.Message(GateEntryBadMessage(path));
    return false;
}

QString GateEntryBadMessage(const QString& path) {
    // The path goes in brackets on the first line, and the explanation follows after a CR LF
    // break.
    return QStringLiteral("ファイル名[") + path +
           QStringLiteral("]\r\n上記ファイルの形式が壊れているのでロードで出来ませんでした");
}

void RemoveLeftoverSaveTemps(const Game& game) {
    const QString& folder = game.core.strPATH;
    // Absolute paths let removeDuplicates drop a folder reached two ways, such as a link that
    // leads back into the program folder.
    QStringList folders{QDir(folder).absolutePath(), QDir(PathNoCase(folder, kPrivateFolder)).absolutePath(),
                        QDir(PathNoCase(folder, kVideoFolder)).absolutePath()};
    // The three files of the program folder are written where their links lead.
    for (const QString& name : {kPromoFile, kFirmFile, kSettingsFile}) {
        // FollowLinks gives the file a write would replace; its folder is where that write left
        // any temporary file.
        folders << QFileInfo(FollowLinks(game.PathOf(name))).absolutePath();
    }
    folders.removeDuplicates();
    for (const QString& f : folders) RemoveLeftoverTempFiles(f);
}

}  // namespace polka
