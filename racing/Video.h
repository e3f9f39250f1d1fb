#pragma once
// Race videos: a recorded race as a text file "Vtr/<title>" (CP932, CR LF).
//
//   line 1        card title, distance code, straight code
//   lines 2 to 9  per gate: name, style, five marks, quirk code
//   then          one line per race step: "0" and X, Y, heading, walking frame,
//                 action mode of runners 0 to 7 (41 fields)
//   then          "-1"
//   last line     race time, straight time, runner index of places 1 to 8
//
// Numbers carry one leading blank when not negative; the two markers do not.
// Nothing is quoted. Readers take fields one after another across the lines;
// a runner's name takes every field of its line before the last seven, so a
// name may hold commas. The replay reads such a line only as the card could
// have written it: a name of at most ten characters, a style word, five
// marks (or blanks) and a quirk code.

#include "core/TextFile.h"
#include "racing/RaceField.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace polka {

class Game;

inline const QString kVideoFolder = QStringLiteral("Vtr");
inline const QString kVideoSuffix = QStringLiteral(".vtr");

inline const QString kMsgNoVideoTitle = QStringLiteral("ビデオタイトルを入力しないと録画できません");
inline const QString kMsgBadVideoTitle = QStringLiteral("入力されたビデオタイトルでは録画できません");
inline const QString kMsgVideoNotWritten = QStringLiteral("ビデオを保存できませんでした");
inline const QString kVideoPrompt = QStringLiteral("再生するファイルを選んでください");
inline const QString kVideoBadPreview = QStringLiteral("このファイルはビデオファイルでないかデータが壊れています");
inline const QString kMsgVideoUnreadable = QStringLiteral("このファイルは読み込めません");
inline const QString kVideoErrorTitle = QStringLiteral("エラー");

inline constexpr int kVideoLines = 1000;
inline constexpr int kVideoHeaderLines = 9;
// The last index a frame line may take: the end marker and the result line
// still need the two after it, so a video holds at most 989 steps.
inline constexpr int kVideoLastFrameLine = kVideoLines - 3;
inline constexpr int kVideoMaxSteps = kVideoLastFrameLine - kVideoHeaderLines + 1;

// The whole video in memory while the race runs (bytVTRREC is in RaceInfo).
struct VideoBuffer {
    std::array<QString, kVideoLines> strVTR;
    std::int16_t intVTRLINE = 0;  // next line to write; at the end the last line
};

// The texts of the race card that a video keeps.
struct RaceCardTexts {
    QString title;
    std::array<QString, kRunners> names;
    std::array<QString, kRunners> styles;
    std::array<QString, 5 * kRunners> marks;  // index 5 g + j for gate index g
};

// The card's texts as the card shows them for the field (title, names,
// styles before "START", prediction marks).
RaceCardTexts CardTextsOf(const Game& game);

// --- Recording ---------------------------------------------------------------

// The title with ".vtr" appended unless its last four characters are exactly
// ".vtr" (capitals do not count).
QString WithVideoSuffix(const QString& title);

// The file a title names in "Vtr" under the program folder.
QString VideoPath(const Game& game, const QString& title);

// True when the title names a plain new or replaceable file in "Vtr" that can
// be written there. An existing file of that name is left as it is.
bool CanCreateVideo(const Game& game, const QString& title);

// "START" with the card's box ticked (bytVTRREC is 0 by then): refuses an
// empty title with its message; else builds the header from the card, gives
// the title its CP932 form and its ".vtr" (in title itself, as the card's box
// shows it), tests it and on success sets bytVTRREC to 1. False when the race
// must wait.
bool ArmRecording(Game& game, const RaceCardTexts& card, QString& title);

// The header lines 0 to 8 from the card and the runners' quirks; every other
// line emptied; intVTRLINE 9.
void BuildVideoHeader(Game& game, const RaceCardTexts& card);

// One frame line of the runners as they stand after the step. Steps beyond
// the buffer's room are not kept: the video then ends with step 989.
void RecordVideoFrame(Game& game);

// The race end: the end marker and the result line with the board's two time
// texts, then the file "Vtr/<title>" written in one go (replacing an older
// one, or a link of that name, never what the link leads to). A file that
// cannot be written gives its message and false, and an older video stays.
bool WriteVideo(Game& game, const QString& timeText, const QString& agariText, const QString& title);

// --- Reading -----------------------------------------------------------------

// The fields of a video file, one after another across its lines.
class VideoReader {
public:
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    // The next field; nothing at the end of the file or at a line that cannot
    // be read (too long, not CP932).
    std::optional<QString> Field();
    // The next field as a text that may hold commas: when it starts its line,
    // it runs on to the last `after` fields of that line. A line with no more
    // fields than that reads as Field() would.
    std::optional<QString> Text(int after);
    // The next field as a whole number from min to max; nothing otherwise.
    std::optional<int> Number(int min, int max);
    // Skips n fields; false when the file ends first.
    bool Skip(int n);

private:
    std::unique_ptr<TextFileReader> file_;
    QStringList fields_;
    qsizetype next_ = 0;
};

// The chooser's preview of a file: the title, then per gate a line break,
// the gate digit, "：" and the name. Nothing when the file does not open or
// ends within the 67 fields of its header; the other fields are not judged.
std::optional<QString> PreviewVideoText(const QString& path);

struct VideoHeader {
    RaceCardTexts card;
    std::uint8_t distance = 0;
    std::uint8_t straight = 0;
    std::array<std::uint8_t, kRunners> quirks{};
};

// The header, with distance, straight and quirks as numbers 0 to 255, and
// each name with commas in a gate line the card could have written.
std::optional<VideoHeader> ReadVideoHeader(VideoReader& in);

// Opens the replay's file (kept open in the racing state until the mode
// ends) and reads its header into bytDISTANCE, bytSTRAIGHT and each runner's
// quirk. Nothing, with the file closed, when it cannot be read.
std::optional<RaceCardTexts> OpenReplay(Game& game, const QString& path);

// The first field of the next frame line; nothing when it is not a number.
std::optional<int> ReadVideoMarker(Game& game);
// Runner c's X, Y (16-bit), heading, walking frame and action mode (0 to
// 255); false, with the runner as it was, when any of them cannot be read.
bool ReadVideoFrame(Game& game, int c);

struct VideoResult {
    QString time;
    QString agari;
    std::array<std::uint8_t, kRunners> order{};  // place -> runner index 0 to 7
};
// The result line after the end marker.
std::optional<VideoResult> ReadVideoResult(Game& game);

// An unreadable video: closes the file, shows "このファイルは読み込めません"
// titled "エラー" with the stop icon, and ends the mode.
void FailReplay(Game& game);

// The replay's side of a race step. An unreadable marker fails the replay and
// gives 0: the step goes on to read a frame, which then stops it.
int NextReplayMarker(Game& game);
// Runner c's frame from the open replay; false when no replay is open, or
// after failing the replay on a frame that cannot be read.
bool NextReplayFrame(Game& game, int c);

}  // namespace polka
