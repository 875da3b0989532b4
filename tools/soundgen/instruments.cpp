/*
 * Renders single notes and drum hits by summing samples into the caller's buffer, so overlapping
 * sounds mix simply by being added. Each voice turns its start time into a frame index, then loops
 * over the held length plus a release, advancing its own oscillator phases, decays and filters
 * once per sample. Pitched voices read wavetables or a noise-filled string, while drums use plain
 * sines and filtered noise. No state survives a call, so notes may be rendered in any order.
 */
#include "instruments.h"

#include <algorithm>

namespace synth {
namespace {

// Rounds to the nearest frame. Negative times become frame 0, because converting a negative double
// to size_t is undefined.
size_t at(double t) { return size_t(std::max(0.0, t) * RATE + 0.5); }

// Expects x in 0..1 and does not clamp; envelope() checks the range before calling. For example
// 0.25 gives 0.0625 * 2.5 = 0.156.
double smoothstep(double x) { return x * x * (3 - 2 * x); }

// Attack, then the held part, then a release that starts at the end of the
// held length; smooth (zero slope) at both ends, so no note clicks.
double envelope(double t, double held, double attack, double release) {
  if (t < 0) return 0;
  // The division runs only while t < attack, so an attack of 0 starts at full level instead of
  // dividing by zero.
  double a = t < attack ? smoothstep(t / attack) : 1.0;
  if (t > held) {
    const double r = (t - held) / release;
    // The release multiplies the attack instead of replacing it, so a note held for less than its
    // attack fades from the level it had reached, without a jump.
    a *= r >= 1 ? 0 : 1 - smoothstep(r);
  }
  return a;
}

// exp(-t / tau), one multiplication per sample.
struct Decay {
  // v is the value the next call will return, so the first is exactly 1. Call next() once per
  // sample, or the decay time is no longer tau.
  double v = 1, k;
  explicit Decay(double tau) : k(std::exp(-1.0 / (tau * RATE))) {}
  double next() {
    const double r = v;
    v *= k;
    return r;
  }
};

// Per-note noise seed so two hits never sound identical but rendering stays repeatable.
uint32_t seed_of(double t, double x) { return uint32_t(t * 1000003 + x * 7919) * 2654435761u + 1; }

}  // namespace

// Phase modulation: a sine at the note's own pitch shifts the carrier's phase. The modulation
// index starts near 1.1 and sinks to 0.15 * vel, so the attack is bright, the tail is mellow and
// harder notes stay brighter.
void epiano(Buffer& b, const Hit& h) {
  const Pan pan(h.pan);
  const double f = midi_hz(h.midi);
  // 440 Hz gives 1.6 s; 110 Hz gives 1.6 * sqrt(4) = 3.2 s.
  const double tau = 1.6 * std::pow(440.0 / f, 0.5);  // low notes ring longer
  const double release = 0.25;
  const size_t start = at(h.t), n = size_t((h.dur + release) * RATE);
  const Table& s = sine_table();
  double pc = 0, pm = 0, pt = 0;
  Decay d_index(0.35), d_body(tau), d_tine(0.05);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    const double index = 1.1 * d_index.next() + 0.15 * h.vel;
    const double mod = s.at(pm) * index;
    // Phases count cycles while the modulation is in radians, hence the division by 2 * PI.
    double v = s.at(pc + mod / (2 * PI)) * d_body.next();
    const double knock = d_tine.next();
    if (f * 7 < 12000) v += 0.06 * h.vel * s.at(pt) * knock;  // the tine's knock
    v *= envelope(t, h.dur, 0.004, release) * h.vel;
    b.add(start + i, v * 0.5, pan);
    pc += f / RATE, pm += f / RATE, pt += 7 * f / RATE;
  }
}

void bell(Buffer& b, const Hit& h) {
  const Pan pan(h.pan);
  const double f = midi_hz(h.midi);
  const double release = 0.6;
  const size_t start = at(h.t), n = size_t((h.dur + release) * RATE);
  const double ratios[4] = {1.0, 2.0, 3.01, 4.2};
  const double amps[4] = {1.0, 0.3, 0.12, 0.08};
  const double taus[4] = {1.3, 0.6, 0.3, 0.12};
  const Table& s = sine_table();
  double ph[4] = {0, 0, 0, 0};
  Decay d[4] = {Decay(taus[0]), Decay(taus[1]), Decay(taus[2]), Decay(taus[3])};
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      const double g = d[k].next();
      // Partials at 16 kHz or more are dropped before they can approach half the sample rate and
      // fold back as false pitches.
      if (f * ratios[k] < 16000) v += amps[k] * s.at(ph[k]) * g;
      ph[k] += f * ratios[k] / RATE;
    }
    b.add(start + i, v * envelope(t, h.dur, 0.002, release) * h.vel * 0.45, pan);
  }
}

// A sine with two short upper partials: these fade with time constants of 40 and 8 ms and form the
// mallet's strike, leaving the fundamental to ring.
void marimba(Buffer& b, const Hit& h) {
  const Pan pan(h.pan);
  const double f = midi_hz(h.midi);
  const double tau = 0.45 * std::pow(300.0 / f, 0.4);
  // Stops after six time constants even if the note is held longer, since exp(-6) is only about
  // 0.0025.
  const size_t start = at(h.t), n = size_t(std::min(h.dur + 0.2, 6 * tau) * RATE);
  const Table& s = sine_table();
  double p1 = 0, p2 = 0, p3 = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    double v = s.at(p1) * std::exp(-t / tau);
    if (f * 3.99 < 16000) v += 0.25 * s.at(p2) * std::exp(-t / 0.04);
    if (f * 10.6 < 16000) v += 0.06 * s.at(p3) * std::exp(-t / 0.008);
    const double fade = i + 441 > n ? double(n - i) / 441 : 1.0;  // last 10 ms
    // The huge held length means the envelope supplies only the attack; the ending comes from the
    // natural decay and from fade, which closes whichever limit set n.
    v *= envelope(t, 1e9, 0.0015, 1) * fade * h.vel;
    b.add(start + i, v * 0.55, pan);
    p1 += f / RATE, p2 += 3.99 * f / RATE, p3 += 10.6 * f / RATE;
  }
}

void pluck(Buffer& b, const Hit& h) {
  const Pan pan(h.pan);
  // Karplus-Strong string: a burst of soft noise circulating in a damped delay.
  const double f = midi_hz(h.midi);
  const double period = RATE / f;
  std::vector<double> line(size_t(period) + 2);
  Noise noise(seed_of(h.t, h.midi));
  Biquad soft = Biquad::lowpass(std::min(6000.0, f * 8), 0.7);
  // The filtered noise is the string's starting shape. Its cutoff follows the pitch up to 6 kHz,
  // reached at 750 Hz, so low notes start darker.
  for (auto& x : line) x = soft.run(noise.next());
  const double release = 0.08;
  const size_t start = at(h.t), n = size_t((h.dur + release) * RATE);
  const size_t len = line.size() - 1;
  const double frac = period - std::floor(period);
  size_t pos = 0;
  double last = 0;
  // The loss applies once per trip round the line, about f times a second. At 200 Hz, 0.9 s holds
  // 180 trips, so each keeps about 0.996.
  const double decay = std::pow(0.5, 1.0 / (f * 0.9));  // halves every ~0.9 s
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    const double x = line[pos];
    const double y = x * (1 - frac * 0.5) + line[(pos + 1) % len] * (frac * 0.5);
    // Averaging with the previous sample is a gentle low-pass inside the loop, so high harmonics
    // die before low ones.
    const double out = 0.5 * (y + last);
    last = y;
    line[pos] = out * decay;
    pos = (pos + 1) % len;
    b.add(start + i, out * envelope(t, h.dur, 0.001, release) * h.vel * 0.8, pan);
  }
}

// Three slightly detuned saws are spread left, centre and right, then each channel passes through
// its own low-pass filter.
void pad(Buffer& b, const Hit& h) {
  const double f = midi_hz(h.midi);
  // Capping the attack at half the held length lets short notes reach full level before their
  // release.
  const double release = 0.9, attack = std::min(0.6, h.dur * 0.5);
  const size_t start = at(h.t), n = size_t((h.dur + release) * RATE);
  const Table& saw = soft_saw_table();
  const double detune[3] = {-0.006, 0.0, 0.0065};
  const double pans[3] = {-0.5, 0.0, 0.5};
  // Staggered starting phases keep the three saws from peaking together at the onset.
  double ph[3] = {0.0, 0.33, 0.71};
  Biquad lp[2] = {Biquad::lowpass(1500, 0.6), Biquad::lowpass(1500, 0.6)};
  double gl[3], gr[3];
  for (int k = 0; k < 3; ++k) {
    // Equal-power panning: -1..1 maps to 0..PI/2, so the squares of the gains sum to 1. With h.pan
    // at 0, the left voice sits at -0.3 and gets about 0.85 left, 0.52 right.
    const double a = (std::clamp(pans[k] * 0.6 + h.pan, -1.0, 1.0) + 1) * PI / 4;
    gl[k] = std::cos(a), gr[k] = std::sin(a);
  }
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    const double e = envelope(t, h.dur, attack, release) * h.vel * 0.22;
    double l = 0, r = 0;
    for (int k = 0; k < 3; ++k) {
      const double v = saw.at(ph[k]);
      l += v * gl[k], r += v * gr[k];
      ph[k] += f * (1 + detune[k]) / RATE;
    }
    // This loop writes the channels directly, so it must check the buffer's end itself.
    if (start + i < b.frames()) {
      b.l[start + i] += float(lp[0].run(l) * e);
      b.r[start + i] += float(lp[1].run(r) * e);
    }
  }
}

void bass(Buffer& b, const Hit& h) {
  const Pan pan(h.pan);
  const double f = midi_hz(h.midi);
  const double release = 0.08;
  const size_t start = at(h.t), n = size_t((h.dur + release) * RATE);
  const Table& w = warm_table();
  Biquad lp = Biquad::lowpass(900, 0.7);
  double ph = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    // The level drops from 1.0 towards 0.65, reaching about 0.78 after 0.25 s, which accents the
    // start of each note.
    const double body = 0.65 + 0.35 * std::exp(-t / 0.25);
    const double v = lp.run(w.at(ph)) * body * envelope(t, h.dur, 0.008, release) * h.vel;
    b.add(start + i, v * 0.7, pan);
    ph += f / RATE;
  }
}

void lead(Buffer& b, const Hit& h) {
  const Pan pan(h.pan);
  const double f = midi_hz(h.midi);
  const double release = 0.15;
  const size_t start = at(h.t), n = size_t((h.dur + release) * RATE);
  const Table& fl = flute_table();
  Noise noise(seed_of(h.t, h.midi));
  Biquad breath = Biquad::bandpass(std::min(f * 2, 8000.0), 2.0);
  double ph = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    // Vibrato grows in after the attack, as a player's would.
    const double depth = 0.004 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
    // Vibrato scales the phase step, so the pitch sways by up to 0.4 percent, about 7 cents,
    // without phase jumps.
    const double vib = 1 + depth * std::sin(2 * PI * 5.2 * t);
    // The breath noise starts at three times its steady level and settles within a few tens of
    // milliseconds.
    const double v = fl.at(ph) + 0.05 * breath.run(noise.next()) * (1 + 2 * std::exp(-t / 0.05));
    b.add(start + i, v * envelope(t, h.dur, 0.045, release) * h.vel * 0.4, pan);
    ph += f * vib / RATE;
  }
}

void kick(Buffer& b, double t0, double vel) {
  const Pan centre(0);
  const size_t start = at(t0), n = size_t(0.35 * RATE);
  double ph = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    // Pitch falls from 128 Hz towards 48 Hz. Because it changes, ph accumulates f / RATE; sin(2 *
    // PI * f * t) would sweep wrongly.
    const double f = 48 + 80 * std::exp(-t / 0.035);
    const double v = std::sin(2 * PI * ph) * std::exp(-t / 0.13) * envelope(t, 0.3, 0.002, 0.05);
    b.add(start + i, v * vel * 0.8, centre);
    ph += f / RATE;
  }
}

void snare(Buffer& b, double t0, double vel, double pan) {
  const Pan side(pan);
  const size_t start = at(t0), n = size_t(0.22 * RATE);
  // The second seed value, 1 to 5 across the noise drums, keeps hits at the same instant from
  // sharing one noise sequence.
  Noise noise(seed_of(t0, 1));
  Biquad bp = Biquad::bandpass(2200, 0.7);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    const double v =
        bp.run(noise.next()) * std::exp(-t / 0.06) + 0.4 * std::sin(2 * PI * 185 * t) * std::exp(-t / 0.04);
    b.add(start + i, v * envelope(t, 0.18, 0.001, 0.04) * vel * 0.55, side);
  }
}

void hat(Buffer& b, double t0, double vel, double pan) {
  const Pan side(pan);
  const size_t start = at(t0), n = size_t(0.07 * RATE);
  Noise noise(seed_of(t0, 2));
  Biquad hp = Biquad::highpass(7500, 0.7);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    b.add(start + i, hp.run(noise.next()) * std::exp(-t / 0.018) * envelope(t, 0.05, 0.0005, 0.02) * vel * 0.35, side);
  }
}

void shaker(Buffer& b, double t0, double vel, double pan) {
  const Pan side(pan);
  const size_t start = at(t0), n = size_t(0.1 * RATE);
  Noise noise(seed_of(t0, 3));
  Biquad bp = Biquad::bandpass(6000, 1.2), lp = Biquad::lowpass(9000, 0.7);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    // A half sine, squared below, swells and fades within 90 ms. The min holds it at zero
    // afterwards instead of letting a second swell begin.
    const double e = std::sin(PI * std::min(1.0, t / 0.09));
    b.add(start + i, lp.run(bp.run(noise.next())) * e * e * vel * 0.4, side);
  }
}

void wood(Buffer& b, double t0, double vel, double pan) {
  const Pan side(pan);
  const size_t start = at(t0), n = size_t(0.08 * RATE);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / RATE;
    const double v =
        std::sin(2 * PI * 820 * t) * std::exp(-t / 0.02) + 0.3 * std::sin(2 * PI * 2150 * t) * std::exp(-t / 0.008);
    b.add(start + i, v * envelope(t, 0.07, 0.0007, 0.01) * vel * 0.45, side);
  }
}

void shimmer(Buffer& b, double t0, double dur, double vel) {
  const size_t start = at(t0), n = size_t(dur * RATE);
  // Separate noise for each channel leaves the two sides unrelated, which makes the sound wide.
  Noise nl(seed_of(t0, 4)), nr(seed_of(t0, 5));
  Biquad hl = Biquad::highpass(6000, 0.7), hr = Biquad::highpass(6000, 0.7);
  for (size_t i = 0; i < n && start + i < b.frames(); ++i) {
    const double t = double(i) / RATE;
    // The held fifth and the four-fifths release add up to dur, so the envelope reaches zero just
    // as the loop ends.
    const double e = envelope(t, dur * 0.2, 0.01, dur * 0.8) * std::exp(-t / (dur * 0.4)) * vel * 0.07;
    b.l[start + i] += float(hl.run(nl.next()) * e);
    b.r[start + i] += float(hr.run(nr.next()) * e);
  }
}

}  // namespace synth
