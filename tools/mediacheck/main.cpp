// polka-mediacheck: reads the tunes and sounds of the program folder and checks
// what the game relies on: every tune is a playable standard MIDI file, the theme
// tune is long enough for the demo and keeps one tempo (the demo reads its
// position in sixteenths), and every sound is 16-bit PCM that loops without a
// click. Also prints each file's figures for the media report.
//
//   polka-mediacheck DIR          check every media file in DIR
//   polka-mediacheck FILE.mid...  print the figures of single tunes
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Returns every byte of the file, or nullopt only when the file cannot be opened.
std::optional<Bytes> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads n bytes as a big-endian number, e.g. 0x00 0x06 gives 6; callers must first check that at +
// n bytes exist.
uint32_t Be(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}
// Little-endian counterpart, used for RIFF chunk lengths, fmt fields and WAV samples.
uint32_t Le(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// Holds the figures of one tune, gathered over all of its tracks.
struct Tune {
  int division = 0;
  uint64_t endTick = 0;       // the latest End of Track over all tracks
  uint64_t lastNoteOff = 0;   // when the last sounding note stops
  int notes = 0;
  std::map<uint64_t, uint32_t> tempos;  // tick -> microseconds per quarter
  // Walks the tempo changes in tick order and times each stretch at the tempo in force, starting
  // from the MIDI default of 500000 us per quarter; e.g. division 480, endTick 960 and 600000 at
  // tick 480 gives 0.5 s + 0.6 s = 1.1 s.
  double Seconds() const {
    double s = 0;
    uint64_t tick = 0;
    uint32_t uspq = 500000;
    for (auto [t, v] : tempos) {
      // Tempo changes at or after the end add no time.
      if (t >= endTick) break;
      s += double(t - tick) * uspq / 1e6 / division;
      tick = t;
      uspq = v;
    }
    return s + double(endTick - tick) * uspq / 1e6 / division;
  }
  // A quarter is four sixteenths: division 96 and endTick 384 give 16.
  double Sixteenths() const { return double(endTick) * 4.0 / division; }
};

// On failure sets why and returns nullopt; tempo events from every track land in one map, so a
// later track's tempo at the same tick replaces an earlier one.
std::optional<Tune> ParseMidi(const Bytes& b, std::string& why) {
  if (b.size() < 14 || Be(b, 0, 4) != 0x4D546864 || Be(b, 4, 4) != 6) {
    why = "no MThd header";
    return std::nullopt;
  }
  Tune t;
  const int ntracks = int(Be(b, 10, 2));
  t.division = int(Be(b, 12, 2));
  // A set top bit means SMPTE timing; rejecting zero also keeps the divisions in Seconds and
  // Sixteenths away from zero.
  if (t.division <= 0 || t.division >= 0x8000) {
    why = "not a ticks-per-quarter division";
    return std::nullopt;
  }
  size_t at = 14;
  for (int tr = 0; tr < ntracks; ++tr) {
    if (at + 8 > b.size() || Be(b, at, 4) != 0x4D54726B) {
      why = "track " + std::to_string(tr) + " missing";
      return std::nullopt;
    }
    // The chunk's declared length fixes where this track stops and the next one starts.
    const size_t end = at + 8 + Be(b, at + 4, 4);
    if (end > b.size()) {
      why = "track " + std::to_string(tr) + " cut short";
      return std::nullopt;
    }
    size_t p = at + 8;
    uint64_t tick = 0;
    // Running status: the last channel status, reused when an event starts with a data byte.
    int status = 0;
    bool ended = false;
    std::map<int, int> on;  // channel*128+key -> count
    // Reads up to four bytes of seven bits each while the high bit is set, e.g. 0x81 0x00 gives
    // 128; returns false if the track ends first or a fourth byte still continues.
    auto varlen = [&](uint32_t& v) {
      v = 0;
      for (int i = 0; i < 4 && p < end; ++i) {
        v = (v << 7) | (b[p] & 0x7F);
        if (!(b[p++] & 0x80)) return true;
      }
      return false;
    };
    while (p < end && !ended) {
      uint32_t delta;
      if (!varlen(delta)) break;
      tick += delta;
      if (p >= end) break;
      int s = b[p];
      // System and meta statuses (0xF0 and up) are not kept as running status; a data byte with no
      // running status yet stops the track.
      if (s & 0x80) {
        ++p;
        if (s < 0xF0) status = s;
      } else if (status) {
        s = status;
      } else {
        break;
      }
      // Meta event: type, length, body; 0x2F is End of Track and 0x51 a three-byte tempo.
      if (s == 0xFF) {
        if (p >= end) break;
        const int type = b[p++];
        uint32_t len;
        // Any break leaves ended false, so a damaged track fails below as having no End of Track.
        if (!varlen(len) || p + len > end) break;
        if (type == 0x2F) ended = true;
        if (type == 0x51 && len == 3) t.tempos[tick] = Be(b, p, 3);
        p += len;
      } else if (s == 0xF0 || s == 0xF7) {
        uint32_t len;
        if (!varlen(len) || p + len > end) break;
        p += len;
      } else {
        const int kind = s & 0xF0;
        // Program change and channel pressure carry one data byte, all other channel messages two.
        const int n = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (p + n > end) break;
        const int key = (s & 0x0F) * 128 + b[p];
        // A note-on with velocity 0 counts as a note-off.
        if (kind == 0x90 && b[p + 1] > 0) {
          ++on[key];
          ++t.notes;
        } else if (kind == 0x80 || (kind == 0x90 && b[p + 1] == 0)) {
          // A note-off with nothing sounding is ignored, but still moves lastNoteOff.
          if (on[key] > 0) --on[key];
          t.lastNoteOff = std::max(t.lastNoteOff, tick);
        }
        p += n;
      }
    }
    if (!ended) {
      why = "track " + std::to_string(tr) + " has no End of Track";
      return std::nullopt;
    }
    for (auto [k, c] : on)
      if (c > 0) {
        why = "a note is never released";
        return std::nullopt;
      }
    // The tune ends at the latest track end.
    t.endTick = std::max(t.endTick, tick);
    at = end;
  }
  return t;
}

// Only the first channel's samples are kept.
struct Sound {
  int rate = 0, channels = 0, bits = 0;
  std::vector<int16_t> samples;  // first channel
  double Seconds() const { return double(samples.size()) / rate; }
};

// Walks the RIFF chunks; the fmt chunk must come before data, and the first data chunk after it
// ends the walk.
std::optional<Sound> ParseWav(const Bytes& b, std::string& why) {
  if (b.size() < 12 || Be(b, 0, 4) != 0x52494646 || Be(b, 8, 4) != 0x57415645) {
    why = "not RIFF/WAVE";
    return std::nullopt;
  }
  Sound s;
  bool fmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    // Chunk ids are read big-endian so they compare with their ASCII codes; lengths are
    // little-endian.
    const uint32_t id = Be(b, at, 4), len = Le(b, at + 4, 4);
    const size_t body = at + 8;
    if (body + len > b.size()) break;
    // Format tag 1 is integer PCM.
    if (id == 0x666D7420 && len >= 16) {
      if (Le(b, body, 2) != 1) {
        why = "not PCM";
        return std::nullopt;
      }
      s.channels = int(Le(b, body + 2, 2));
      s.rate = int(Le(b, body + 4, 4));
      s.bits = int(Le(b, body + 14, 2));
      fmt = true;
    } else if (id == 0x64617461 && fmt) {
      if (s.bits != 16 || s.channels < 1) {
        why = "not 16-bit";
        return std::nullopt;
      }
      // Each frame holds two bytes per channel and the first two are channel one, e.g. stereo
      // steps four bytes.
      const size_t frame = 2 * size_t(s.channels);
      for (size_t p = body; p + frame <= body + len; p += frame)
        s.samples.push_back(int16_t(Le(b, p, 2)));
      return s;
    }
    // Chunks are padded to an even length.
    at = body + len + (len & 1);
  }
  why = "no fmt or data chunk";
  return std::nullopt;
}

// A click is a step between two neighbouring samples far larger than the sound's
// own steps; at the loop seam the last sample meets the first.
bool SeamIsClean(const Sound& s, double& seam, double& usual) {
  // Needs at least one sample; CheckDir only calls it with 100 or more.
  const auto& x = s.samples;
  std::vector<int> steps;
  for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
  std::sort(steps.begin(), steps.end());
  // Takes the 99.9th percentile step, e.g. 10001 samples give 10000 steps and index 9990.
  usual = steps.empty() ? 0 : steps[steps.size() * 999 / 1000];
  seam = std::abs(x.front() - x.back());
  // A floor of 1% of full scale keeps very quiet sounds from failing on tiny seam steps.
  return seam <= std::max(usual, 0.01 * 32767);
}

struct TuneRule {
  const char* name;
  double minSeconds;
  double minSixteenths;
  bool oneTempo;
};
// Race tunes outlast the longest race (about 100 s) so a race never hears a restart.
const TuneRule kTunes[] = {
    {"mode0.mid", 40, 0, false},     {"mode1.mid", 40, 0, false},
    {"mode1end.mid", 30, 0, false},  {"mode2.mid", 40, 0, false},
    {"mode3.mid", 60, 1000, true},   {"nrace1.mid", 110, 0, false},
    {"nrace2.mid", 110, 0, false},   {"nrace3.mid", 110, 0, false},
    {"nrace4.mid", 110, 0, false},   {"nrace5.mid", 110, 0, false},
    {"srace1.mid", 110, 0, false},   {"srace2.mid", 110, 0, false},
    {"srace3.mid", 110, 0, false},
};

struct SoundRule {
  const char* name;
  double maxSeconds;
};
// "stop.wav" is played to its end while the race window waits.
const SoundRule kSounds[] = {
    {"race1.wav", 10}, {"race2.wav", 10}, {"race3.wav", 10}, {"stop.wav", 1.5}};

// Checks every listed file even after failures and returns 1 if any check failed.
int CheckDir(const std::filesystem::path& dir) {
  int failures = 0;
  auto fail = [&](const std::string& name, const std::string& why) {
    std::printf("FAIL %s: %s\n", name.c_str(), why.c_str());
    ++failures;
  };
  for (const auto& r : kTunes) {
    std::string why;
    auto bytes = ReadAll(dir / r.name);
    if (!bytes) {
      fail(r.name, "missing");
      continue;
    }
    auto t = ParseMidi(*bytes, why);
    if (!t) {
      fail(r.name, why);
      continue;
    }
    std::printf("%-13s %7.1f s %6.0f sixteenths %5d notes\n", r.name, t->Seconds(),
                t->Sixteenths(), t->notes);
    if (t->notes < 100) fail(r.name, "hardly any notes");
    if (t->Seconds() < r.minSeconds) fail(r.name, "shorter than " + std::to_string(r.minSeconds) + " s");
    if (t->Sixteenths() < r.minSixteenths)
      fail(r.name, "shorter than " + std::to_string(int(r.minSixteenths)) + " sixteenths");
    // One tempo event is allowed; a tune with none plays at the default tempo.
    if (r.oneTempo && t->tempos.size() > 1) fail(r.name, "changes tempo");
    // A tune restarts when it ends: a long silent tail would be a gap in the loop.
    if (double(t->endTick - t->lastNoteOff) / t->division > 1.0) fail(r.name, "silent tail");
  }
  for (const auto& r : kSounds) {
    std::string why;
    auto bytes = ReadAll(dir / r.name);
    if (!bytes) {
      fail(r.name, "missing");
      continue;
    }
    auto s = ParseWav(*bytes, why);
    // An unreadable file reports the parser's reason; a parsed sound under 100 samples reports
    // "empty".
    if (!s || s->samples.size() < 100) {
      fail(r.name, s ? "empty" : why);
      continue;
    }
    double seam, usual;
    const bool clean = SeamIsClean(*s, seam, usual);
    int peak = 0;
    // Widening to int before abs lets -32768 count as 32768, which the clip check catches.
    for (int16_t v : s->samples) peak = std::max(peak, std::abs(int(v)));
    std::printf("%-13s %7.2f s %6d Hz peak %5d seam step %5.0f (usual %5.0f)\n", r.name,
                s->Seconds(), s->rate, peak, seam, usual);
    if (s->Seconds() > r.maxSeconds) fail(r.name, "longer than " + std::to_string(r.maxSeconds) + " s");
    if (!clean) fail(r.name, "clicks at the loop seam");
    if (peak >= 32767) fail(r.name, "clips");
    if (peak < 3000) fail(r.name, "nearly silent");
  }
  std::printf("%s\n", failures ? "media check FAILED" : "media check passed");
  return failures ? 1 : 0;
}

}  // namespace

// Exits 2 on bad usage, otherwise 0, or 1 when any check or tune fails.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: polka-mediacheck DIR | FILE.mid...\n");
    return 2;
  }
  // A single argument that is not a directory is read as a tune.
  if (argc == 2 && std::filesystem::is_directory(argv[1])) return CheckDir(argv[1]);
  int rc = 0;
  for (int i = 1; i < argc; ++i) {
    std::string why;
    auto bytes = ReadAll(argv[i]);
    auto t = bytes ? ParseMidi(*bytes, why) : std::nullopt;
    if (!t) {
      std::printf("%s: %s\n", argv[i], bytes ? why.c_str() : "cannot read");
      rc = 1;
      continue;
    }
    // Prints seconds, sixteenths and the number of tempo events.
    std::printf("%s %.2f %.0f %zu\n", argv[i], t->Seconds(), t->Sixteenths(), t->tempos.size());
  }
  return rc;
}
