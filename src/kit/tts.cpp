#include "kit/tts.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"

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
  // `start` stands in for the platform's service in tests: it runs on the
  // speech thread and says whether a French voice is there.
  explicit QtSpeechEngine(std::function<bool()> start = {}) {
    _thread = new QThread;
    _thread->setObjectName("Synthèse vocale");
    _worker = new QObject;
    _worker->moveToThread(_thread);
    _thread->start(QThread::LowPriority);
    if (qApp)
      QObject::connect(
          qApp, &QCoreApplication::aboutToQuit, _worker, [this] { _shutdown(); }, Qt::DirectConnection);
    // The tasks hold the shared state, never the engine: a task still queued
    // behind a speech service that stopped answering may run after the
    // engine is gone.
    QMetaObject::invokeMethod(_worker, [shared = _shared, worker = _worker, start] {
      if (start) {
        shared->status = start() ? FRENCH : NO_FRENCH;
        return;
      }
      auto* tts = new QTextToSpeech(worker);
      shared->tts = tts;
      if (tts->state() == QTextToSpeech::Error) {
        shared->status = ERROR;
        return;
      }
      for (const QLocale& locale : tts->availableLocales()) {
        if (locale.language() != QLocale::French) continue;
        tts->setLocale(locale);
        const QList<QVoice> voices = tts->availableVoices();
        if (voices.isEmpty()) continue;
        tts->setVoice(voices.first());
        shared->status = FRENCH;
        return;
      }
      shared->status = NO_FRENCH;
    });
    // Queued behind the voice search on the speech thread: the main thread
    // learns when it ended, so a listen button shows as soon as the voice is
    // there rather than at the next look.
    QMetaObject::invokeMethod(_worker, [] {
      if (qApp) QMetaObject::invokeMethod(qApp, &engine_changed, Qt::QueuedConnection);
    });
  }
  ~QtSpeechEngine() override { _shutdown(); }

  bool usable() const override { return _shared->status != ERROR; }
  bool choose_french_voice() override { return _shared->status == FRENCH; }
  void say(const QString& text, double volume, double pitch, double rate) override {
    _run([text, volume, pitch, rate](QTextToSpeech* tts) {
      tts->setVolume(volume);
      tts->setPitch(pitch);
      tts->setRate(rate);
      tts->say(text);
    });
  }
  void stop() override {
    _run([](QTextToSpeech* tts) { tts->stop(); });
  }

 private:
  enum Status { STARTING, FRENCH, NO_FRENCH, ERROR };
  struct Shared {
    QTextToSpeech* tts = nullptr;  // belongs to the speech thread
    std::atomic<int> status{STARTING};
  };
  // How long quitting waits for the speech thread to wind down. A service that
  // stopped answering keeps the thread busy for good: the thread is then left
  // to the end of the process instead of being joined or deleted while running.
  static constexpr int QUIT_WAIT_MS = 200;

  void _run(std::function<void(QTextToSpeech*)> fn) {
    if (_shared->status != FRENCH || !_worker) return;
    QMetaObject::invokeMethod(_worker, [shared = _shared, fn] {
      if (shared->tts && shared->status == FRENCH) fn(shared->tts);
    });
  }
  void _shutdown() {
    if (!_thread) return;
    QObject* worker = _worker;
    _worker = nullptr;
    _shared->status = ERROR;
    QMetaObject::invokeMethod(worker, [worker, shared = _shared] {  // frees the engine on its own thread
      shared->tts = nullptr;
      delete worker;
    });
    QThread* thread = _thread;
    _thread = nullptr;
    thread->quit();
    if (thread->wait(QUIT_WAIT_MS)) {
      delete thread;
      return;
    }
    Log::error(QStringLiteral("Synthèse vocale : le service ne répond plus, le jeu se ferme sans l'attendre"));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  }

  QThread* _thread = nullptr;
  QObject* _worker = nullptr;
  std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};
#endif

struct State {
  std::function<std::unique_ptr<SpeechEngine>()> factory;
  std::unique_ptr<SpeechEngine> engine;
  bool voice = false;
  bool checked = false;
  qint64 last_check_ms = 0;
  struct Waiting {
    QPointer<QObject> context;
    std::function<void()> fn;
  };
  QList<Waiting> waiting;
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

std::unique_ptr<SpeechEngine> _qt_engine(std::function<bool()> start) {
#if KVZ_SPEECH
  return std::make_unique<QtSpeechEngine>(std::move(start));
#else
  Q_UNUSED(start);
  return nullptr;
#endif
}

void set_engine_factory(std::function<std::unique_ptr<SpeechEngine>()> factory) {
  State& s = state();
  s.engine.reset();
  s.factory = std::move(factory);
  s.voice = false;
  s.checked = false;
  s.waiting.clear();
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

void when_ready(QObject* context, std::function<void()> fn) {
  if (available()) {
    fn();
    return;
  }
  State& s = state();
  s.waiting.removeIf([](const State::Waiting& w) { return !w.context; });
  s.waiting.append({context, std::move(fn)});
}

void engine_changed() {
  State& s = state();
  s.checked = false;
  if (!available()) return;
  const QList<State::Waiting> waiting = std::exchange(s.waiting, {});
  for (const State::Waiting& w : waiting)
    if (w.context) w.fn();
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
