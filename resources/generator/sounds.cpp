// Sound synthesis: damped modes and filtered noise for the effects; additive and FM voices
// rendered into a circular buffer for the background loop.
#include "sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace resgen {
namespace {

constexpr double kRate = SoundSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A fixed noise source, so every build makes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  // Uniform in -1..1.
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass filter with its corner at cutoff Hz.
class LowPass {
 public:
  explicit LowPass(double cutoff) : a_(1.0 - std::exp(-kTwoPi * cutoff / kRate)) {}
  double operator()(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_;
  double y_ = 0.0;
};

std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// A smooth rise from 0 to 1 over the attack time.
double Attack(double t, double attack) {
  if (attack <= 0.0 || t >= attack) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
}

// Adds a decaying sine: amp * sin(2 pi f t) * exp(-t / tau), starting at `start` seconds.
void AddMode(std::vector<float>& out, double start, double freq, double amp, double tau, double attack) {
  const std::size_t first = Samples(start);
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kRate;
    const double env = amp * std::exp(-t / tau) * Attack(t, attack);
    if (env < 1e-6 && t > attack) break;
    out[i] += static_cast<float>(env * std::sin(kTwoPi * freq * t));
  }
}

// Adds a burst of noise through a low-pass (and, with highCut > 0, a high-pass) filter.
void AddNoiseBurst(std::vector<float>& out, Noise& noise, double start, double amp, double tau, double attack,
                   double lowCut, double highCut) {
  LowPass low(lowCut);
  LowPass belowHigh(highCut > 0.0 ? highCut : 1.0);
  const std::size_t first = Samples(start);
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kRate;
    const double env = amp * std::exp(-t / tau) * Attack(t, attack);
    if (env < 1e-6 && t > attack) break;
    double x = low(noise.Next());
    if (highCut > 0.0) x -= belowHigh(x);
    out[i] += static_cast<float>(env * x);
  }
}

// Scales to the peak level and fades the last milliseconds out, so an effect ends in silence.
void Finish(std::vector<float>& out, double peak) {
  float max = 0.0f;
  for (float s : out) max = std::max(max, std::abs(s));
  const double gain = max > 0.0f ? peak / max : 0.0;
  const std::size_t fade = std::min(out.size(), Samples(0.005));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double g = gain;
    const std::size_t left = out.size() - i;
    if (left <= fade) g *= static_cast<double>(left - 1) / static_cast<double>(fade);
    out[i] = static_cast<float>(out[i] * g);
  }
}

// --- Background loop ---------------------------------------------------------------------------

constexpr double kBeatSeconds = 0.5;  // 120 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr double kLoopSeconds = kBars * kBeatsPerBar * kBeatSeconds;

double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Light swing: the off-beat eighth comes a little late.
double SwingSeconds(double beats) {
  const double whole = std::floor(beats);
  const double frac = beats - whole;
  constexpr double kOffBeat = 0.6;
  const double swung = frac <= 0.5 ? frac / 0.5 * kOffBeat : kOffBeat + (frac - 0.5) / 0.5 * (1.0 - kOffBeat);
  return (whole + swung) * kBeatSeconds;
}

// A buffer one loop long; what runs past its end comes in again at its start.
class LoopBuffer {
 public:
  explicit LoopBuffer(std::size_t length) : samples_(length, 0.0) {}
  void Add(std::size_t at, double value) { samples_[at % samples_.size()] += value; }
  std::size_t Length() const { return samples_.size(); }
  std::vector<double>& Samples() { return samples_; }

 private:
  std::vector<double> samples_;
};

// Electric piano: a sine frequency-modulated by itself, the brightness falling after the strike.
void AddPianoNote(LoopBuffer& loop, double start, double duration, int midi, double amp) {
  const double f = NoteFrequency(midi);
  const double release = 0.15;
  const std::size_t first = Samples(start);
  const std::size_t count = Samples(duration + 6.0 * release);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = amp * Attack(t, 0.004) * std::exp(-t / 1.6);
    if (t > duration) env *= std::exp(-(t - duration) / release);
    const double index = 1.4 * std::exp(-t / 0.3) + 0.25;
    loop.Add(first + i, env * std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t)));
  }
}

// Plucked bass: fundamental with a little of its second and third harmonics.
void AddBassNote(LoopBuffer& loop, double start, double duration, int midi, double amp) {
  const double f = NoteFrequency(midi);
  const double release = 0.04;
  const std::size_t first = Samples(start);
  const std::size_t count = Samples(duration + 6.0 * release);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = amp * Attack(t, 0.008) * std::exp(-t / 0.7);
    if (t > duration) env *= std::exp(-(t - duration) / release);
    const double p = kTwoPi * f * t;
    loop.Add(first + i, env * (std::sin(p) + 0.3 * std::exp(-t / 0.2) * std::sin(2 * p) + 0.08 * std::sin(3 * p)));
  }
}

// Vibraphone: fundamental and the fourth partial, with the motor's tremolo.
void AddVibesNote(LoopBuffer& loop, double start, double duration, int midi, double amp) {
  const double f = NoteFrequency(midi);
  const double release = 0.25;
  const std::size_t first = Samples(start);
  const std::size_t count = Samples(duration + 6.0 * release);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = amp * Attack(t, 0.003) * std::exp(-t / 1.2);
    if (t > duration) env *= std::exp(-(t - duration) / release);
    const double tremolo = 1.0 - 0.22 * (0.5 - 0.5 * std::cos(kTwoPi * 5.5 * (start + t)));
    const double p = kTwoPi * f * t;
    loop.Add(first + i, env * tremolo * (std::sin(p) + 0.22 * std::exp(-t / 0.15) * std::sin(4 * p)));
  }
}

// Ride cymbal: inharmonic high partials over high-passed noise.
void AddRide(LoopBuffer& loop, Noise& noise, double start, double amp) {
  static constexpr double kPartials[] = {3130.0, 4470.0, 5240.0, 6910.0, 8230.0};
  LowPass low(9000.0);
  LowPass belowHigh(4000.0);
  const std::size_t first = Samples(start);
  const std::size_t count = Samples(1.2);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double tone = 0.0;
    for (std::size_t k = 0; k < std::size(kPartials); ++k) tone += std::sin(kTwoPi * kPartials[k] * t + k);
    double hiss = low(noise.Next());
    hiss -= belowHigh(hiss);
    loop.Add(first + i, amp * Attack(t, 0.001) * (0.12 * tone * std::exp(-t / 0.3) + 0.8 * hiss * std::exp(-t / 0.12)));
  }
}

// Closed hi-hat pedal: a short chick of high noise.
void AddHat(LoopBuffer& loop, Noise& noise, double start, double amp) {
  LowPass belowHigh(6000.0);
  const std::size_t first = Samples(start);
  const std::size_t count = Samples(0.15);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double x = noise.Next();
    x -= belowHigh(x);
    loop.Add(first + i, amp * Attack(t, 0.002) * std::exp(-t / 0.018) * x);
  }
}

struct Chord {
  int bass;               // root in the bass register
  int third;              // 3 minor or 4 major, for the walking line
  std::array<int, 4> voicing;  // the piano's four notes
};

// Two bars a line: F major, ii-V turns, a minor-plagal colour in bars 9-10, back to C7 at the
// end, which leads into the first bar again.
const std::array<Chord, kBars> kChords = {{
    {41, 4, {57, 60, 64, 67}},  // Fmaj9
    {38, 3, {53, 57, 60, 64}},  // Dm9
    {43, 3, {58, 62, 65, 69}},  // Gm9
    {36, 4, {58, 62, 64, 67}},  // C9
    {41, 4, {57, 60, 64, 67}},  // Fmaj9
    {38, 3, {53, 57, 60, 64}},  // Dm9
    {43, 3, {58, 62, 65, 69}},  // Gm9
    {36, 4, {58, 62, 64, 67}},  // C9
    {46, 4, {62, 65, 69, 72}},  // Bbmaj9
    {46, 3, {61, 65, 67, 70}},  // Bbm6
    {45, 3, {55, 60, 64, 69}},  // Am7
    {38, 4, {54, 60, 64, 69}},  // D9
    {43, 3, {58, 62, 65, 69}},  // Gm9
    {36, 4, {58, 62, 64, 67}},  // C9
    {41, 4, {57, 60, 64, 67}},  // Fmaj9
    {36, 4, {58, 62, 64, 67}},  // C9
}};

struct TuneNote {
  double beat;      // from the loop's start
  double duration;  // in beats
  int midi;
};

const TuneNote kTune[] = {
    {0, 1.5, 69},  {1.5, 1, 72},  {2.5, 1.5, 76}, {4, 1, 74},    {5, 1, 72},    {6, 2, 69},
    {8, 1, 70},    {9, 1, 74},    {10, 1.5, 77},  {11.5, 0.5, 76}, {12, 1, 74}, {13, 1, 72},
    {14, 1, 70},   {15, 1, 67},   {16, 2, 69},    {18, 0.5, 67}, {18.5, 0.5, 69}, {19, 1, 72},
    {20, 1.5, 77}, {21.5, 0.5, 76}, {22, 2, 74},  {26, 1, 76},   {27, 1, 77},   {28, 2, 79},
    {30, 1, 76},   {31, 1, 72},   {32, 1.5, 74},  {33.5, 0.5, 77}, {34, 2, 81}, {36, 1.5, 73},
    {37.5, 0.5, 77}, {38, 2, 79}, {40, 1, 76},    {41, 1, 72},   {42, 2, 69},   {44, 1, 78},
    {45, 1, 76},   {46, 1, 72},   {47, 1, 69},    {48, 1, 70},   {49, 1, 74},   {50, 2, 77},
    {52, 1.5, 76}, {53.5, 0.5, 79}, {54, 1, 82},  {55, 1, 79},   {56, 3, 81},   {60, 1, 79},
    {61, 1, 76},   {62, 1, 72},   {63, 1, 70},
};

// The walking bass of one bar: root, fifth, third an octave up, then a half step into the next
// bar's root.
std::array<int, 4> WalkingLine(const Chord& chord, const Chord& next) {
  const int approach = next.bass + (next.bass > chord.bass ? -1 : 1);
  return {chord.bass, chord.bass + 7, chord.bass + 12 + chord.third, approach};
}

// Schroeder reverb run twice round the loop; the second round's output is what a listener
// hears once the loop has played a while, and it joins its own start.
void AddLoopReverb(std::vector<double>& dry, double wet) {
  struct Comb {
    std::vector<double> line;
    std::size_t pos = 0;
    double filtered = 0.0;
  };
  struct Allpass {
    std::vector<double> line;
    std::size_t pos = 0;
  };
  const std::size_t combDelays[] = {1557, 1617, 1491, 1422};
  const std::size_t allpassDelays[] = {556, 225};
  std::vector<Comb> combs;
  for (std::size_t d : combDelays) combs.push_back({std::vector<double>(d, 0.0)});
  std::vector<Allpass> allpasses;
  for (std::size_t d : allpassDelays) allpasses.push_back({std::vector<double>(d, 0.0)});

  constexpr double kFeedback = 0.8;
  constexpr double kDamping = 0.3;
  constexpr double kAllpassGain = 0.5;
  std::vector<double> out(dry.size(), 0.0);
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < dry.size(); ++i) {
      double sum = 0.0;
      for (Comb& c : combs) {
        const double delayed = c.line[c.pos];
        c.filtered = delayed * (1.0 - kDamping) + c.filtered * kDamping;
        c.line[c.pos] = dry[i] + c.filtered * kFeedback;
        c.pos = (c.pos + 1) % c.line.size();
        sum += delayed;
      }
      double y = sum * 0.25;
      for (Allpass& a : allpasses) {
        const double delayed = a.line[a.pos];
        a.line[a.pos] = y + delayed * kAllpassGain;
        y = delayed - y * kAllpassGain;
        a.pos = (a.pos + 1) % a.line.size();
      }
      if (round == 1) out[i] = dry[i] + wet * y;
    }
  }
  dry.swap(out);
}

}  // namespace

std::vector<float> BallClick() {
  std::vector<float> out(Samples(0.12), 0.0f);
  AddMode(out, 0.0, 3150.0, 1.0, 0.010, 0.0002);
  AddMode(out, 0.0, 4620.0, 0.6, 0.007, 0.0002);
  AddMode(out, 0.0, 6350.0, 0.35, 0.005, 0.0002);
  AddMode(out, 0.0, 8400.0, 0.2, 0.003, 0.0002);
  AddMode(out, 0.0, 2080.0, 0.3, 0.014, 0.0002);
  Noise noise(0xBA11);
  AddNoiseBurst(out, noise, 0.0, 0.6, 0.0008, 0.0001, 12000.0, 2000.0);
  Finish(out, 0.8);
  return out;
}

std::vector<float> CushionThud() {
  std::vector<float> out(Samples(0.25), 0.0f);
  // The rubber's thump, its pitch falling as the cushion gives.
  const double attack = 0.003;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 85.0 + 80.0 * std::exp(-t / 0.02);
    phase += kTwoPi * f / kRate;
    out[i] += static_cast<float>(std::exp(-t / 0.045) * Attack(t, attack) * std::sin(phase));
  }
  AddMode(out, 0.0, 230.0, 0.35, 0.03, attack);
  Noise noise(0xC05);
  AddNoiseBurst(out, noise, 0.0, 0.9, 0.025, 0.002, 500.0, 0.0);
  // The ball's own faint tick at the moment of contact.
  AddMode(out, 0.0, 2600.0, 0.08, 0.003, 0.0003);
  Finish(out, 0.7);
  return out;
}

std::vector<float> PocketDrop() {
  std::vector<float> out(Samples(0.7), 0.0f);
  Noise noise(0x90C7);
  // The knock on the jaw, then bounces coming closer together and softer.
  struct Knock {
    double time, amp, pitch;
  };
  const Knock knocks[] = {
      {0.0, 1.0, 1.0}, {0.09, 0.55, 1.06}, {0.16, 0.35, 0.97}, {0.21, 0.22, 1.03}, {0.245, 0.13, 1.0},
  };
  for (const Knock& k : knocks) {
    AddMode(out, k.time, 420.0 * k.pitch, k.amp, 0.030, 0.0008);
    AddMode(out, k.time, 910.0 * k.pitch, 0.6 * k.amp, 0.020, 0.0008);
    AddMode(out, k.time, 1530.0 * k.pitch, 0.35 * k.amp, 0.012, 0.0008);
    AddMode(out, k.time, 3000.0 * k.pitch, 0.15 * k.amp, 0.004, 0.0003);
  }
  // The roll down the pocket: low rumble that swells and fades, with the ball's turning.
  LowPass rumbleA(320.0), rumbleB(320.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = rumbleB(rumbleA(noise.Next()));
    const double swell = t < 0.06 ? 0.0 : (1.0 - std::exp(-(t - 0.06) / 0.05)) * std::exp(-(t - 0.06) / 0.22);
    const double turning = 0.75 + 0.25 * std::sin(kTwoPi * 18.0 * t);
    out[i] += static_cast<float>(2.2 * swell * turning * x);
  }
  Finish(out, 0.75);
  return out;
}

std::vector<float> CueStrike() {
  std::vector<float> out(Samples(0.15), 0.0f);
  AddMode(out, 0.0, 1250.0, 1.0, 0.012, 0.0006);
  AddMode(out, 0.0, 2450.0, 0.5, 0.008, 0.0006);
  AddMode(out, 0.0, 3700.0, 0.3, 0.005, 0.0006);
  AddMode(out, 0.0, 380.0, 0.45, 0.025, 0.0008);
  Noise noise(0xC0E);
  AddNoiseBurst(out, noise, 0.0, 0.5, 0.002, 0.0003, 3000.0, 0.0);
  Finish(out, 0.8);
  return out;
}

std::vector<float> BackgroundLoop() {
  LoopBuffer loop(Samples(kLoopSeconds));
  Noise noise(0x100F);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[static_cast<std::size_t>(bar)];
    const Chord& next = kChords[static_cast<std::size_t>((bar + 1) % kBars)];
    const double barBeat = bar * kBeatsPerBar;
    // Piano: on the bar and on the swung "and" of two.
    for (int note : chord.voicing) {
      AddPianoNote(loop, SwingSeconds(barBeat), 1.3 * kBeatSeconds, note, 0.075);
      AddPianoNote(loop, SwingSeconds(barBeat + 2.5), 1.2 * kBeatSeconds, note, 0.06);
    }
    const std::array<int, 4> line = WalkingLine(chord, next);
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      AddBassNote(loop, SwingSeconds(barBeat + beat), 0.9 * kBeatSeconds, line[static_cast<std::size_t>(beat)], 0.32);
      AddRide(loop, noise, SwingSeconds(barBeat + beat), beat % 2 == 0 ? 0.05 : 0.065);
      if (beat % 2 == 1) {
        AddRide(loop, noise, SwingSeconds(barBeat + beat + 0.5), 0.04);
        AddHat(loop, noise, SwingSeconds(barBeat + beat), 0.09);
      }
    }
  }
  for (const TuneNote& n : kTune) {
    AddVibesNote(loop, SwingSeconds(n.beat), n.duration * kBeatSeconds, n.midi, 0.2);
  }

  std::vector<double>& mix = loop.Samples();
  AddLoopReverb(mix, 0.35);
  double max = 0.0;
  for (double s : mix) max = std::max(max, std::abs(s));
  // Background level: well below the effects.
  const double gain = max > 0.0 ? 0.45 / max : 0.0;
  std::vector<float> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * gain);
  return out;
}

std::vector<SoundSource> AllSounds() {
  return {
      {"BBC.wav", BallClick},
      {"BTC.wav", CushionThud},
      {"BPC.wav", PocketDrop},
      {"CBC.wav", CueStrike},
      {"backsound_1.wav", BackgroundLoop},
  };
}

}  // namespace resgen
