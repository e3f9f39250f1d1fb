// polka-sfx: renders a sound-effect recipe (a small text file of layers) into a
// 16-bit mono PCM WAV file.
//
//   polka-sfx RECIPE OUT.wav
//
// A looping recipe is rendered into a ring of exactly `length` seconds: every
// layer that runs past the end wraps round to the start and noise is filtered
// round the ring, so the last sample leads into the first as smoothly as any
// two neighbours and the sound loops without a click. A one-shot recipe starts
// from silence and is faded to silence at its end.
//
// Recipe lines (`#` starts a comment):
//   rate 22050 | length SECONDS | loop on|off | seed N | peak DBFS
//   noise   at= dur= amp= lo= hi= attack= release= swell= swellhz=
//   voices  count= amp= f= (range a..b) dur= glide= (octaves) vowel=a|o|e|i|u
//   patter  hz= amp= dur= lo= hi= jitter= at= len=
//   tone    at= dur= f= to= amp= wave=sine|square|saw|tri attack= release= decay= vib=
//   bell    at= f= amp= decay=
//   whistle at= dur= f= amp= trill=
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Range {
  double lo = 0, hi = 0;
  double Pick(std::mt19937& rng) const {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(rng);
  }
};

struct Line {
  std::string kind;
  std::map<std::string, std::string> kv;
  int number = 0;
  double Num(const std::string& k, double def) const {
    auto it = kv.find(k);
    return it == kv.end() ? def : std::stod(it->second);
  }
  Range Rng(const std::string& k, double def) const {
    auto it = kv.find(k);
    if (it == kv.end()) return {def, def};
    auto dots = it->second.find("..");
    if (dots == std::string::npos) {
      double v = std::stod(it->second);
      return {v, v};
    }
    return {std::stod(it->second.substr(0, dots)), std::stod(it->second.substr(dots + 2))};
  }
  std::string Str(const std::string& k, const std::string& def) const {
    auto it = kv.find(k);
    return it == kv.end() ? def : it->second;
  }
};

// Second-order filter (RBJ cookbook), low- or high-pass.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad Make(bool high, double f, double rate) {
    Biquad q;
    const double w = 2 * kPi * std::clamp(f, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    const double a0 = 1 + alpha;
    if (high) {
      q.b0 = (1 + c) / 2 / a0;
      q.b1 = -(1 + c) / a0;
    } else {
      q.b0 = (1 - c) / 2 / a0;
      q.b1 = (1 - c) / a0;
    }
    q.b2 = q.b0;
    q.a1 = -2 * c / a0;
    q.a2 = (1 - alpha) / a0;
    return q;
  }
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

class Synth {
 public:
  double rate = 22050, length = 1;
  bool loop = false;
  std::mt19937 rng{1};
  std::vector<double> out;

  void Start() { out.assign(size_t(std::llround(rate * length)), 0.0); }

  // Adds v at sample index i: wrapped in a loop, dropped past the end otherwise.
  void Add(long long i, double v) {
    const long long n = (long long)out.size();
    if (loop) {
      out[size_t(((i % n) + n) % n)] += v;
    } else if (i >= 0 && i < n) {
      out[size_t(i)] += v;
    }
  }

  // Smooth attack and release, 0 outside [0, dur).
  static double Envelope(double t, double dur, double attack, double release) {
    if (t < 0 || t >= dur) return 0;
    double e = 1;
    if (attack > 0 && t < attack) e *= std::sin(0.5 * kPi * t / attack);
    if (release > 0 && t > dur - release) e *= std::sin(0.5 * kPi * (dur - t) / release);
    return e * e;
  }

  // In a loop the swell's rate is rounded to whole cycles per ring.
  double WholeCycles(double hz) const {
    return loop ? std::max(1.0, std::round(hz * length)) / length : hz;
  }

  void Noise(const Line& l) {
    const double at = l.Num("at", 0), dur = l.Num("dur", length), amp = l.Num("amp", 0.3);
    const double attack = l.Num("attack", 0), release = l.Num("release", 0);
    const double swell = l.Num("swell", 0), swellhz = WholeCycles(l.Num("swellhz", 0.5));
    const double phase = 2 * kPi * std::uniform_real_distribution<double>(0, 1)(rng);
    const size_t n = size_t(rate * dur);
    std::normal_distribution<double> white(0, 1);
    std::vector<double> x(n);
    for (auto& v : x) v = white(rng);
    Biquad hp = Biquad::Make(true, l.Num("lo", 200), rate), hp2 = hp;
    Biquad lp = Biquad::Make(false, l.Num("hi", 4000), rate), lp2 = lp;
    // A ring is filtered round twice so the filters start the kept pass settled.
    const int passes = loop && dur >= length ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
      for (size_t i = 0; i < n; ++i) {
        const double y = lp2.Run(lp.Run(hp2.Run(hp.Run(x[i]))));
        if (pass + 1 < passes) continue;
        const double t = double(i) / rate;
        double e = amp * (1 + swell * std::sin(2 * kPi * swellhz * t + phase));
        if (passes == 1) e *= Envelope(t, dur, attack, release);
        Add((long long)std::llround((at + t) * rate), y * e);
      }
  }

  // A voice in the crowd: a glottal buzz shaped by the formants of a vowel.
  void Voice(double at, double dur, double f0, double glide, const std::string& vowel,
             double amp) {
    static const std::map<std::string, std::vector<double>> formants = {
        {"a", {800, 1200, 2500}}, {"o", {500, 900, 2400}},  {"e", {450, 1900, 2600}},
        {"i", {300, 2300, 3000}}, {"u", {350, 750, 2400}}};
    const auto& fm = formants.count(vowel) ? formants.at(vowel) : formants.at("a");
    const double vibhz = 4.5 + 2 * std::uniform_real_distribution<double>(0, 1)(rng);
    const size_t n = size_t(rate * dur);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
      const double t = double(i) / rate;
      const double f = f0 * std::pow(2.0, glide * t / dur) *
                       (1 + 0.015 * std::sin(2 * kPi * vibhz * t));
      phase += 2 * kPi * f / rate;
      double s = 0;
      for (int k = 1; k * f < std::min(4500.0, rate * 0.45); ++k) {
        double g = 0;
        for (size_t j = 0; j < fm.size(); ++j) {
          const double d = (k * f - fm[j]) / (80.0 + 40 * j);
          g += (j == 0 ? 1.0 : 0.6 / j) / (1 + d * d);
        }
        s += g / std::sqrt(double(k)) * std::sin(k * phase);
      }
      Add((long long)std::llround(at * rate) + (long long)i,
          amp * s * Envelope(t, dur, dur * 0.25, dur * 0.4));
    }
  }

  void Voices(const Line& l) {
    const int count = int(l.Num("count", 20));
    const Range f = l.Rng("f", 300), dur = l.Rng("dur", 0.8), glide = l.Rng("glide", 0);
    const double amp = l.Num("amp", 0.05), at = l.Num("at", 0), span = l.Num("len", length);
    std::string vowels = l.Str("vowel", "aoe");
    for (int v = 0; v < count; ++v) {
      const double start = at + span * std::uniform_real_distribution<double>(0, 1)(rng);
      const std::string vowel(1, vowels[size_t(v) % vowels.size()]);
      Voice(start, dur.Pick(rng), f.Pick(rng), glide.Pick(rng), vowel, amp);
    }
  }

  // Light quick footfalls: short filtered ticks at a steady rate.
  void Patter(const Line& l) {
    const double hz = l.Num("hz", 8), amp = l.Num("amp", 0.3), d = l.Num("dur", 0.01);
    const double jitter = l.Num("jitter", 0.005), at = l.Num("at", 0), span = l.Num("len", length);
    const int count = int(std::round(span * hz));
    std::normal_distribution<double> white(0, 1);
    for (int k = 0; k < count; ++k) {
      const double start =
          at + k * span / count + jitter * std::uniform_real_distribution<double>(-1, 1)(rng);
      const double a = amp * (k % 2 ? 0.75 : 1.0);
      Biquad hp = Biquad::Make(true, l.Num("lo", 800), rate);
      Biquad lp = Biquad::Make(false, l.Num("hi", 4000), rate);
      const size_t n = size_t(rate * d * 6);
      for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        Add((long long)std::llround(start * rate) + (long long)i,
            a * lp.Run(hp.Run(white(rng))) * std::exp(-t / d) * std::min(1.0, t / 0.0008));
      }
    }
  }

  void Tone(const Line& l) {
    const double at = l.Num("at", 0), dur = l.Num("dur", 0.3), f0 = l.Num("f", 440);
    const double f1 = l.Num("to", f0), amp = l.Num("amp", 0.3), vib = l.Num("vib", 0);
    const double attack = l.Num("attack", 0.005), release = l.Num("release", 0.03);
    const double decay = l.Num("decay", 0);
    const std::string wave = l.Str("wave", "sine");
    const size_t n = size_t(rate * dur);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
      const double t = double(i) / rate;
      const double f = f0 * std::pow(f1 / f0, t / dur) * std::pow(2.0, vib / 12 * std::sin(2 * kPi * 5.5 * t));
      phase += 2 * kPi * f / rate;
      double s = 0;
      for (int k = 1; k * f < rate * 0.45; ++k) {
        double g = 0;
        if (wave == "sine") g = k == 1;
        else if (wave == "saw") g = 1.0 / k;
        else if (wave == "square") g = k % 2 ? 1.0 / k : 0;
        else if (wave == "tri") g = k % 2 ? ((k / 2) % 2 ? -1.0 : 1.0) / (k * k) : 0;
        if (g != 0) s += g * std::sin(k * phase);
        if (wave == "sine") break;
      }
      double e = Envelope(t, dur, attack, release);
      if (decay > 0) e *= std::exp(-t / decay);
      Add((long long)std::llround(at * rate) + (long long)i, amp * s * e);
    }
  }

  void Bell(const Line& l) {
    const double at = l.Num("at", 0), f = l.Num("f", 1000), amp = l.Num("amp", 0.4);
    const double decay = l.Num("decay", 0.8);
    static const double ratio[] = {1.0, 2.0, 2.76, 4.07, 5.4, 8.93};
    static const double level[] = {1.0, 0.55, 0.45, 0.25, 0.2, 0.1};
    const double dur = decay * 6;
    const size_t n = size_t(rate * dur);
    for (size_t i = 0; i < n; ++i) {
      const double t = double(i) / rate;
      double s = 0;
      for (int k = 0; k < 6; ++k) {
        if (f * ratio[k] >= rate * 0.45) continue;
        s += level[k] * std::exp(-t * (1 + k) / decay) * std::sin(2 * kPi * f * ratio[k] * t);
      }
      Add((long long)std::llround(at * rate) + (long long)i,
          amp * s * std::min(1.0, t / 0.002) * Envelope(t, dur, 0, 0.05));
    }
  }

  // A referee's whistle: the pea makes the tone warble quickly.
  void Whistle(const Line& l) {
    const double at = l.Num("at", 0), dur = l.Num("dur", 0.4), f = l.Num("f", 2800);
    const double amp = l.Num("amp", 0.3), trill = l.Num("trill", 35);
    std::normal_distribution<double> white(0, 1);
    Biquad hp = Biquad::Make(true, f * 0.8, rate), lp = Biquad::Make(false, f * 1.25, rate);
    const size_t n = size_t(rate * dur);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
      const double t = double(i) / rate;
      const double warble = std::sin(2 * kPi * trill * t);
      phase += 2 * kPi * f * (1 + 0.035 * warble) / rate;
      const double s = std::sin(phase) * (0.75 + 0.25 * warble) + 0.25 * lp.Run(hp.Run(white(rng)));
      Add((long long)std::llround(at * rate) + (long long)i,
          amp * s * Envelope(t, dur, 0.012, 0.04));
    }
  }
};

std::vector<Line> ReadRecipe(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Line> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    Line l;
    l.number = number;
    if (!(words >> l.kind)) continue;
    for (std::string w; words >> w;) {
      const auto eq = w.find('=');
      if (eq == std::string::npos) l.kv["value"] = w;
      else l.kv[w.substr(0, eq)] = w.substr(eq + 1);
    }
    lines.push_back(l);
  }
  return lines;
}

void WriteWav(const std::string& path, const std::vector<int16_t>& pcm, int rate) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { out.put(char(v & 0xFF)); out.put(char(v >> 8)); };
  const uint32_t data = uint32_t(pcm.size() * 2);
  out.write("RIFF", 4);
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(rate));
  u32(uint32_t(rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  for (int16_t v : pcm) u16(uint16_t(v));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: polka-sfx RECIPE OUT.wav\n");
    return 2;
  }
  try {
    const auto lines = ReadRecipe(argv[1]);
    Synth s;
    double peakDb = -1;
    for (const auto& l : lines) {
      const std::string v = l.Str("value", "");
      if (l.kind == "rate") s.rate = std::stod(v);
      else if (l.kind == "length") s.length = std::stod(v);
      else if (l.kind == "loop") s.loop = v == "on";
      else if (l.kind == "seed") s.rng.seed(unsigned(std::stoul(v)));
      else if (l.kind == "peak") peakDb = std::stod(v);
    }
    s.Start();
    for (const auto& l : lines) {
      if (l.kind == "noise") s.Noise(l);
      else if (l.kind == "voices") s.Voices(l);
      else if (l.kind == "patter") s.Patter(l);
      else if (l.kind == "tone") s.Tone(l);
      else if (l.kind == "bell") s.Bell(l);
      else if (l.kind == "whistle") s.Whistle(l);
      else if (l.kind != "rate" && l.kind != "length" && l.kind != "loop" && l.kind != "seed" &&
               l.kind != "peak")
        throw std::runtime_error(std::string(argv[1]) + ":" + std::to_string(l.number) +
                                 ": unknown layer " + l.kind);
    }
    // A one-shot fades to silence over its last 20 ms so its end meets its start.
    if (!s.loop) {
      const size_t fade = std::min(s.out.size(), size_t(s.rate * 0.02));
      for (size_t i = 0; i < fade; ++i)
        s.out[s.out.size() - 1 - i] *= double(i) / fade;
    }
    double peak = 0;
    for (double v : s.out) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? std::pow(10.0, peakDb / 20) * 32767 / peak : 0;
    std::vector<int16_t> pcm;
    pcm.reserve(s.out.size());
    for (double v : s.out) pcm.push_back(int16_t(std::lround(std::clamp(v * gain, -32767.0, 32767.0))));
    WriteWav(argv[2], pcm, int(s.rate));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "polka-sfx: %s\n", e.what());
    return 1;
  }
  return 0;
}
