#include "kit/audio_openal.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <QDir>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "core/log.h"
#include "kit/assets.h"
#include "kit/audio_decode.h"

namespace {

struct Sound {
  ALuint buffer = 0;  // decoded whole
  QByteArray bytes;   // streamed: still encoded
  bool streamed = false;
};

// A looping track decoded whole on a worker thread while its start streams.
struct WholeTrack {
  std::atomic<bool> ready{false};
  bool ok = false;
  AudioDecode::Pcm pcm;
};

struct Channel {
  ALuint source = 0;
  std::unique_ptr<AudioDecode::Stream> stream;
  ALuint buffers[OpenAlBackend::STREAM_BUFFERS] = {};
  bool loop = false;
  bool streaming = false;  // a stream is meant to play (even while refilling)
  int sound = 0;
  long long at = 0;  // the frame of the track the stream hands over next
  std::shared_ptr<WholeTrack> decoding;
  // The whole track once decoded, kept while it plays (a restart of the same
  // sound loops from it at once):
  // turned round so that it begins where the stream had come to, its own
  // beginning lying `whole_start` frames in.
  ALuint whole = 0;
  int whole_sound = 0;
  long long whole_start = 0;
  bool whole_queued = false;  // behind the stream: loops once it plays alone
};

float gain_of(double db) { return float(std::pow(10.0, db / 20.0)); }

// OpenAL Soft takes its period from a configuration file only, which it reads
// once, at the first call into the library. For that first call the file
// below is named in ALSOFT_CONF; once the library has read it, the variable
// and the file go, so that no program started from the game inherits them.
// A file the user names in ALSOFT_CONF is theirs: then nothing is written.
class PeriodConfig {
 public:
  PeriodConfig() {
    if (qEnvironmentVariableIsSet("ALSOFT_CONF")) return;
    _file.setFileTemplate(QDir::tempPath() + QStringLiteral("/kvz-openal-XXXXXX.conf"));
    if (!_file.open()) return;  // the library's own period then: more wakeups, same sound
    _file.write(QStringLiteral("[general]\nperiod_size = %1\nperiods = %2\n")
                    .arg(OpenAlBackend::PERIOD_FRAMES)
                    .arg(OpenAlBackend::PERIODS)
                    .toLatin1());
    _file.flush();
    _set = qputenv("ALSOFT_CONF", QFile::encodeName(_file.fileName()));
  }
  ~PeriodConfig() {
    if (_set) qunsetenv("ALSOFT_CONF");
  }

 private:
  QTemporaryFile _file;
  bool _set = false;
};

}  // namespace

struct OpenAlBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  // The device's mixer runs even in silence; it is paused once nothing has
  // played for a while and resumed by the next sound.
  LPALCDEVICEPAUSESOFT pause = nullptr;
  LPALCDEVICERESUMESOFT resume = nullptr;
  bool paused = false;
  QTimer idle_check;
  std::vector<Sound> sounds;  // sound n is sounds[n - 1]
  Channel channels[AudioBackend::CHANNELS];
  std::vector<int16_t> scratch;

  ~Impl() {
    if (context) {
      alcMakeContextCurrent(context);
      for (auto& c : channels) {
        alSourceStop(c.source);
        alSourcei(c.source, AL_BUFFER, 0);
        alDeleteSources(1, &c.source);
        alDeleteBuffers(OpenAlBackend::STREAM_BUFFERS, c.buffers);
        if (c.whole) alDeleteBuffers(1, &c.whole);
      }
      for (auto& s : sounds)
        if (s.buffer) alDeleteBuffers(1, &s.buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  bool make_sources() {
    alcMakeContextCurrent(context);
    const bool direct = alIsExtensionPresent("AL_SOFT_direct_channels");
    for (auto& c : channels) {
      alGenSources(1, &c.source);
      alGenBuffers(OpenAlBackend::STREAM_BUFFERS, c.buffers);
      alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(c.source, AL_POSITION, 0, 0, 0);
      alSourcef(c.source, AL_ROLLOFF_FACTOR, 0);
      // Stereo plays straight to the speakers: the level heard is the file's.
      if (direct) alSourcei(c.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    return alGetError() == AL_NO_ERROR;
  }

  // Fills one stream buffer; false at the end of a sound that does not loop.
  bool fill(Channel& c, ALuint buffer) {
    scratch.resize(size_t(OpenAlBackend::STREAM_FRAMES) * 2);
    const int got = c.stream->read(scratch.data(), OpenAlBackend::STREAM_FRAMES, c.loop);
    if (got <= 0) return false;
    alBufferData(buffer, AL_FORMAT_STEREO16, scratch.data(), ALsizei(got * 2 * sizeof(int16_t)), c.stream->rate());
    const long long length = c.stream->frames();
    c.at = length > 0 ? (c.at + got) % length : 0;
    return true;
  }

  // Decodes a looping track whole, off the main thread, so that it can loop
  // from memory: the decoding is then paid once, not at every pass.
  void decode_whole(Channel& c, const QByteArray& bytes) {
    if (c.stream->frames() > OpenAlBackend::WHOLE_SECONDS * c.stream->rate()) return;
    auto job = std::make_shared<WholeTrack>();
    c.decoding = job;
    std::thread([job, bytes] {
      job->ok = AudioDecode::decode_all(bytes, job->pcm);
      job->ready = true;
    }).detach();
  }

  // Queues the whole track behind the stream, turned round to go on from
  // where the stream stops, and stops decoding. False (the stream goes on)
  // when it cannot.
  bool queue_whole(Channel& c, AudioDecode::Pcm& pcm) {
    if (!pcm.frames() || pcm.rate != c.stream->rate() || c.at >= pcm.frames()) return false;
    alGetError();  // errors of earlier calls are not ours
    std::rotate(pcm.samples.begin(), pcm.samples.begin() + 2 * c.at, pcm.samples.end());
    if (!c.whole) alGenBuffers(1, &c.whole);
    alBufferData(c.whole, AL_FORMAT_STEREO16, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)),
                 pcm.rate);
    if (alGetError() != AL_NO_ERROR) return false;
    alSourceQueueBuffers(c.source, 1, &c.whole);
    if (alGetError() != AL_NO_ERROR) return false;
    c.whole_sound = c.sound;
    c.whole_start = (pcm.frames() - c.at) % pcm.frames();
    c.whole_queued = true;
    return true;
  }

  void detach(Channel& c) {
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);  // also unqueues a stream's buffers
    alSourcei(c.source, AL_LOOPING, AL_FALSE);
    c.stream.reset();
    c.decoding.reset();  // a decoding under way finishes on its own, unheard
    c.streaming = false;
    c.whole_queued = false;
  }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> d) : _d(std::move(d)) {}
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::open_default() {
  auto d = std::make_unique<Impl>();
  {
    const PeriodConfig period;
    d->device = alcOpenDevice(nullptr);
  }
  if (d->device) {
    // No output limiter: it works out a logarithm and an exponential for
    // every sample, even in silence, which cost more than all the rest of
    // the mixing; the game's levels leave headroom enough without it.
    // No effect sends either: OpenAL Soft readies 256 voices whatever the
    // sources asked for, each the larger for every send it can feed.
    const ALCint attrs[] = {
        ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    d->context = alcCreateContext(d->device, attrs);
  }
  if (!d->context || !d->make_sources()) {
    Log::error(QStringLiteral("Aucun périphérique audio disponible : le jeu reste silencieux."));
    return nullptr;
  }
  ALCint rate = 44100;
  alcGetIntegerv(d->device, ALC_FREQUENCY, 1, &rate);
  if (alcIsExtensionPresent(d->device, "ALC_SOFT_pause_device")) {
    d->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(d->device, "alcDevicePauseSOFT"));
    d->resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(d->device, "alcDeviceResumeSOFT"));
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(std::move(d)));
  backend->_rate = rate;
  Impl* impl = backend->_d.get();
  OpenAlBackend* self = backend.get();
  impl->idle_check.setSingleShot(true);
  impl->idle_check.setTimerType(Qt::VeryCoarseTimer);
  impl->idle_check.setInterval(IDLE_PAUSE_MS);
  QObject::connect(&impl->idle_check, &QTimer::timeout, [self, impl] {
    bool playing = false;
    for (int c = 0; c < CHANNELS; ++c) {
      if (!self->playing(c)) continue;
      playing = true;
      if (!impl->channels[c].loop) {
        impl->idle_check.start();  // a sound that ends by itself: look again later
        return;
      }
    }
    // A looping track never ends by itself, only through stop() or start(),
    // which look again: nothing wakes the game while it plays on alone.
    if (playing) return;
    if (impl->pause && !impl->paused) {
      impl->pause(impl->device);
      impl->paused = true;
    }
  });
  impl->idle_check.start();  // a game started without music pauses it too
  return backend;
}

bool OpenAlBackend::device_paused() const { return _d->paused; }
bool OpenAlBackend::idle_check_pending() const { return _d->idle_check.isActive(); }

int OpenAlBackend::wakeups_per_second() const {
  ALCint refresh = 0;
  alcGetIntegerv(_d->device, ALC_REFRESH, 1, &refresh);
  return refresh;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open_loopback(int rate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open) return nullptr;
  auto d = std::make_unique<Impl>();
  d->loopback = true;
  d->device = open(nullptr);
  if (!d->device) return nullptr;
  d->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(d->device, "alcRenderSamplesSOFT"));
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          rate,
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
                          ALC_OUTPUT_LIMITER_SOFT,
                          ALC_FALSE,
                          ALC_MAX_AUXILIARY_SENDS,
                          0,
                          0};
  d->context = alcCreateContext(d->device, attrs);
  if (!d->render || !d->context || !d->make_sources()) return nullptr;
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(std::move(d)));
  backend->_rate = rate;
  return backend;
}

void OpenAlBackend::render(float* out, int frames) {
  if (_d->loopback && _d->render) _d->render(_d->device, out, frames);
}

int OpenAlBackend::load(const QString& path, bool streamed) {
  const Assets::Loaded file = Assets::load_file(path);
  if (file.kind != Assets::Kind::Wav && file.kind != Assets::Kind::Ogg) return 0;
  Sound sound;
  sound.streamed = streamed;
  if (streamed) {
    if (!AudioDecode::Stream(file.bytes).ok()) return 0;
    sound.bytes = file.bytes;
  } else {
    AudioDecode::Pcm pcm;
    if (!AudioDecode::decode_all(file.bytes, pcm)) return 0;
    alcMakeContextCurrent(_d->context);
    alGenBuffers(1, &sound.buffer);
    alBufferData(sound.buffer, AL_FORMAT_STEREO16, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)),
                 pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &sound.buffer);
      return 0;
    }
  }
  _d->sounds.push_back(std::move(sound));
  return int(_d->sounds.size());
}

void OpenAlBackend::start(int channel, int sound, double gain_db, double pitch, bool loop) {
  if (channel < 0 || channel >= CHANNELS || sound < 1 || sound > int(_d->sounds.size())) return;
  alcMakeContextCurrent(_d->context);
  if (_d->paused && _d->resume) {
    _d->resume(_d->device);
    _d->paused = false;
  }
  if (!_d->loopback) _d->idle_check.start();
  Channel& c = _d->channels[channel];
  const Sound& s = _d->sounds[size_t(sound - 1)];
  _d->detach(c);
  alSourcef(c.source, AL_GAIN, gain_of(gain_db));
  alSourcef(c.source, AL_PITCH, float(std::clamp(pitch, 0.5, 2.0)));
  c.sound = sound;
  c.loop = loop;
  if (c.whole && c.whole_sound != sound) {
    alDeleteBuffers(1, &c.whole);
    c.whole = 0;
  }
  if (s.streamed && loop && c.whole) {
    // A track decoded before loops from memory at once, from its beginning.
    alSourcei(c.source, AL_BUFFER, ALint(c.whole));
    alSourcei(c.source, AL_LOOPING, AL_TRUE);
    alSourcei(c.source, AL_SAMPLE_OFFSET, ALint(c.whole_start));
  } else if (s.streamed) {
    c.stream = std::make_unique<AudioDecode::Stream>(s.bytes);
    c.at = 0;
    alSourcei(c.source, AL_LOOPING, AL_FALSE);  // the stream loops itself
    int queued = 0;
    for (ALuint buffer : c.buffers)
      if (_d->fill(c, buffer)) {
        alSourceQueueBuffers(c.source, 1, &buffer);
        ++queued;
      }
    if (!queued) return;
    c.streaming = true;
    if (loop) _d->decode_whole(c, s.bytes);
  } else {
    alSourcei(c.source, AL_BUFFER, ALint(s.buffer));
    alSourcei(c.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  alSourcePlay(c.source);
}

void OpenAlBackend::stop(int channel) {
  if (channel < 0 || channel >= CHANNELS) return;
  alcMakeContextCurrent(_d->context);
  Channel& c = _d->channels[channel];
  _d->detach(c);
  // A track decoded whole is several megabytes: it is kept only while it
  // plays, and decoded again at its next start.
  if (c.whole) {
    alDeleteBuffers(1, &c.whole);
    c.whole = 0;
  }
  if (!_d->loopback) _d->idle_check.start();  // what plays on may be pausable soon
}

long long OpenAlBackend::decoded_bytes() const {
  alcMakeContextCurrent(_d->context);
  long long bytes = 0;
  for (const Channel& c : _d->channels)
    if (c.whole) {
      ALint size = 0;
      alGetBufferi(c.whole, AL_SIZE, &size);
      bytes += size;
    }
  return bytes;
}

bool OpenAlBackend::playing(int channel) const {
  if (channel < 0 || channel >= CHANNELS) return false;
  const Channel& c = _d->channels[channel];
  if (c.streaming) return true;
  alcMakeContextCurrent(_d->context);
  ALint state = AL_STOPPED;
  alGetSourcei(c.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlBackend::set_gain(int channel, double gain_db) {
  if (channel < 0 || channel >= CHANNELS) return;
  alcMakeContextCurrent(_d->context);
  alSourcef(_d->channels[channel].source, AL_GAIN, gain_of(gain_db));
}

void OpenAlBackend::update() {
  alcMakeContextCurrent(_d->context);
  for (Channel& c : _d->channels) {
    if (!c.streaming) continue;
    if (c.decoding && c.decoding->ready) {
      const std::shared_ptr<WholeTrack> job = std::move(c.decoding);
      if (job->ok) _d->queue_whole(c, job->pcm);
    }
    ALint processed = 0;
    alGetSourcei(c.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(c.source, 1, &buffer);
      if (!c.whole_queued && _d->fill(c, buffer)) alSourceQueueBuffers(c.source, 1, &buffer);
    }
    ALint queued = 0, state = AL_STOPPED;
    alGetSourcei(c.source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(c.source, AL_SOURCE_STATE, &state);
    if (c.whole_queued && queued == 1) {
      // Only the whole track is left: it loops on its own from now on.
      alSourcei(c.source, AL_LOOPING, AL_TRUE);
      c.stream.reset();
      c.streaming = false;
      c.whole_queued = false;
    } else if (queued == 0) {
      c.streaming = false;  // a stream that does not loop ended
    }
    if (queued > 0 && state != AL_PLAYING) alSourcePlay(c.source);  // ran dry after a long frame
  }
}

bool OpenAlBackend::needs_updates() const {
  for (const Channel& c : _d->channels)
    if (c.streaming) return true;
  return false;
}
