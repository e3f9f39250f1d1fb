#include "racing/Video.h"

#include "core/Cp932.h"
#include "core/FileLookup.h"
#include "core/Game.h"
#include "core/Mode.h"
#include "racing/RaceCardText.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace polka {

namespace {

constexpr int kByteMax = 255;

QString VideoFolder(const Game& game) { return PathNoCase(game.core.strPATH, kVideoFolder); }

// A field as read: the blanks at its start skipped. Nothing is quoted in a
// video, so a double quote is a character like any other.
QString FieldText(const QString& raw) {
    qsizetype start = 0;
    while (start < raw.size() && (raw[start] == u' ' || raw[start] == u'\t')) ++start;
    return raw.mid(start);
}

// The fields each runner line holds after the name: style, five marks, quirk.
constexpr int kFieldsAfterName = 7;

// Whether a name read over commas stands where the card wrote it: no longer
// than any runner's name (the naming and the save files' name lines hold ten
// characters, and no rival's is longer), followed by one of the five style
// words and five marks of the card, a blank mark reading back empty. Lines
// run together, or a frame line where a gate line should be, fail this
// rather than pass as one long name.
bool IsRecordedGate(const QString& name, const std::array<QString, kFieldsAfterName - 1>& texts) {
    if (name.size() > kMaxNameLength) return false;
    bool style = false;
    for (int s = kNige; s <= kOikomi; ++s) style = style || texts[0] == StyleText(s);
    if (!style) return false;
    for (int j = 1; j < kFieldsAfterName - 1; ++j) {
        const QString& mark = texts[j];
        if (mark.isEmpty()) continue;
        if (mark.size() != 1 || mark[0] == u' ' || !kPredictionMarks.contains(mark[0])) return false;
    }
    return true;
}

}  // namespace

RaceCardTexts CardTextsOf(const Game& game) {
    const RaceField& f = game.racing.field;
    RaceCardTexts card;
    card.title = RaceCardTitle(game);
    const PredictionTable marks = PredictionMarks(f);
    for (int g = 0; g < kRunners; ++g) {
        card.names[g] = f.runners[g].strRUNNAME;
        card.styles[g] = StyleText(f.runners[g].bytRUNSTYLE);
        for (int j = 0; j < 5; ++j) card.marks[5 * g + j] = marks[g][j];
    }
    return card;
}

// --- Recording ---------------------------------------------------------------

QString WithVideoSuffix(const QString& title) {
    return title.endsWith(kVideoSuffix, Qt::CaseSensitive) ? title : title + kVideoSuffix;
}

QString VideoPath(const Game& game, const QString& title) {
    // File names are told apart without regard to case: a title spelled
    // like an older video in other capitals replaces that video.
    return PathNoCase(VideoFolder(game), title);
}

bool CanCreateVideo(const Game& game, const QString& title) {
    // The title becomes a file name in "Vtr" and nowhere else.
    if (!IsPlainFileName(title)) return false;
    const QString folder = VideoFolder(game);
    if (!QFileInfo(folder).isDir()) return false;
    const QString path = VideoPath(game, title);
    const QFileInfo info(path);
    if (info.isSymLink()) return false;  // it would lead the video elsewhere
    if (info.exists() && !info.isFile()) return false;
    // The very write the race end makes: an older video the player made
    // read-only is refused here, not after the race; an old video stays
    // untouched by the test.
    if (!CanWriteTextFile(path, AtLink::kReplace)) return false;
    if (info.exists()) return true;
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    probe.close();
    probe.remove();
    return true;
}

void BuildVideoHeader(Game& game, const RaceCardTexts& card) {
    VideoBuffer& v = game.racing.video;
    for (QString& line : v.strVTR) line.clear();
    v.strVTR[0] = card.title + u',' + NumberText(game.race.bytDISTANCE) + u',' + NumberText(game.race.bytSTRAIGHT);
    for (int g = 0; g < kRunners; ++g) {
        QString line = card.names[g] + u',' + card.styles[g];
        for (int j = 0; j < 5; ++j) line += u',' + card.marks[5 * g + j];
        line += u',' + NumberText(game.racing.field.runners[g].bytRUNQUIRK);
        v.strVTR[g + 1] = line;
    }
    v.intVTRLINE = kVideoHeaderLines;
}

bool ArmRecording(Game& game, const RaceCardTexts& card, QString& title) {
    if (title.isEmpty()) {
        game.Message(kMsgNoVideoTitle);
        return false;
    }
    // The header first: a Dawdles shift at "START" must not reach it.
    BuildVideoHeader(game, card);
    // An input method's 〜 and its kin become the characters CP932 stores, as
    // the file name will hold them; a title with no CP932 form is refused below.
    if (const auto form = Cp932Form(title)) title = *form;
    title = WithVideoSuffix(title);
    if (!CanCreateVideo(game, title)) {
        game.Message(kMsgBadVideoTitle);
        return false;
    }
    game.race.bytVTRREC = 1;
    return true;
}

void RecordVideoFrame(Game& game) {
    VideoBuffer& v = game.racing.video;
    if (v.intVTRLINE < 0 || v.intVTRLINE > kVideoLastFrameLine) return;
    QString line = QStringLiteral("0");
    for (const Runner& r : game.racing.field.runners) {
        for (int value : {int(r.intRUNX), int(r.intRUNY), int(r.bytRUNDIR), int(r.bytRUNFRAME), int(r.bytRUNACT)})
            line += u',' + NumberText(value);
    }
    v.strVTR[v.intVTRLINE] = line;
    ++v.intVTRLINE;
}

bool WriteVideo(Game& game, const QString& timeText, const QString& agariText, const QString& title) {
    VideoBuffer& v = game.racing.video;
    int last = std::clamp<int>(v.intVTRLINE, kVideoHeaderLines, kVideoLines - 2);
    v.strVTR[last++] = QStringLiteral("-1");
    QString result = timeText + u',' + agariText;
    for (std::uint8_t r : game.racing.field.bytORDER) result += u',' + NumberText(r);
    v.strVTR[last] = result;
    v.intVTRLINE = static_cast<std::int16_t>(last);

    const QStringList lines(v.strVTR.begin(), v.strVTR.begin() + last + 1);
    // A link put at the title's name during the race is replaced, not written through.
    if (IsPlainFileName(title) && WriteTextFile(VideoPath(game, title), lines, AtLink::kReplace)) return true;
    game.Message(kMsgVideoNotWritten);
    return false;
}

// --- Reading -----------------------------------------------------------------

bool VideoReader::Open(const QString& path) {
    Close();
    auto file = std::make_unique<TextFileReader>(path);
    if (!file->IsOpen()) return false;
    file_ = std::move(file);
    return true;
}

void VideoReader::Close() {
    file_.reset();
    fields_.clear();
    next_ = 0;
}

std::optional<QString> VideoReader::Field() {
    while (next_ >= fields_.size()) {
        if (!file_) return std::nullopt;
        auto line = file_->ReadLine();
        if (!line) return std::nullopt;
        // Each field ends at a comma or the end of the line.
        fields_ = line->split(u',');
        next_ = 0;
    }
    return FieldText(fields_[next_++]);
}

std::optional<QString> VideoReader::Text(int after) {
    const bool startsLine = next_ >= fields_.size();
    auto text = Field();
    if (!text || !startsLine) return text;
    // A text that starts its line owns every comma up to the fields that follow it.
    while (fields_.size() - next_ > after) *text += u',' + fields_[next_++];
    return text;
}

std::optional<int> VideoReader::Number(int min, int max) {
    const auto field = Field();
    if (!field) return std::nullopt;
    const auto value = ParseWholeNumber(*field);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

bool VideoReader::Skip(int n) {
    for (int k = 0; k < n; ++k)
        if (!Field()) return false;
    return true;
}

std::optional<QString> PreviewVideoText(const QString& path) {
    VideoReader in;
    if (!in.Open(path)) return std::nullopt;
    auto title = in.Field();
    if (!title || !in.Skip(2)) return std::nullopt;
    QString text = *title;
    for (int g = 0; g < kRunners; ++g) {
        const auto name = in.Text(kFieldsAfterName);
        if (!name || !in.Skip(kFieldsAfterName)) return std::nullopt;
        text += QStringLiteral("\r\n") + QString::number(g + 1) + QStringLiteral("：") + *name;
    }
    return text;
}

std::optional<VideoHeader> ReadVideoHeader(VideoReader& in) {
    VideoHeader h;
    const auto title = in.Field();
    const auto distance = title ? in.Number(0, kByteMax) : std::nullopt;
    const auto straight = distance ? in.Number(0, kByteMax) : std::nullopt;
    if (!straight) return std::nullopt;
    h.card.title = *title;
    h.distance = static_cast<std::uint8_t>(*distance);
    h.straight = static_cast<std::uint8_t>(*straight);
    for (int g = 0; g < kRunners; ++g) {
        const auto name = in.Text(kFieldsAfterName);
        if (!name) return std::nullopt;
        std::array<QString, kFieldsAfterName - 1> texts;  // style, five marks
        for (QString& text : texts) {
            auto field = in.Field();
            if (!field) return std::nullopt;
            text = *field;
        }
        const auto quirk = in.Number(0, kByteMax);
        if (!quirk) return std::nullopt;
        // Only a name taken over commas holds one.
        if (name->contains(u',') && !IsRecordedGate(*name, texts)) return std::nullopt;
        h.card.names[g] = *name;
        h.card.styles[g] = texts[0];
        for (int j = 0; j < 5; ++j) h.card.marks[5 * g + j] = texts[1 + j];
        h.quirks[g] = static_cast<std::uint8_t>(*quirk);
    }
    return h;
}

std::optional<RaceCardTexts> OpenReplay(Game& game, const QString& path) {
    VideoReader& in = game.racing.replay;
    if (!in.Open(path)) return std::nullopt;
    const auto header = ReadVideoHeader(in);
    if (!header) {
        in.Close();
        return std::nullopt;
    }
    game.race.bytDISTANCE = header->distance;
    game.race.bytSTRAIGHT = header->straight;
    for (int g = 0; g < kRunners; ++g) game.racing.field.runners[g].bytRUNQUIRK = header->quirks[g];
    return header->card;
}

std::optional<int> ReadVideoMarker(Game& game) { return game.racing.replay.Number(INT_MIN, INT_MAX); }

bool ReadVideoFrame(Game& game, int c) {
    if (c < 0 || c >= kRunners) return false;
    VideoReader& in = game.racing.replay;
    const auto x = in.Number(INT16_MIN, INT16_MAX);
    const auto y = x ? in.Number(INT16_MIN, INT16_MAX) : std::nullopt;
    const auto dir = y ? in.Number(0, kByteMax) : std::nullopt;
    const auto frame = dir ? in.Number(0, kByteMax) : std::nullopt;
    const auto act = frame ? in.Number(0, kByteMax) : std::nullopt;
    if (!act) return false;
    Runner& r = game.racing.field.runners[c];
    r.intRUNX = static_cast<std::int16_t>(*x);
    r.intRUNY = static_cast<std::int16_t>(*y);
    r.bytRUNDIR = static_cast<std::uint8_t>(*dir);
    r.bytRUNFRAME = static_cast<std::uint8_t>(*frame);
    r.bytRUNACT = static_cast<std::uint8_t>(*act);
    return true;
}

std::optional<VideoResult> ReadVideoResult(Game& game) {
    VideoReader& in = game.racing.replay;
    VideoResult result;
    const auto time = in.Field();
    const auto agari = time ? in.Field() : std::nullopt;
    if (!agari) return std::nullopt;
    result.time = *time;
    result.agari = *agari;
    for (std::uint8_t& r : result.order) {
        // The board picks the card's name of this runner: only a gate will do.
        const auto index = in.Number(0, kRunners - 1);
        if (!index) return std::nullopt;
        r = static_cast<std::uint8_t>(*index);
    }
    return result;
}

int NextReplayMarker(Game& game) {
    if (const auto marker = ReadVideoMarker(game)) return *marker;
    FailReplay(game);
    return 0;
}

bool NextReplayFrame(Game& game, int c) {
    if (!game.racing.replay.IsOpen()) return false;
    if (ReadVideoFrame(game, c)) return true;
    FailReplay(game);
    return false;
}

void FailReplay(Game& game) {
    game.racing.replay.Close();
    if (game.dev.messages) game.dev.messages->ShowStop(kMsgVideoUnreadable, kVideoErrorTitle);
    EndMode(game);
}

}  // namespace polka
