#pragma once
// A small synthesiser for the game's own sounds: stereo float buffers,
// wavetable and FM voices, drums, a stereo reverb, loudness measurement.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace synth {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

inline double midi_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double db_gain(double db) { return std::pow(10.0, db / 20.0); }

// Gains of a pan position (-1 left … 1 right), computed once per note.
struct Pan {
  double l, r;
  Pan(double pan) : l(std::cos((pan + 1) * PI / 4) * 1.41421356), r(std::sin((pan + 1) * PI / 4) * 1.41421356) {}
};

struct Buffer {
  std::vector<float> l, r;
  explicit Buffer(size_t frames = 0) : l(frames), r(frames) {}
  size_t frames() const { return l.size(); }
  void resize(size_t frames) { l.resize(frames), r.resize(frames); }
  // Adds a mono sample at a pan position (equal power, unity in the centre).
  void add(size_t i, double v, const struct Pan& pan);
  void mix(const Buffer& other, double gain);
};

inline void Buffer::add(size_t i, double v, const Pan& pan) {
  if (i >= l.size()) return;
  l[i] += float(v * pan.l);
  r[i] += float(v * pan.r);
}

// One period of a band-limited waveform, read with linear interpolation.
class Table {
 public:
  // harmonic n has amplitude amps[n-1].
  explicit Table(const std::vector<double>& amps);
  double at(double phase) const {  // phase in cycles
    const double p = (phase - std::floor(phase)) * SIZE;
    const int i = int(p);
    const double f = p - i;
    return _v[i] + (_v[i + 1] - _v[i]) * f;
  }

 private:
  static constexpr int SIZE = 2048;
  std::vector<double> _v;
};

const Table& sine_table();
const Table& soft_saw_table();  // pads, strings
const Table& flute_table();     // leads
const Table& warm_table();      // bass

// Deterministic noise for drums and breath.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : _state(seed) {}
  double next() {
    _state ^= _state << 13, _state ^= _state >> 17, _state ^= _state << 5;
    return (_state / 4294967295.0) * 2.0 - 1.0;
  }

 private:
  uint32_t _state;
};

// RBJ biquad filters.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad lowpass(double hz, double q);
  static Biquad highpass(double hz, double q);
  static Biquad bandpass(double hz, double q);
  static Biquad highshelf(double hz, double q, double gain_db);
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Freeverb-style stereo reverb.
class Reverb {
 public:
  Reverb(double room, double damp);
  // From frame `from` on (what comes before it is not needed).
  void process(const Buffer& in, Buffer& out, double wet, size_t from = 0);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
  };
  Comb _combs[2][8];
  Allpass _alls[2][4];
  double _feedback, _damp;
};

// Loudness of a buffer (K-weighted RMS, in dB) and its sample peak (dBFS).
double loudness_db(const Buffer& b);
double peak_db(const Buffer& b);
void scale(Buffer& b, double gain);
// Memoryless soft knee above `knee` toward `ceiling` (keeps loops seamless).
void soft_limit(Buffer& b, double knee, double ceiling);
// Fades in and out over the given seconds (no clicks at the ends).
void fade_ends(Buffer& b, double in_s, double out_s);

bool write_wav(const std::string& path, const Buffer& b, bool mono);
bool write_ogg(const std::string& path, const Buffer& b, double quality);

}  // namespace synth
