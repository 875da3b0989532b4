#include "kit/tts.h"

#include <QCoreApplication>
#include <QPointer>

#include "core/clock.h"
#include "core/json.h"

#if KVZ_SPEECH
#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>
#endif

namespace Tts {
namespace {

#if KVZ_SPEECH
// Qt's engine, created on first need and owned by the application so it is
// freed before Qt shuts down.
class QtSpeechEngine final : public SpeechEngine {
 public:
  QtSpeechEngine() {
    if (QCoreApplication::instance()) _tts = new QTextToSpeech(QCoreApplication::instance());
  }
  bool usable() const override { return _tts && _tts->state() != QTextToSpeech::Error; }
  bool choose_french_voice() override {
    if (!_tts) return false;
    for (const QLocale& locale : _tts->availableLocales()) {
      if (locale.language() != QLocale::French) continue;
      _tts->setLocale(locale);
      const QList<QVoice> voices = _tts->availableVoices();
      if (voices.isEmpty()) continue;
      _tts->setVoice(voices.first());
      return true;
    }
    return false;
  }
  void say(const QString& text, double volume, double pitch, double rate) override {
    if (!_tts) return;
    _tts->setVolume(volume);
    _tts->setPitch(pitch);
    _tts->setRate(rate);
    _tts->say(text);
  }
  void stop() override {
    if (_tts) _tts->stop();
  }

 private:
  QPointer<QTextToSpeech> _tts;
};
#endif

struct State {
  std::function<std::unique_ptr<SpeechEngine>()> factory;
  std::unique_ptr<SpeechEngine> engine;
  bool voice = false;
  bool checked = false;
  qint64 last_check_ms = 0;
};

State& state() {
  static State s;
  return s;
}

std::unique_ptr<SpeechEngine> make_engine() {
  State& s = state();
  if (s.factory) return s.factory();
#if KVZ_SPEECH
  return std::make_unique<QtSpeechEngine>();
#else
  return nullptr;
#endif
}

}  // namespace

void set_engine_factory(std::function<std::unique_ptr<SpeechEngine>()> factory) {
  State& s = state();
  s.engine.reset();
  s.factory = std::move(factory);
  s.voice = false;
  s.checked = false;
}

bool available() {
  State& s = state();
  if (s.voice) return true;
  if (!KVZ_SPEECH) return false;
  const qint64 now = Clock::monotonic_ms();
  if (s.checked && now - s.last_check_ms < RECHECK_MS) return false;
  s.checked = true;
  s.last_check_ms = now;
  if (!s.engine) s.engine = make_engine();
  if (s.engine && s.engine->usable() && s.engine->choose_french_voice()) s.voice = true;
  return s.voice;
}

QString spoken(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('<'), QStringLiteral(" moins de "));
  out.replace(QLatin1Char('>'), QStringLiteral(" plus de "));
  out.replace(QLatin1Char('&'), QStringLiteral(" et "));
  while (out.contains(QStringLiteral("  "))) out.replace(QStringLiteral("  "), QStringLiteral(" "));
  return out.trimmed();
}

void speak(const QString& text) {
  if (text.trimmed().isEmpty() || !available()) return;
  State& s = state();
  s.engine->stop();
  s.engine->say(spoken(text), VOLUME, PITCH, RATE);
}

void stop() {
  State& s = state();
  if (s.voice && s.engine) s.engine->stop();
}

QString question_text(const QJsonObject& question, const QStringList& choices) {
  QString out = Json::to_text(question.value(QStringLiteral("q")));
  const QString type = question.contains(QStringLiteral("t")) ? Json::to_text(question.value(QStringLiteral("t")))
                                                               : QStringLiteral("qcm");
  if (type == QStringLiteral("vf")) {
    out += QStringLiteral(" Vrai ou faux ?");
  } else if (type == QStringLiteral("qcm") || type == QStringLiteral("multi")) {
    for (int i = 0; i < choices.size(); ++i)
      out += QStringLiteral(" %1 : %2.").arg(QString(QChar(u'A' + i % 8)), choices[i]);
  }
  return out;
}

}  // namespace Tts
