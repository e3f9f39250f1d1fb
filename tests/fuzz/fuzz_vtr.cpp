// The video readers: the chooser's preview and the replay never crash on any
// file; whatever the replay accepts the preview shows alike; a replay ends
// either on its board with runners of gates 1 to 8 or as an unreadable video
// that ends the mode with its message and closes the file; and an accepted
// video written again by the recorder reads back unchanged.
#include "FuzzFile.h"
#include "core/Mode.h"
#include "racing/Race.h"
#include "racing/Video.h"
#include "tests/racing/ReplayEnd.h"

#include <vector>

using namespace polka;

namespace {

// One replay frame: per runner, the five values in the order x, y, direction, frame, action, as
// ReadReplayFrame stores them and the rewrite restores them.
struct ReadFrame {
    std::array<std::array<int, 5>, kRunners> values{};
};

// The race step's replay hooks over the open video, keeping what was read.
struct Replay final : testing::ReplayEnd {
    // A marker other than -1 opens a new frame; ReadReplayFrame writes into frames.back(), so it
    // needs such a marker to have come first.
    int ReadReplayMarker(Game& game) override {
        const int marker = NextReplayMarker(game);
        if (marker != -1) frames.emplace_back();
        return marker;
    }
    bool ReadReplayFrame(Game& game, int c) override {
        // A failed read sets the flag that ends RunReplay's loop; nothing is stored for runner c.
        if (!NextReplayFrame(game, c)) {
            failed = true;
            return false;
        }
        const Runner& r = game.racing.field.runners[c];
        // Taken after NextReplayFrame has set runner c, so these are the values the file gave.
        frames.back().values[c] = {r.intRUNX, r.intRUNY, r.bytRUNDIR, r.bytRUNFRAME, r.bytRUNACT};
        return true;
    }
    std::vector<ReadFrame> frames;
};

// What one replay run yields: the header's card, the distance, straight and quirk codes copied
// right after OpenReplay and before PrepareRace, and the hooks with their frames and result.
struct Outcome {
    std::optional<RaceCardTexts> card;
    std::uint8_t distance = 0, straight = 0;
    std::array<std::uint8_t, kRunners> quirks{};
    Replay replay;
};

// Sets up and runs the replay of path as the video mode does.
void RunReplay(testing::GameHarness& h, const QString& path, Outcome& out) {
    Game& game = *h.game;
    // Static, so game.dev.rnd still points at a live object after RunReplay returns; both runs and
    // every input share this one generator.
    static SeededRnd rnd(1);
    game.dev.rnd = &rnd;
    // Clearing all three lists lets the checks after each run see only that run's messages.
    h.messages.texts.clear();
    h.messages.titles.clear();
    h.messages.stops.clear();
    EnterModeMenus(game, ModeEntry::VideoReplay);
    out.card = OpenReplay(game, path);
    // A refused header leaves the rest of out untouched; the caller checks that no file stays
    // open.
    if (!out.card) return;
    out.distance = game.race.bytDISTANCE;
    out.straight = game.race.bytSTRAIGHT;
    for (int g = 0; g < kRunners; ++g) out.quirks[g] = game.racing.field.runners[g].bytRUNQUIRK;
    PrepareRace(game);
    // With these hooks installed, RunRaceStep takes markers and positions from the file through
    // Replay; they are cleared below so game keeps no pointer to out, which the caller owns.
    game.racing.hooks = &out.replay;
    // Every step takes at least one field, so the file ends the replay.
    while (!out.replay.ended && !out.replay.failed) {
        RunRaceStep(game);
        // Checked after every step, not only at the end, so a step that overshoots is caught when
        // it happens.
        fuzz::Require(game.racing.field.bytPLACED <= kRunners, "at most eight placed");
    }
    game.racing.hooks = nullptr;
}

// The four text fields of a card, used to check that a rewritten header reads back the same.
bool SameCard(const RaceCardTexts& a, const RaceCardTexts& b) {
    return a.title == b.title && a.names == b.names && a.styles == b.styles && a.marks == b.marks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& h = fuzz::Harness();
    Game& game = *h.game;
    const QString path = h.Path("Vtr/fuzz.vtr");
    fuzz::PutFile(path, data, size);

    // The preview reads the same file before the replay opens it, so the two readers judge
    // identical bytes.
    const auto preview = PreviewVideoText(path);
    Outcome first;
    RunReplay(h, path, first);
    if (!first.card) {
        fuzz::Require(!game.racing.replay.IsOpen(), "a refused header leaves no file open");
        fuzz::Require(h.messages.texts.isEmpty(), "the set-up's caller gives the message");
        return 0;
    }
    fuzz::Require(preview.has_value(), "a header the replay reads is previewed");
    QString shown = first.card->title;
    // The expected preview is the title followed, for each gate, by a line break, the gate number
    // from 1 with a full-width colon, and that gate's name; for example "\r\n1：" then names[0].
    for (int g = 0; g < kRunners; ++g) shown += QStringLiteral("\r\n%1：").arg(g + 1) + first.card->names[g];
    fuzz::Require(*preview == shown, "the preview shows the replay's title and names");

    const Replay& r = first.replay;
    // A failed frame read must end the mode, close the file and give the one unreadable-video stop
    // message with its title.
    if (r.failed) {
        fuzz::Require(h.messages.stops == QStringList{kMsgVideoUnreadable} &&
                          h.messages.titles == QStringList{kVideoErrorTitle},
                      "an unreadable video gives its one message");
        fuzz::Require(game.core.bytMODE == kModeIdle, "an unreadable video ends the mode");
        fuzz::Require(!game.racing.replay.IsOpen(), "an unreadable video is closed");
        return 0;
    }
    fuzz::Require(r.ended && r.result.has_value(), "a replay that did not fail reached its board");
    fuzz::Require(h.messages.texts.isEmpty(), "a good replay is silent");
    for (std::uint8_t i : r.result->order) fuzz::Require(i < kRunners, "board rows name gates 1 to 8");
    // EndMode closes the video before the rewrite opens another.
    EndMode(game);
    fuzz::Require(!game.racing.replay.IsOpen(), "ending the mode closes the video");

    // The recorder writes what was read; the readers take it back unchanged.
    if (r.frames.size() > static_cast<std::size_t>(kVideoMaxSteps)) return 0;
    // Puts back the header codes taken during the first run, so BuildVideoHeader writes the same
    // ones the file gave.
    game.race.bytDISTANCE = first.distance;
    game.race.bytSTRAIGHT = first.straight;
    for (int g = 0; g < kRunners; ++g) game.racing.field.runners[g].bytRUNQUIRK = first.quirks[g];
    BuildVideoHeader(game, *first.card);
    for (const ReadFrame& f : r.frames) {
        for (int c = 0; c < kRunners; ++c) {
            Runner& runner = game.racing.field.runners[c];
            // The casts return each value to its runner field's width; the values were read from
            // those same fields, so no value changes.
            runner.intRUNX = static_cast<std::int16_t>(f.values[c][0]);
            runner.intRUNY = static_cast<std::int16_t>(f.values[c][1]);
            runner.bytRUNDIR = static_cast<std::uint8_t>(f.values[c][2]);
            runner.bytRUNFRAME = static_cast<std::uint8_t>(f.values[c][3]);
            runner.bytRUNACT = static_cast<std::uint8_t>(f.values[c][4]);
        }
        RecordVideoFrame(game);
    }
    // The board's order becomes the field's order so WriteVideo writes the same result the replay
    // read.
    game.racing.field.bytORDER = r.result->order;
    fuzz::Require(WriteVideo(game, r.result->time, r.result->agari, QStringLiteral("again.vtr")),
                  "what was read can be written");
    Outcome second;
    // The rewritten file goes through the same set-up and loop as the fuzz input.
    RunReplay(h, h.Path("Vtr/again.vtr"), second);
    // Deleted right after the run and before the checks below.
    QFile::remove(h.Path("Vtr/again.vtr"));
    fuzz::Require(second.card && SameCard(*second.card, *first.card), "the header reads back");
    fuzz::Require(second.distance == first.distance && second.straight == first.straight &&
                      second.quirks == first.quirks,
                  "the codes read back");
    fuzz::Require(!second.replay.failed && second.replay.result, "the written video replays to its board");
    fuzz::Require(second.replay.frames.size() == r.frames.size(), "every frame reads back");
    // Frames are compared in order, position by position, with all five values of every runner.
    for (std::size_t s = 0; s < r.frames.size(); ++s)
        fuzz::Require(second.replay.frames[s].values == r.frames[s].values, "each frame reads back");
    fuzz::Require(second.replay.result->time == r.result->time && second.replay.result->agari == r.result->agari &&
                      second.replay.result->order == r.result->order,
                  "the result reads back");
    // Closes the second video so the next input starts with no mode open.
    EndMode(game);
    return 0;
}
