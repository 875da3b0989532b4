#pragma once
// Reads texts aloud in French when the device has a French voice, after
// rewriting the few symbols a voice reads badly. Speech runs in the
// platform's service; the program only starts and stops it.
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

// What Tts needs from a speech engine (Qt's, or a fake in tests).
class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // False while the engine is in its error state.
  virtual bool usable() const = 0;
  // Looks for a French voice and keeps the first one; true when one is kept.
  virtual bool choose_french_voice() = 0;
  // Volume 0..1, pitch and rate −1..1 with 0 neutral (Qt's scales).
  virtual void say(const QString& text, double volume, double pitch, double rate) = 0;
  virtual void stop() = 0;
};

namespace Tts {

constexpr double VOLUME = 0.8;  // 80 %
constexpr double PITCH = 0.0;   // the voice's own pitch
constexpr double RATE = -0.05;  // 5 % slower than normal
constexpr int RECHECK_MS = 2000;

// A French voice is ready. Until one is found, looks again at most every 2 s
// of running time (the first call always looks); always false when the
// program was built without speech.
bool available();
// Calls fn on the main thread once a French voice is ready: at once when it
// is, else when the engine says it found one (nothing if context is gone by
// then). The engine starts on the first call of this or available().
void when_ready(QObject* context, std::function<void()> fn);
// The engine's state changed (its voice search ended): looks again at once
// and calls those waiting for a voice. Main thread; the engine posts it.
void engine_changed();
// Reads spoken(text), interrupting what was being read; nothing when no
// voice is available or the text is blank.
void speak(const QString& text);
// The text as sent to the voice: "<", ">", "&" written as words, double
// spaces made single, ends trimmed.
QString spoken(const QString& text);
void stop();
// The question's "q", then " Vrai ou faux ?" for "vf", or each choice as
// " A : text." (letters A to H, cycling) for "qcm" (also without "t") and "multi".
QString question_text(const QJsonObject& question, const QStringList& choices = {});

// Tests: the engine made on first need (nullptr restores Qt's). Resets what
// was found so far.
void set_engine_factory(std::function<std::unique_ptr<SpeechEngine>()> factory);
// Tests: Qt's engine on its own thread, with `start` run there in place of the
// platform's service (its result: a French voice is there). nullptr in a
// build without speech.
std::unique_ptr<SpeechEngine> _qt_engine(std::function<bool()> start);

}  // namespace Tts
