#pragma once
// The real mixer: OpenAL Soft with 10 sources. Effects and jingles are decoded
// whole into buffers. Music starts at once from a stream through a queue of 4
// buffers, topped up a few times a second, while a worker decodes the whole
// track (up to WHOLE_SECONDS); then it loops from memory, and the player no
// longer needs to wake for it. A track is held decoded only while it plays.
#include <memory>
#include <vector>

#include "kit/audio_backend.h"

class OpenAlBackend final : public AudioBackend {
 public:
  // The default output device; an empty result (and one line in the error
  // log) when none opens, as on a server or in CI without ALSOFT_DRIVERS=null.
  static std::unique_ptr<OpenAlBackend> open_default();
  // A loopback device that renders into memory (tests): render() pulls the mix.
  static std::unique_ptr<OpenAlBackend> open_loopback(int rate = 44100);
  ~OpenAlBackend() override;

  // Loopback only: mixes `frames` stereo float frames into `out`.
  void render(float* out, int frames);
  int rate() const { return _rate; }

  int load(const QString& path, bool streamed) override;
  void start(int channel, int sound, double gain_db, double pitch, bool loop) override;
  void stop(int channel) override;
  bool playing(int channel) const override;
  void set_gain(int channel, double gain_db) override;
  void update() override;
  bool needs_updates() const override;

  // Whether the output device's mixer is paused: nothing has played for
  // IDLE_PAUSE_MS, so a silent game costs no mixing; the next sound resumes it.
  bool device_paused() const;
  // Whether the check that pauses it is due: not while only looping sounds
  // play (they end only through stop() or start(), which look again).
  bool idle_check_pending() const;
  static constexpr int IDLE_PAUSE_MS = 3000;

  // The output device's mixer wakes once a period and keeps PERIODS of them
  // queued: two of 2048 frames stay as far ahead of the speakers (one period,
  // ≈ 46 ms at 44.1 kHz) as OpenAL Soft's three of 1024, and wake it half as
  // often, which is all a game at rest with its music playing costs.
  static constexpr int PERIOD_FRAMES = 2048;
  static constexpr int PERIODS = 2;
  // How often the output device's mixer wakes (its sample rate over its period).
  int wakeups_per_second() const;

  // Bytes of the tracks held decoded whole now (tests, benchmarks).
  long long decoded_bytes() const;

  static constexpr int STREAM_BUFFERS = 4;
  static constexpr int STREAM_FRAMES = 8192;  // ≈ 0.19 s per buffer at 44.1 kHz
  static constexpr int WHOLE_SECONDS = 120;   // longer tracks keep streaming

 private:
  struct Impl;
  explicit OpenAlBackend(std::unique_ptr<Impl> d);
  std::unique_ptr<Impl> _d;
  int _rate = 0;
};
