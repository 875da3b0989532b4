#pragma once
// What the sound player needs from a mixer: ten channels (8 effects, the music,
// the jingle), sounds loaded once and named by a number, gains in decibels.
// The OpenAL backend plays for real; tests give the player a fake one.
#include <QString>

class AudioBackend {
 public:
  static constexpr int EFFECTS = 8;  // channels 0..7
  static constexpr int MUSIC = 8;
  static constexpr int JINGLE = 9;
  static constexpr int CHANNELS = 10;

  virtual ~AudioBackend() = default;
  // Loads the sound of a file (Assets::load_file): a number > 0, or 0 when the
  // file is missing or unreadable. A streamed sound is decoded as it plays.
  virtual int load(const QString& path, bool streamed) = 0;
  // Starts a sound on a channel, replacing what it played.
  virtual void start(int channel, int sound, double gain_db, double pitch, bool loop) = 0;
  virtual void stop(int channel) = 0;
  // Playing, or (streams) still meant to play even while refilling.
  virtual bool playing(int channel) const = 0;
  virtual void set_gain(int channel, double gain_db) = 0;
  // Once a frame: refills the stream buffers and notices sounds that ended.
  virtual void update() = 0;
  // Whether a playing stream still needs update() to be topped up; a track
  // that loops from memory needs none, and the player then stops asking.
  virtual bool needs_updates() const { return true; }
};
