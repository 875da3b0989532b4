/*
 * Decodes a sound held in memory to interleaved 16-bit stereo. The mem_ callbacks let libsndfile
 * read a Memory as if it were a file, and open() and read_stereo() sit on top of them.
 * decode_all() gathers the whole sound in one vector, while Stream keeps its handle open between
 * calls and decodes only what each read() asks for.
 */
#include "kit/audio_decode.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace AudioDecode {
namespace {

// libsndfile reads from the bytes in memory through its virtual I/O.
struct Memory {
  QByteArray bytes;
  // Stays between 0 and bytes.size(): mem_seek clamps it and mem_read advances it by no more than
  // what is left.
  sf_count_t pos = 0;
};

sf_count_t mem_length(void* user) { return static_cast<Memory*>(user)->bytes.size(); }
sf_count_t mem_seek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<Memory*>(user);
  sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->bytes.size() : 0;
  m->pos = std::clamp<sf_count_t>(base + offset, 0, m->bytes.size());
  return m->pos;
}
sf_count_t mem_read(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  // A read near the end comes back short: with 100 bytes, pos at 90 and count 64, it copies 10,
  // and the next read returns 0.
  const sf_count_t n = std::clamp<sf_count_t>(m->bytes.size() - m->pos, 0, count);
  std::memcpy(ptr, m->bytes.constData() + m->pos, size_t(n));
  m->pos += n;
  return n;
}
sf_count_t mem_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t mem_tell(void* user) { return static_cast<Memory*>(user)->pos; }

SF_VIRTUAL_IO g_io = {mem_length, mem_seek, mem_read, mem_write, mem_tell};

// The handle keeps a pointer to memory, so memory must stay in place until sf_close.
SNDFILE* open(Memory& memory, SF_INFO& info) {
  std::memset(&info, 0, sizeof info);
  SNDFILE* file = sf_open_virtual(&g_io, SFM_READ, &info, &memory);
  if (file && (info.channels < 1 || info.samplerate < 1)) {
    sf_close(file);
    return nullptr;
  }
  return file;
}

// Reads frames of any channel count into stereo.
sf_count_t read_stereo(SNDFILE* file, int channels, int16_t* out, sf_count_t frames, std::vector<int16_t>& scratch) {
  if (channels == 2) return sf_readf_short(file, out, frames);
  // Sized in samples, not frames: 4096 frames of 6 channels need 24576.
  scratch.resize(size_t(frames * channels));
  const sf_count_t got = sf_readf_short(file, scratch.data(), frames);
  for (sf_count_t i = 0; i < got; ++i) {
    const int16_t* in = scratch.data() + i * channels;
    out[2 * i] = in[0];
    out[2 * i + 1] = channels > 1 ? in[1] : in[0];
  }
  return got;
}

}  // namespace

bool readable(const QByteArray& bytes) {
  Memory memory{bytes};
  SF_INFO info;
  SNDFILE* file = open(memory, info);
  if (!file) return false;
  sf_close(file);
  return true;
}

bool decode_all(const QByteArray& bytes, Pcm& out) {
  Memory memory{bytes};
  SF_INFO info;
  SNDFILE* file = open(memory, info);
  if (!file) return false;
  out.rate = info.samplerate;
  out.samples.clear();
  std::vector<int16_t> scratch;
  const sf_count_t chunk = 4096;
  for (;;) {
    const size_t at = out.samples.size();
    out.samples.resize(at + size_t(chunk * 2));
    const sf_count_t got = read_stereo(file, info.channels, out.samples.data() + at, chunk, scratch);
    // Cuts the chunk back to what was decoded: 10000 frames arrive as 4096, 4096 and 1808, leaving
    // 20000 samples. The short third read ends the loop.
    out.samples.resize(at + size_t(std::max<sf_count_t>(got, 0) * 2));
    if (got < chunk) break;
  }
  sf_close(file);
  return out.frames() > 0;
}

struct Stream::Impl {
  Memory memory;
  SF_INFO info{};
  SNDFILE* file = nullptr;
  std::vector<int16_t> scratch;
};

Stream::Stream(QByteArray bytes) : _d(std::make_unique<Impl>()) {
  // The bytes move in before open(), which reads them through the address of this Memory; Impl is
  // on the heap, so that address holds.
  _d->memory.bytes = std::move(bytes);
  _d->file = open(_d->memory, _d->info);
  if (_d->file && _d->info.frames <= 0) {  // an empty sound would loop forever on nothing
    sf_close(_d->file);
    _d->file = nullptr;
  }
}

Stream::~Stream() {
  if (_d->file) sf_close(_d->file);
}

bool Stream::ok() const { return _d->file != nullptr; }
int Stream::rate() const { return _d->info.samplerate; }
long long Stream::frames() const { return _d->file ? (long long)_d->info.frames : 0; }

void Stream::rewind() {
  if (_d->file) sf_seek(_d->file, 0, SEEK_SET);
}

int Stream::read(int16_t* out, int frames, bool loop) {
  if (!_d->file) return 0;
  int done = 0;
  bool wrapped = false;
  while (done < frames) {
    const sf_count_t got = read_stereo(_d->file, _d->info.channels, out + 2 * done, frames - done, _d->scratch);
    if (got > 0) {
      done += int(got);
      // Any progress allows another wrap, so a 1000-frame loop can fill 8192 frames by going round
      // eight times and adding 192.
      wrapped = false;
      continue;
    }
    if (!loop || wrapped) break;  // wrapped twice in a row: nothing readable
    sf_seek(_d->file, 0, SEEK_SET);
    wrapped = true;
  }
  return done;
}

}  // namespace AudioDecode
