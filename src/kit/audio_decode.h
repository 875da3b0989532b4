#pragma once
// Decoding WAV and Ogg Vorbis bytes with libsndfile, always to interleaved
// 16-bit stereo (mono is doubled, extra channels dropped) so every sound
// plays at the same level whatever the mixer's panning law.
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

namespace AudioDecode {

struct Pcm {
  int rate = 0;
  std::vector<int16_t> samples;  // L R L R …
  int frames() const { return int(samples.size() / 2); }
};

// Whole sound (effects, jingles); false when the bytes are not a sound.
bool decode_all(const QByteArray& bytes, Pcm& out);
// True when libsndfile recognises the bytes as a sound it can read.
bool readable(const QByteArray& bytes);

// Decodes a little at a time (music), looping by seeking back to the start.
class Stream {
 public:
  explicit Stream(QByteArray bytes);
  ~Stream();
  bool ok() const;
  int rate() const;
  // The sound's length in stereo frames.
  long long frames() const;
  // Fills up to `frames` stereo frames; with loop, wraps at the end so the
  // buffer is always full. Returns the frames written (0: finished).
  int read(int16_t* out, int frames, bool loop);
  void rewind();

 private:
  struct Impl;
  std::unique_ptr<Impl> _d;
};

}  // namespace AudioDecode
