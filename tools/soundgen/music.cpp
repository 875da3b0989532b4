/*
 * Composes and renders the looping tracks and the short jingles. For a loop, chord names become
 * pitch sets that steer the pads, arpeggios, bass line and a generated melody. The arranger
 * converts beats to seconds, has the instruments add each sound to one of two buses, then applies
 * reverb, keeps the second of two passes and sets the level. Jingles bypass it: their notes are
 * placed by hand in a dry buffer, which is trimmed and then finished with reverb. Melody choices
 * come from fixed seeds and depend on the order in which notes are generated.
 */
#include "music.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "instruments.h"

namespace synth {
namespace {

struct Chord {
  int root = 48;           // midi, octave 3
  std::vector<int> tones;  // intervals above the root
  // Compares pitch classes, so the octave does not matter. C++ remainders can be negative, hence
  // the + 12: D (50) against root A (57) gives -7, which becomes 5.
  bool has(int midi) const {
    for (int t : tones)
      if (((midi - root - t) % 12 + 12) % 12 == 0) return true;
    return false;
  }
};

// Reads a letter, an optional # or b, then the quality. "F#m7" gives root 48 + 6 = 54 with tones
// 0, 3, 7, 10. An unlisted quality falls back to a major triad, while an unknown letter or an
// empty name makes at() throw.
Chord chord(const std::string& name) {
  static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  Chord c;
  size_t i = 1;
  int pc = letters.at(name[0]);
  if (i < name.size() && name[i] == '#')
    ++pc, ++i;
  else if (i < name.size() && name[i] == 'b')
    --pc, ++i;
  // Adding 12 keeps a flattened C in range: -1 becomes 11, so the root stays within 48..59.
  c.root = 48 + (pc + 12) % 12;
  const std::string q = name.substr(i);
  if (q == "")
    c.tones = {0, 4, 7};
  else if (q == "m")
    c.tones = {0, 3, 7};
  else if (q == "7")
    c.tones = {0, 4, 7, 10};
  else if (q == "maj7")
    c.tones = {0, 4, 7, 11};
  else if (q == "m7")
    c.tones = {0, 3, 7, 10};
  else if (q == "sus")
    c.tones = {0, 5, 7};
  else if (q == "add9")
    c.tones = {0, 4, 7, 14};
  else
    c.tones = {0, 4, 7};
  return c;
}

// Chord tones between lo and hi, ascending.
std::vector<int> tones_in(const Chord& c, int lo, int hi) {
  std::vector<int> out;
  for (int m = lo; m <= hi; ++m)
    if (c.has(m)) out.push_back(m);
  return out;
}

// The n chord tones nearest to a centre (a smooth voicing from bar to bar).
std::vector<int> voicing(const Chord& c, int centre, size_t n) {
  // C major around 62 offers 52, 55, 60, 64, 67 and 72. The four nearest are 55, 60, 64 and 67,
  // put back in ascending order because callers index them as low to high.
  std::vector<int> all = tones_in(c, centre - 12, centre + 12);
  std::sort(all.begin(), all.end(), [&](int a, int b) { return std::abs(a - centre) < std::abs(b - centre); });
  all.resize(std::min(n, all.size()));
  std::sort(all.begin(), all.end());
  return all;
}

// Moves the root by octaves into lo..lo + 11. With lo at 36, C goes from 48 down to 36 and F from
// 53 to 41.
int bass_root(const Chord& c, int lo) {
  int m = c.root;
  while (m < lo) m += 12;
  while (m >= lo + 12) m -= 12;
  return m;
}

struct Note {
  // Beats count from the start of the track, except in make()'s stored phrases, where they count
  // from the start of the phrase.
  double beat, len;
  int midi;
  double vel;
};

// Melody: four-bar phrases in a form such as "A A' B A"; a repeated letter
// keeps its rhythm and contour (pitches refitted to the chords), a prime
// renews its last bar. Strong beats take chord tones, other notes move by
// step through the scale, and each phrase rises then falls.
struct MelodyStyle {
  // Both limits are inclusive midi pitches, and at least one scale note must lie between them,
  // since MelodyMaker starts from the middle one.
  int lo, hi;
  // The absolute values in a cell should add up to 4: a bar's start is fixed, so a shorter cell
  // leaves a gap and a longer one overlaps the next bar. Neither this list nor cadences may be
  // empty, because the random pick uses size() - 1.
  std::vector<std::vector<double>> cells;  // bar rhythms (beats; negative = rest)
  std::vector<std::vector<double>> cadences;
  uint32_t seed;
};

class MelodyMaker {
 public:
  MelodyMaker(const std::vector<Chord>& bars, std::vector<int> scale_pcs, const MelodyStyle& st)
      : _bars(bars), _st(st), _rng(st.seed) {
    // Collects the allowed pitches in ascending order. A chord note outside the scale, such as G
    // sharp in an E chord within A minor, is therefore not offered to the melody.
    for (int m = st.lo; m <= st.hi; ++m)
      for (int pc : scale_pcs)
        if (m % 12 == pc) _scale.push_back(m);
    _prev = _scale[_scale.size() / 2];
  }

  // Builds the tune phrase by phrase and returns it with absolute beats. A new letter is composed
  // and stored; a known one is copied and adjusted. Generator state and the last pitches carry
  // over, so changing an early phrase also alters later ones.
  std::vector<Note> make(const std::vector<std::string>& form) {
    std::map<char, std::vector<Note>> phrases;
    std::vector<Note> out;
    for (size_t p = 0; p < form.size(); ++p) {
      const char letter = form[p][0];
      const bool prime = form[p].size() > 1;
      const bool last = p + 1 == form.size();
      const int bar0 = int(p) * 4;
      std::vector<Note> phrase;
      if (phrases.count(letter)) {
        for (const Note& n : phrases[letter]) {
          // Beat 12 opens the fourth bar, which a primed phrase replaces with a newly composed
          // cadence below.
          if (prime && n.beat >= 12) continue;
          Note m = n;
          m.beat += bar0 * 4;
          // The shift comes first because the chord is looked up at the new position, where the
          // harmony may differ from the one the phrase was written over.
          m.midi = fit(m.midi, m.beat, on_strong(n.beat));
          phrase.push_back(m);
        }
        if (prime) append_bar(phrase, bar0 + 3, true, last);
      } else {
        // Carries the first bar's rhythm to the third; only the rhythm is shared, and the pitches
        // are chosen again.
        std::vector<double> motif;
        for (int b = 0; b < 4; ++b)
          append_bar(phrase, bar0 + b, b == 3, last, b == 2 ? &motif : nullptr, b == 0 ? &motif : nullptr);
        std::vector<Note> local = phrase;
        // Stored relative to the phrase so that a repeat can add its own offset. A phrase starting
        // at bar 8 subtracts 32 beats.
        for (Note& n : local) n.beat -= bar0 * 4;
        phrases[letter] = local;
      }
      // Copied phrases do not pass through choose() for each note, so the last pitch is recorded
      // here to let the next phrase continue from what was just heard.
      if (!phrase.empty()) _prev = phrase.back().midi;
      out.insert(out.end(), phrase.begin(), phrase.end());
    }
    return out;
  }

 private:
  static bool on_strong(double beat_in_phrase) {
    const double b = std::fmod(beat_in_phrase, 4.0);
    return std::abs(b) < 1e-6 || std::abs(b - 2) < 1e-6;
  }
  // Four beats to a bar, wrapping past the last chord: beat 17.5 falls in bar 4.
  const Chord& chord_at(double beat) const { return _bars[size_t(beat / 4) % _bars.size()]; }

  // Moves a strong note that clashes to the nearest scale note in the chord and leaves weak beats
  // alone to preserve the contour. E (76) over an F chord in F major becomes F (77). On equal
  // distances the lower note wins, and with no candidate the pitch is unchanged.
  int fit(int midi, double beat, bool strong) const {
    if (!strong || chord_at(beat).has(midi)) return midi;
    int best = midi, dist = 99;
    for (int m : _scale)
      if (chord_at(beat).has(m) && std::abs(m - midi) < dist) best = m, dist = std::abs(m - midi);
    return best;
  }

  // Scores each permitted scale note by its leap from the previous note, its distance from the
  // target and a random amount; the lowest score wins. If the filters reject them all, the
  // previous pitch is repeated.
  int choose(double beat, bool strong, double target, bool final_note) {
    const Chord& c = chord_at(beat);
    std::uniform_real_distribution<double> jitter(0, 1.6);
    int best = _prev;
    double best_score = 1e9;
    for (int m : _scale) {
      if ((strong || final_note) && !c.has(m)) continue;
      // The closing note must be the chord's root or its second listed tone, which is the third
      // except in a sus chord.
      if (final_note && ((m - c.root) % 12 + 12) % 12 != 0 && ((m - c.root) % 12 + 12) % 12 != c.tones[1]) continue;
      // Steps are cheapest, thirds fine, a repeated note or a wide leap rare.
      static const double leap_cost[13] = {2.6, 0.6, 0.5, 0.8, 0.9, 1.5, 4, 1.8, 3.5, 3.5, 5, 6, 3};
      const int leap = std::abs(m - _prev);
      // With the previous note at 72 and the target at 77, 74 costs 0.5 + 0.75 = 1.25 while
      // repeating 72 costs 2.6 + 1.25 = 3.85, so even the largest jitter cannot favour the repeat.
      // Jitter is drawn only for notes that pass the filters, so changing those filters shifts
      // later random choices too.
      double score = (leap <= 12 ? leap_cost[leap] : 9) + std::abs(m - target) * 0.25 + jitter(_rng);
      if (m == _prev2) score += 1.0;  // no see-sawing between two notes
      if (score < best_score) best = m, best_score = score;
    }
    return best;
  }

  // Writes one bar: picks a rhythm, then a pitch for each sounding entry. A non-empty use
  // overrides the picked rhythm, and keep receives the rhythm actually played.
  void append_bar(std::vector<Note>& out, int bar, bool cadence, bool final_phrase, std::vector<double>* use = nullptr,
                  std::vector<double>* keep = nullptr) {
    std::uniform_int_distribution<size_t> pick_cell(0, _st.cells.size() - 1), pick_cad(0, _st.cadences.size() - 1);
    std::vector<double> cell = cadence ? _st.cadences[pick_cad(_rng)] : _st.cells[pick_cell(_rng)];
    if (use && !use->empty()) cell = *use;  // the third bar echoes the first
    if (keep) *keep = cell;
    const int in_phrase = bar % 4;
    // The phrase's arch: up toward its third bar, down at the cadence.
    const double mid = (_st.lo + _st.hi) / 2.0;
    // For a range of 65..81 the middle is 73, so the four bars aim at 71, 74, 77 and 70.
    const double target = mid + (in_phrase == 0 ? -2 : in_phrase == 1 ? 1 : in_phrase == 2 ? 4 : -3);
    double pos = 0;
    for (size_t i = 0; i < cell.size(); ++i) {
      const double len = std::abs(cell[i]);
      // A rest only advances pos, so the next note is still judged against the last one that
      // sounded.
      if (cell[i] > 0) {
        const double beat = bar * 4 + pos;
        const bool strong = std::abs(pos) < 1e-6 || std::abs(pos - 2) < 1e-6;
        const bool final_note = cadence && final_phrase && i + 1 == cell.size();
        const int m = choose(beat, strong, target, final_note);
        const double vel = strong ? 1.0 : 0.85;
        out.push_back({beat, len, m, vel});
        // The older pitch must be saved before _prev is overwritten, or the see-saw penalty would
        // compare with the wrong note.
        _prev2 = _prev;
        _prev = m;
      }
      pos += len;
    }
  }

  // Held by reference, so the chord list must outlive this object.
  const std::vector<Chord>& _bars;
  MelodyStyle _st;
  std::mt19937 _rng;
  std::vector<int> _scale;
  // -1 matches no scale pitch, so the first choice carries no see-saw penalty.
  int _prev, _prev2 = -1;
};

// A track being arranged: hits on a "near" bus (rhythm, little reverb) and a
// "far" bus (keys, pads, melody), rendered twice over so the second pass,
// which is kept, already holds the tails that ring over from its own end.
class Arranger {
 public:
  Arranger(double bpm, int bars) : _bpm(bpm), _bars(bars) {
    // The length is rounded to whole frames and _loop_s is computed back from it, so the second
    // pass begins exactly on a frame. At 96 bpm, 16 bars last 64 * 60 / 96 = 40 s.
    _loop_frames = size_t(std::lround(bars * 4 * 60.0 / bpm * RATE));
    _loop_s = double(_loop_frames) / RATE;
    _near.resize(2 * _loop_frames);
    _far.resize(_near.frames());
  }
  double sec(double beat) const { return beat * 60.0 / _bpm; }
  double loop_s() const { return _loop_s; }

  using Instrument = void (*)(Buffer&, const Hit&);
  // Places the note in both passes. The copy in the first pass matters only when its sound can
  // ring across the boundary, so earlier ones are skipped to save rendering. In a 40 s loop, a
  // 0.3125 s note is skipped if it starts before 33.69 s.
  void note(Instrument ins, bool far, double beat, double beats, int midi, double vel, double pan) {
    for (int rep = 0; rep < 2; ++rep) {
      const double t = sec(beat) + rep * _loop_s;
      if (rep == 0 && t + sec(beats) + 6 < _loop_s) continue;  // no tail reaches the kept pass
      ins(far ? _far : _near, {t, sec(beats), double(midi), vel, pan});
    }
  }
  void drum(const std::function<void(Buffer&, double)>& hit, double beat) {
    for (int rep = 0; rep < 2; ++rep) {
      const double t = sec(beat) + rep * _loop_s;
      // One second is enough margin here, as drum hits are short and go to the bus with little
      // reverb.
      if (rep == 0 && t + 1 < _loop_s) continue;
      hit(_near, t);
    }
  }

  // Mixes both buses dry at full level and feeds the reverb from separate sends. Reverb processing
  // starts eight seconds before the kept pass; the min stops the unsigned subtraction from
  // wrapping when the loop is shorter than that.
  Buffer finish(double near_send, double far_send, double room, double target_lufs) {
    Buffer send(_near.frames()), mixed(_near.frames());
    send.mix(_near, near_send);
    send.mix(_far, far_send);
    mixed.mix(_near, 1.0);
    mixed.mix(_far, 1.0);
    // The reverb only needs to settle before the kept pass begins.
    Reverb(room, 0.45).process(send, mixed, 1.0, _loop_frames - std::min(_loop_frames, size_t(8 * RATE)));
    // The kept half already contains the ringing end of the first pass, so its last frame leads
    // into its first when looped.
    const size_t start = _loop_frames, n = _loop_frames;
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) out.l[i] = mixed.l[start + i], out.r[i] = mixed.r[start + i];
    // The gain is the gap in dB: a mix measured at -25 with a target of -19 is raised by 6 dB.
    // Limiting has to follow, because that gain can push peaks up.
    scale(out, db_gain(target_lufs - loudness_db(out)));
    soft_limit(out, 0.6, 0.84);
    return out;
  }

 private:
  double _bpm, _loop_s;
  size_t _loop_frames;
  int _bars;
  Buffer _near, _far;
};

std::vector<Chord> chords(const std::vector<std::string>& names) {
  std::vector<Chord> out;
  for (auto& n : names) out.push_back(chord(n));
  return out;
}

// Returns pitch classes 0..11, the form MelodyMaker compares with m % 12. Tonic 5 gives 5, 7, 9,
// 10, 0, 2, 4.
std::vector<int> major(int tonic) {
  std::vector<int> s;
  for (int i : {0, 2, 4, 5, 7, 9, 11}) s.push_back((tonic + i) % 12);
  return s;
}
// The natural minor, so the seventh is not raised: tonic 9 gives 9, 11, 0, 2, 4, 5, 7.
std::vector<int> minor(int tonic) {
  std::vector<int> s;
  for (int i : {0, 2, 3, 5, 7, 8, 10}) s.push_back((tonic + i) % 12);
  return s;
}

// legato scales the held length without moving the starts: below 1 it leaves a small gap between
// notes, and at 1 each is held until the next is due.
void melody(Arranger& a, const std::vector<Note>& notes, Arranger::Instrument ins, double legato, double vel,
            double pan) {
  for (const Note& n : notes) a.note(ins, true, n.beat, n.len * legato, n.midi, vel * n.vel, pan);
}

// Each chord is held for its full bar, and the pad's release overlaps the next chord's attack,
// which hides the change.
void pads(Arranger& a, const std::vector<Chord>& bars, int centre, double vel) {
  for (size_t b = 0; b < bars.size(); ++b)
    for (int m : voicing(bars[b], centre, 4)) a.note(pad, true, b * 4.0, 4.0, m, vel, 0);
}

constexpr double LOUDNESS = -19.0;  // every track and jingle, so none jumps out

Buffer menu() {
  // Home and map: warm, unhurried, in F major at 96 bpm.
  const auto bars = chords({"F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "F", "C", "Bb", "C", "F", "C"});
  // The bar count must match the number of chords and four times the number of phrases in the
  // form: here 16 chords and four phrases.
  Arranger a(96, 16);
  pads(a, bars, 60, 0.45);
  // Positions in the ascending voicing, one per half beat. The modulo below keeps them valid if a
  // voicing has fewer notes.
  const int pattern[8] = {0, 2, 1, 2, 3, 2, 1, 2};
  for (size_t b = 0; b < bars.size(); ++b) {
    const auto v = voicing(bars[b], 62, 4);
    for (int i = 0; i < 8; ++i)
      a.note(epiano, true, b * 4 + i * 0.5, 0.5, v[size_t(pattern[i]) % v.size()], i % 2 ? 0.26 : 0.34, 0.3);
    // The next root wraps round to the first bar, so the last bar leads into the restart of the
    // loop.
    const int root = bass_root(bars[b], 36), next = bass_root(bars[(b + 1) % bars.size()], 36);
    a.note(bass, false, b * 4, 1.4, root, 0.8, 0);
    a.note(bass, false, b * 4 + 1.5, 0.4, root + 7, 0.55, 0);
    a.note(bass, false, b * 4 + 2, 1.4, root, 0.75, 0);
    // A pickup into the next bar: a semitone below the next root if the line rises, otherwise two
    // semitones above it. From F (41) to D (38) it plays 40; from D (38) to B flat (46) it plays
    // 45.
    a.note(bass, false, b * 4 + 3.5, 0.4, next + (next > root ? -1 : 2), 0.5, 0);
    for (double k : {0.0, 2.0}) a.drum([](Buffer& buf, double t) { kick(buf, t, 0.55); }, b * 4 + k);
    for (double k : {1.0, 3.0}) a.drum([](Buffer& buf, double t) { snare(buf, t, 0.22, 0.1); }, b * 4 + k);
    for (int i = 0; i < 8; ++i)
      a.drum([i](Buffer& buf, double t) { shaker(buf, t, i % 2 ? 0.32 : 0.2, -0.3); }, b * 4 + i * 0.5);
  }
  MelodyStyle st{65,
                 81,
                 {{1, 1, 2}, {1.5, 0.5, 2}, {0.5, 0.5, 1, 2}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {-1, 1, 1, 1}},
                 {{2, 2}, {3, -1}, {1, 1, 2}},
                 11};
  melody(a, MelodyMaker(bars, major(5), st).make({"A", "A'", "B", "A"}), lead, 0.92, 0.62, -0.15);
  return a.finish(0.12, 0.35, 0.7, LOUDNESS);
}

Buffer quiz() {
  // Questions: focused and moving, A minor at 104 bpm, marimba pulse.
  const auto bars = chords({"Am", "F", "C", "G", "Am", "F", "C", "E", "F", "G", "Em", "Am", "Dm", "G", "C", "E"});
  Arranger a(104, 16);
  pads(a, bars, 62, 0.3);
  const int pattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  for (size_t b = 0; b < bars.size(); ++b) {
    // This range spans more than an octave and holds at least five tones of each chord used here,
    // so pattern climbs to the fifth and returns without wrapping.
    const auto v = tones_in(bars[b], 57, 76);
    for (int i = 0; i < 8; ++i)
      a.note(marimba, true, b * 4 + i * 0.5, 0.5, v[size_t(pattern[i]) % v.size()], i % 2 ? 0.3 : 0.4, 0.35);
    const int root = bass_root(bars[b], 33);
    a.note(bass, false, b * 4, 0.9, root, 0.8, 0);
    a.note(bass, false, b * 4 + 1.5, 0.4, root, 0.55, 0);
    a.note(bass, false, b * 4 + 2, 0.9, root + 7, 0.7, 0);
    a.note(bass, false, b * 4 + 3, 0.4, root + 12, 0.55, 0);
    a.note(bass, false, b * 4 + 3.5, 0.4, root + 7, 0.5, 0);
    // Comparing k with 1.5 is exact, since the value comes straight from this list and not from
    // arithmetic.
    for (double k : {0.0, 1.5, 2.0})
      a.drum([k](Buffer& buf, double t) { kick(buf, t, k == 1.5 ? 0.35 : 0.6); }, b * 4 + k);
    for (double k : {1.0, 3.0}) a.drum([](Buffer& buf, double t) { snare(buf, t, 0.3, 0.05); }, b * 4 + k);
    for (int i = 0; i < 8; ++i)
      a.drum([i](Buffer& buf, double t) { hat(buf, t, i % 2 ? 0.35 : 0.22, 0.3); }, b * 4 + i * 0.5);
  }
  MelodyStyle st{64,
                 79,
                 {{1, 0.5, 0.5, 2}, {0.5, 0.5, 0.5, 0.5, 2}, {1.5, 0.5, 1, 1}, {1, 1, 1, 1}, {-0.5, 0.5, 1, 2}},
                 {{2, 2}, {1, 1, 2}, {3, -1}},
                 23};
  melody(a, MelodyMaker(bars, minor(9), st).make({"A", "A'", "B", "A"}), epiano, 0.95, 0.75, -0.2);
  return a.finish(0.1, 0.3, 0.6, LOUDNESS);
}

Buffer defi() {
  // Timed modes: brisk, E minor at 132 bpm, sixteenth-note pulse.
  const auto bars = chords(
      {"Em", "C", "G", "D", "Em", "C", "D", "D", "C", "D", "Bm", "Em", "Am", "C", "D", "B7", "Em", "C", "D", "Em"});
  Arranger a(132, 20);
  pads(a, bars, 60, 0.28);
  // Sixteen quarter-beat steps fill the bar, each lasting about 0.114 s at 132 bpm.
  const int pattern[16] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 4, 3, 2, 1};
  for (size_t b = 0; b < bars.size(); ++b) {
    const auto v = tones_in(bars[b], 59, 79);
    for (int i = 0; i < 16; ++i)
      a.note(pluck, true, b * 4 + i * 0.25, 0.25, v[size_t(pattern[i]) % v.size()], i % 4 == 0 ? 0.42 : 0.28,
             i % 2 ? 0.45 : 0.2);
    const int root = bass_root(bars[b], 36);
    // The fourth and eighth half beats jump up an octave, which gives the repeated root its drive.
    for (int i = 0; i < 8; ++i)
      a.note(bass, false, b * 4 + i * 0.5, 0.4, i % 4 == 3 ? root + 12 : root, i % 2 ? 0.55 : 0.75, 0);
    for (double k : {0.0, 1.5, 2.0, 2.75})
      a.drum([k](Buffer& buf, double t) { kick(buf, t, k == 0 || k == 2 ? 0.7 : 0.4); }, b * 4 + k);
    for (double k : {1.0, 3.0}) a.drum([](Buffer& buf, double t) { snare(buf, t, 0.45, 0.05); }, b * 4 + k);
    for (int i = 0; i < 16; ++i)
      a.drum([i](Buffer& buf, double t) { hat(buf, t, i % 2 ? 0.16 : 0.3, 0.35); }, b * 4 + i * 0.25);
  }
  MelodyStyle st{64,
                 83,
                 {{0.5, 0.5, 0.5, 0.5, 1, 1},
                  {1, 0.5, 0.5, 2},
                  {0.75, 0.75, 0.5, 1, 1},
                  {0.5, 0.5, 1, 0.5, 0.5, 1},
                  {0.25, 0.25, 0.5, 1, 2}},
                 {{1, 1, 2}, {0.5, 0.5, 1, 2}},
                 37};
  melody(a, MelodyMaker(bars, minor(4), st).make({"A", "A'", "B", "C", "A"}), lead, 0.85, 0.6, -0.1);
  return a.finish(0.08, 0.25, 0.55, LOUDNESS);
}

Buffer atelier() {
  // Workshops: playful, C major at 112 bpm, bass and chords bouncing.
  const auto bars = chords({"C", "G", "Am", "Em", "F", "C", "Dm", "G", "C", "E7", "Am", "C7", "F", "G", "C", "G"});
  Arranger a(112, 16);
  pads(a, bars, 62, 0.22);
  for (size_t b = 0; b < bars.size(); ++b) {
    const int root = bass_root(bars[b], 36);
    a.note(bass, false, b * 4, 0.8, root, 0.8, 0);
    a.note(bass, false, b * 4 + 2, 0.8, root + 7, 0.7, 0);
    // Plucked chords answer the bass: it plays on the first and third beats, they play on the
    // second and fourth.
    for (double k : {1.0, 3.0})
      for (int m : voicing(bars[b], 64, 3)) a.note(pluck, true, b * 4 + k, 0.35, m, 0.33, 0.3);
    for (double k : {0.0, 2.0}) a.drum([](Buffer& buf, double t) { kick(buf, t, 0.5); }, b * 4 + k);
    for (double k : {0.5, 1.5, 2.5, 3.5}) a.drum([](Buffer& buf, double t) { wood(buf, t, 0.28, -0.35); }, b * 4 + k);
    for (int i = 0; i < 8; ++i)
      a.drum([i](Buffer& buf, double t) { shaker(buf, t, i % 2 ? 0.3 : 0.18, 0.4); }, b * 4 + i * 0.5);
    // The snare sounds only in every second bar, marking two-bar groups.
    if (b % 2 == 1) a.drum([](Buffer& buf, double t) { snare(buf, t, 0.2, 0); }, b * 4 + 3);
  }
  MelodyStyle st{67,
                 84,
                 {{0.5, 0.5, 1, 0.5, 0.5, 1},
                  {1, 0.5, 0.5, 1, 1},
                  {0.5, 0.5, 0.5, 0.5, 2},
                  {1.5, 0.5, 1, 1},
                  {-0.5, 0.5, 0.5, 0.5, 2}},
                 {{1, 1, 2}, {0.5, 0.5, 1, 2}},
                 41};
  melody(a, MelodyMaker(bars, major(0), st).make({"A", "A'", "B", "A"}), marimba, 1.0, 0.85, -0.2);
  return a.finish(0.1, 0.3, 0.6, LOUDNESS);
}

Buffer calme() {
  // Reading: soft and slow, D major at 66 bpm, no drums.
  const auto bars =
      chords({"Dmaj7", "Bm7", "Gmaj7", "A", "Dmaj7", "F#m7", "Gmaj7", "Asus", "Em7", "F#m7", "Gmaj7", "A"});
  Arranger a(66, 12);
  pads(a, bars, 60, 0.42);
  const int pattern[4] = {0, 2, 1, 3};
  for (size_t b = 0; b < bars.size(); ++b) {
    const auto v = voicing(bars[b], 62, 4);
    // Notes start one beat apart but are held for one and a half, so neighbours overlap and blur
    // together.
    for (int i = 0; i < 4; ++i)
      a.note(epiano, true, b * 4 + i, 1.5, v[size_t(pattern[i]) % v.size()], i == 0 ? 0.3 : 0.22, 0.25);
    a.note(bass, false, b * 4, 3.8, bass_root(bars[b], 38), 0.5, 0);
  }
  MelodyStyle st{69, 86, {{2, 2}, {3, 1}, {1, 1, 2}, {2, 1, 1}, {1.5, 0.5, 2}, {-1, 1, 2}}, {{4}, {3, -1}}, 53};
  // Three phrases cover the twelve bars; the bell's long decay suits the slow rhythm cells.
  melody(a, MelodyMaker(bars, major(2), st).make({"A", "A'", "B"}), bell, 1.0, 0.55, -0.2);
  return a.finish(0.2, 0.55, 0.8, LOUDNESS);
}

// A jingle: a few notes and a final chord, rendered once with its reverb tail.
Buffer finish_jingle(Buffer& dry, double room) {
  Buffer out(dry.frames());
  out.mix(dry, 1.0);
  Buffer send(dry.frames());
  send.mix(dry, 0.45);
  Reverb(room, 0.4).process(send, out, 1.0);
  // Jingles aim 1 dB above the tracks, at -18.
  scale(out, db_gain(LOUDNESS + 1 - loudness_db(out)));
  soft_limit(out, 0.6, 0.84);
  fade_ends(out, 0.002, 0.4);
  return out;
}

}  // namespace

// An unknown name is not an error: it returns the same music as "calme".
Buffer track(const std::string& name) {
  if (name == "menu") return menu();
  if (name == "quiz") return quiz();
  if (name == "defi") return defi();
  if (name == "atelier") return atelier();
  return calme();
}

// Renders into a 3.2 s workspace and trims it afterwards. A name other than the first two plays
// the "badge" sound.
Buffer jingle(const std::string& name) {
  Buffer dry(size_t(3.2 * RATE));
  const double s = 60.0 / 150;  // eighth-note triplets at 150 bpm
  if (name == "victoire") {
    // A bright run up to the tonic, then a full C major chord.
    const int run[4] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
      // Bells double the keys an octave higher, moving from -0.3 to 0.3 across the stereo field.
      bell(dry, {i * s / 3, 0.2, double(run[i] + 12), 0.6, -0.3 + 0.2 * i});
      epiano(dry, {i * s / 3, 0.2, double(run[i]), 0.55, 0.1});
    }
    // The chord lands where a fifth run note would fall: 4 * 0.4 / 3 = 0.53 s.
    const double t = 4 * s / 3;
    // Panning follows pitch like a keyboard, from -0.7 for 48 to 0.7 for 76.
    for (int m : {48, 60, 64, 67, 72, 76}) epiano(dry, {t, 1.2, double(m), 0.5, (m - 62) / 20.0});
    for (int m : {60, 64, 67}) pad(dry, {t, 1.0, double(m), 0.6, 0});
    bell(dry, {t, 1.0, 84, 0.55, 0.2});
    kick(dry, t, 0.4);
    shimmer(dry, t, 1.6, 0.8);
  } else if (name == "niveau") {
    // Climbing steps, a pause, then a wide chord: moving up a rank.
    const int steps[5] = {60, 64, 67, 72, 76};
    // Steps are 0.2 s apart and held for 0.18 s, so each is separately articulated.
    for (int i = 0; i < 5; ++i) lead(dry, {i * s * 0.5, s * 0.45, double(steps[i]), 0.7, 0});
    for (int i = 0; i < 5; ++i) marimba(dry, {i * s * 0.5, 0.2, double(steps[i] + 12), 0.4, 0.3});
    // Five steps take 1.0 s, and the extra 0.05 s is the pause before the chord.
    const double t = 5 * s * 0.5 + 0.05;
    for (int m : {53, 65, 69, 72, 77}) epiano(dry, {t, 1.1, double(m), 0.5, (m - 65) / 20.0});
    for (int m : {65, 69, 72}) pad(dry, {t, 1.0, double(m), 0.6, 0});
    const int sparkle[4] = {77, 81, 84, 89};
    for (int i = 0; i < 4; ++i) bell(dry, {t + i * 0.07, 0.8, double(sparkle[i]), 0.4, 0.4 - i * 0.25});
    kick(dry, t, 0.4);
    shimmer(dry, t, 1.4, 0.7);
  } else {
    // "badge": a sparkle of bells over a soft E major chord.
    const int up[5] = {76, 80, 83, 88, 92};
    // The fifth bell starts at 0.26 s, just before the chord enters at 0.3 s.
    for (int i = 0; i < 5; ++i) bell(dry, {i * 0.065, 0.5, double(up[i]), 0.55, -0.4 + 0.2 * i});
    for (int m : {52, 64, 68, 71}) epiano(dry, {0.3, 0.9, double(m), 0.45, 0});
    pad(dry, {0.3, 0.8, 76, 0.4, 0});
    shimmer(dry, 0.0, 1.2, 0.9);
  }
  // Trim to the sound plus its tail (where the dry mix has fallen silent).
  size_t last = 0;
  for (size_t i = 0; i < dry.frames(); ++i)
    if (std::abs(dry.l[i]) + std::abs(dry.r[i]) > 1e-4) last = i;
  // Leaves 0.9 s after the last audible frame for the reverb. The min prevents the buffer from
  // growing: sound ending at 2.5 s would ask for 3.4 s but stays at 3.2 s.
  dry.resize(std::min(dry.frames(), last + size_t(0.9 * RATE)));
  return finish_jingle(dry, 0.6);
}

}  // namespace synth
