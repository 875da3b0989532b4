#include "kit/tts.h"

#include <QCoreApplication>
#include <QPointer>

#include "core/clock.h"
#include "core/json.h"

#if KVZ_SPEECH
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>
#include <atomic>
#endif

namespace Tts {
namespace {

#if KVZ_SPEECH
// Qt's engine lives on a thread of its own: creating it starts the platform's
// speech service and lists its voices, which takes seconds on some systems
// and must never freeze the frame loop. Until the engine reports a French
// voice, available() simply says no and looks again later.
class QtSpeechEngine final : public SpeechEngine {
 public:
  QtSpeechEngine() {
    _thread = new QThread;
    _thread->setObjectName("Synthèse vocale");
    _worker = new QObject;
    _worker->moveToThread(_thread);
    _thread->start(QThread::LowPriority);
    if (qApp)
      QObject::connect(
          qApp, &QCoreApplication::aboutToQuit, _worker, [this] { _shutdown(); }, Qt::DirectConnection);
    QMetaObject::invokeMethod(_worker, [this] {
      _tts = new QTextToSpeech(_worker);
      if (_tts->state() == QTextToSpeech::Error) {
        _status = ERROR;
        return;
      }
      for (const QLocale& locale : _tts->availableLocales()) {
        if (locale.language() != QLocale::French) continue;
        _tts->setLocale(locale);
        const QList<QVoice> voices = _tts->availableVoices();
        if (voices.isEmpty()) continue;
        _tts->setVoice(voices.first());
        _status = FRENCH;
        return;
      }
      _status = NO_FRENCH;
    });
  }
  ~QtSpeechEngine() override { _shutdown(); }

  bool usable() const override { return _status != ERROR; }
  bool choose_french_voice() override { return _status == FRENCH; }
  void say(const QString& text, double volume, double pitch, double rate) override {
    _run([this, text, volume, pitch, rate] {
      _tts->setVolume(volume);
      _tts->setPitch(pitch);
      _tts->setRate(rate);
      _tts->say(text);
    });
  }
  void stop() override {
    _run([this] { _tts->stop(); });
  }

 private:
  enum Status { STARTING, FRENCH, NO_FRENCH, ERROR };
  void _run(std::function<void()> fn) {
    if (_status != FRENCH || !_worker) return;
    QMetaObject::invokeMethod(_worker, [this, fn] {
      if (_tts) fn();
    });
  }
  void _shutdown() {
    if (!_thread) return;
    QObject* worker = _worker;
    _worker = nullptr;
    _status = ERROR;
    QMetaObject::invokeMethod(worker, [worker] { delete worker; });  // frees the engine on its own thread
    _thread->quit();
    _thread->wait(3000);
    delete _thread;
    _thread = nullptr;
  }

  QThread* _thread = nullptr;
  QObject* _worker = nullptr;
  QTextToSpeech* _tts = nullptr;  // belongs to the speech thread
  std::atomic<int> _status{STARTING};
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
