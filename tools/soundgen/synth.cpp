/*
 * Builds wavetables and filters, adds reverb, measures and shapes the level of stereo buffers, and
 * writes them to disk through libsndfile. Level functions such as scale, soft_limit and fade_ends
 * change the buffer in place, while the measuring ones only read it. Filters come back with
 * cleared history, so a signal needs its own Biquad per channel, as loudness_db shows. The two
 * public writers differ only in format, channel count and quality, and share one routine.
 */
#include "synth.h"

#include <sndfile.h>

#include <algorithm>

namespace synth {

// Stops at the shorter buffer and does not grow this one: the tail of a longer `other` is dropped,
// so size the target first.
void Buffer::mix(const Buffer& other, double gain) {
  const size_t n = std::min(frames(), other.frames());
  for (size_t i = 0; i < n; ++i) {
    l[i] += float(other.l[i] * gain);
    r[i] += float(other.r[i] * gain);
  }
}

Table::Table(const std::vector<double>& amps) : _v(SIZE + 1, 0.0) {
  for (int i = 0; i < SIZE; ++i) {
    double v = 0;
    // Index n holds harmonic n + 1, which completes n + 1 cycles over the table.
    for (size_t n = 0; n < amps.size(); ++n) v += amps[n] * std::sin(2 * PI * double(n + 1) * i / SIZE);
    _v[i] = v;
  }
  // The tiny floor keeps the division below defined when no harmonic is given or all amplitudes
  // are zero.
  double peak = 1e-9;
  for (double v : _v) peak = std::max(peak, std::abs(v));
  for (double& v : _v) v /= peak;
  // Guard sample for at(), which reads _v[i + 1]: phase 0.9999 gives i = 2047 and reads _v[2048].
  // It must be copied after the scaling, or the wrap would jump.
  _v[SIZE] = _v[0];
}

const Table& sine_table() {
  static const Table t({1.0});
  return t;
}
const Table& soft_saw_table() {
  static const Table t = [] {
    std::vector<double> a;
    // Even harmonics are weakened further: the second gets 2^-1.35 * 0.8, about 0.31.
    for (int n = 1; n <= 14; ++n) a.push_back(std::pow(n, -1.35) * (n % 2 ? 1.0 : 0.8));
    return Table(a);
  }();
  return t;
}
const Table& flute_table() {
  static const Table t({1.0, 0.28, 0.12, 0.05, 0.02});
  return t;
}
const Table& warm_table() {
  static const Table t({1.0, 0.35, 0.12, 0.04});
  return t;
}

// Dividing by a0 lets run() omit that coefficient. Gain is 1 at 0 Hz; hz must lie below RATE / 2
// and q above 0.
Biquad Biquad::lowpass(double hz, double q) {
  const double w = 2 * PI * hz / RATE, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  Biquad f;
  f.b0 = (1 - c) / 2 / a0, f.b1 = (1 - c) / a0, f.b2 = (1 - c) / 2 / a0;
  f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
  return f;
}
Biquad Biquad::highpass(double hz, double q) {
  const double w = 2 * PI * hz / RATE, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  Biquad f;
  f.b0 = (1 + c) / 2 / a0, f.b1 = -(1 + c) / a0, f.b2 = (1 + c) / 2 / a0;
  f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
  return f;
}
// Gain is 1 at hz itself and falls to zero at 0 Hz and at RATE / 2.
Biquad Biquad::bandpass(double hz, double q) {
  const double w = 2 * PI * hz / RATE, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  Biquad f;
  f.b0 = alpha / a0, f.b1 = 0, f.b2 = -alpha / a0;
  f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
  return f;
}
Biquad Biquad::highshelf(double hz, double q, double gain_db) {
  // A is the square root of the shelf's amplitude gain, hence 40 and not 20: +4 dB gives A =
  // 1.259, and the top of the band is raised by A * A = 1.585.
  const double A = std::pow(10.0, gain_db / 40), w = 2 * PI * hz / RATE, c = std::cos(w);
  const double alpha = std::sin(w) / (2 * q), s = 2 * std::sqrt(A) * alpha;
  const double a0 = (A + 1) - (A - 1) * c + s;
  Biquad f;
  f.b0 = A * ((A + 1) + (A - 1) * c + s) / a0;
  f.b1 = -2 * A * ((A - 1) + (A + 1) * c) / a0;
  f.b2 = A * ((A + 1) + (A - 1) * c - s) / a0;
  f.a1 = 2 * ((A - 1) - (A + 1) * c) / a0;
  f.a2 = ((A + 1) - (A - 1) * c - s) / a0;
  return f;
}

// For room from 0 to 1 the feedback runs from 0.7 to 0.98, below 1, so the tail dies away. The
// right channel's delays are 23 samples longer, which makes the two sides differ.
Reverb::Reverb(double room, double damp) : _feedback(room * 0.28 + 0.7), _damp(damp * 0.4) {
  const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int alls[4] = {556, 441, 341, 225};
  for (int ch = 0; ch < 2; ++ch) {
    for (int i = 0; i < 8; ++i) _combs[ch][i].buf.assign(size_t(combs[i] + ch * 23), 0.f);
    for (int i = 0; i < 4; ++i) _alls[ch][i].buf.assign(size_t(alls[i] + ch * 23), 0.f);
  }
}

// Adds the wet signal to `out` without clearing it. Delay lines keep their content between calls,
// so a reused Reverb carries on its earlier tail.
void Reverb::process(const Buffer& in, Buffer& out, double wet, size_t from) {
  const size_t n = std::min(in.frames(), out.frames());
  for (size_t i = from; i < n; ++i) {
    const float input = float((in.l[i] + in.r[i]) * 0.015);
    for (int ch = 0; ch < 2; ++ch) {
      float acc = 0;
      for (auto& c : _combs[ch]) {
        const float y = c.buf[c.pos];
        // One-pole lowpass inside the loop: a higher _damp makes the echoes lose their treble
        // faster.
        c.store = float(y * (1 - _damp) + c.store * _damp);
        c.buf[c.pos] = float(input + c.store * _feedback);
        if (++c.pos == c.buf.size()) c.pos = 0;
        acc += y;
      }
      for (auto& a : _alls[ch]) {
        const float b = a.buf[a.pos];
        // Store first, then replace acc: the delay line needs this stage's input, not its output.
        a.buf[a.pos] = acc + b * 0.5f;
        if (++a.pos == a.buf.size()) a.pos = 0;
        acc = b - acc;
      }
      (ch ? out.r : out.l)[i] += float(acc * wet);
    }
  }
}

// The mean squares of both channels are added, not averaged, and silent passages count, as there
// is no gating.
double loudness_db(const Buffer& b) {
  double sum = 0;
  for (int ch = 0; ch < 2; ++ch) {
    Biquad shelf = Biquad::highshelf(1681, 0.707, 4.0), hp = Biquad::highpass(38, 0.5);
    const auto& v = ch ? b.r : b.l;
    double ms = 0;
    for (float x : v) {
      const double y = hp.run(shelf.run(x));
      ms += y * y;
    }
    sum += ms / std::max<size_t>(v.size(), 1);
  }
  // The floor turns silence or an empty buffer into about -120.7 dB instead of minus infinity.
  return -0.691 + 10 * std::log10(std::max(sum, 1e-12));
}

double peak_db(const Buffer& b) {
  double peak = 1e-9;
  for (size_t i = 0; i < b.frames(); ++i) peak = std::max({peak, double(std::abs(b.l[i])), double(std::abs(b.r[i]))});
  return 20 * std::log10(peak);
}

void scale(Buffer& b, double gain) {
  for (auto& x : b.l) x = float(x * gain);
  for (auto& x : b.r) x = float(x * gain);
}

void soft_limit(Buffer& b, double knee, double ceiling) {
  const double room = ceiling - knee;
  auto f = [&](float x) {
    const double a = std::abs(x);
    if (a <= knee) return x;
    // The curve meets the knee with slope 1, so there is no corner. With knee 0.5 and ceiling 1,
    // an input of 1 gives 0.5 + 0.5 * tanh(1) = 0.88. The ceiling must be above the knee.
    const double y = knee + room * std::tanh((a - knee) / room);
    return float(x < 0 ? -y : y);
  };
  for (auto& x : b.l) x = f(x);
  for (auto& x : b.r) x = f(x);
}

void fade_ends(Buffer& b, double in_s, double out_s) {
  const size_t n = b.frames();
  // Fades are cut to the buffer length; if they overlap, both gains apply. A zero length skips its
  // loop and so its division.
  const size_t fi = std::min(n, size_t(in_s * RATE)), fo = std::min(n, size_t(out_s * RATE));
  for (size_t i = 0; i < fi; ++i) {
    const double g = std::sin(0.5 * PI * double(i) / fi);
    b.l[i] = float(b.l[i] * g * g), b.r[i] = float(b.r[i] * g * g);
  }
  for (size_t i = 0; i < fo; ++i) {
    const double g = std::sin(0.5 * PI * double(i) / fo);
    b.l[n - 1 - i] = float(b.l[n - 1 - i] * g * g), b.r[n - 1 - i] = float(b.r[n - 1 - i] * g * g);
  }
}

namespace {
bool write(const std::string& path, const Buffer& b, int format, int channels, double quality) {
  SF_INFO info{};
  info.samplerate = RATE;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // Must come before the first write, since the encoder is set up by then. A negative quality
  // means the format has none to set.
  if (quality >= 0) sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  std::vector<float> data(b.frames() * size_t(channels));
  for (size_t i = 0; i < b.frames(); ++i) {
    if (channels == 1) {
      // Averaging keeps the mono sum within the range of the two channels.
      data[i] = float((b.l[i] + b.r[i]) * 0.5);
    } else {
      data[2 * i] = b.l[i];
      data[2 * i + 1] = b.r[i];
    }
  }
  // Small chunks: the Vorbis encoder slows down badly when handed a whole track at once.
  sf_count_t done = 0;
  const sf_count_t total = sf_count_t(b.frames()), chunk = 4096;
  while (done < total) {
    const sf_count_t n = std::min(chunk, total - done);
    // A short write ends the loop, but the file is still closed and the result is false. An empty
    // buffer counts as success.
    if (sf_writef_float(f, data.data() + done * channels, n) != n) break;
    done += n;
  }
  sf_close(f);
  return done == total;
}
}  // namespace

bool write_wav(const std::string& path, const Buffer& b, bool mono) {
  return write(path, b, SF_FORMAT_WAV | SF_FORMAT_PCM_16, mono ? 1 : 2, -1);
}
bool write_ogg(const std::string& path, const Buffer& b, double quality) {
  return write(path, b, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, quality);
}

}  // namespace synth
