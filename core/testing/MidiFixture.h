#pragma once
// Writes small standard MIDI files for tests and benchmarks.

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace polka::testing {

struct MidiNote {
    std::uint32_t tick = 0;
    std::uint32_t length = 0;
    int channel = 0;
    int key = 60;
    int velocity = 100;
};

// A format-0 file with one track: a tempo, the programs per channel (channel
// index = position in the list), the notes, and the end of the track at
// `endTick` or at the last note's end, whichever is later.
inline QByteArray MakeMidi(int division, int usPerQuarter, const std::vector<MidiNote>& notes,
                           const std::vector<int>& programs = {0}, std::uint32_t endTick = 0) {
    struct Event {
        std::uint32_t tick;
        int order;  // note-offs before note-ons at the same tick
        QByteArray bytes;
    };
    std::vector<Event> events;
    auto bytes = [](std::initializer_list<int> list) {
        QByteArray b;
        for (int v : list) b.append(static_cast<char>(v));
        return b;
    };
    events.push_back({0, 0, bytes({0xFF, 0x51, 0x03, (usPerQuarter >> 16) & 0xFF,
                                   (usPerQuarter >> 8) & 0xFF, usPerQuarter & 0xFF})});
    for (std::size_t ch = 0; ch < programs.size(); ++ch)
        events.push_back({0, 1, bytes({0xC0 | static_cast<int>(ch), programs[ch]})});
    for (const MidiNote& n : notes) {
        events.push_back({n.tick, 2, bytes({0x90 | n.channel, n.key, n.velocity})});
        events.push_back({n.tick + n.length, 0, bytes({0x80 | n.channel, n.key, 0})});
        endTick = std::max(endTick, n.tick + n.length);
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });
    events.push_back({endTick, 3, bytes({0xFF, 0x2F, 0x00})});

    QByteArray track;
    std::uint32_t last = 0;
    for (const Event& e : events) {
        std::uint32_t delta = e.tick - last;
        last = e.tick;
        QByteArray vlq(1, static_cast<char>(delta & 0x7F));
        while (delta >>= 7) vlq.prepend(static_cast<char>((delta & 0x7F) | 0x80));
        track += vlq + e.bytes;
    }
    auto be32 = [](std::uint32_t v) {
        QByteArray b;
        for (int s = 24; s >= 0; s -= 8) b.append(static_cast<char>((v >> s) & 0xFF));
        return b;
    };
    QByteArray file("MThd");
    file += be32(6);
    file += QByteArray::fromHex("00000001");  // format 0, one track
    file.append(static_cast<char>((division >> 8) & 0xFF));
    file.append(static_cast<char>(division & 0xFF));
    file += "MTrk" + be32(track.size()) + track;
    return file;
}

}  // namespace polka::testing
