#pragma once
// Shared by the quiz and results screen tests: an app on a temporary save
// folder with a small content of 12 chapters, the quiz and results screens
// and probes for the screens that open them, the frame clock in manual mode,
// reduced motion, speech off; key presses sent as the platform delivers them.
#include <QJsonDocument>
#include <QtTest>
#include <memory>

#include "../content/rules_fixture.h"
#include "core/frame_clock.h"
#include "kit/tts.h"
#include "manual_clock.h"
#include "progress/save.h"
#include "qt_warnings.h"
#include "questions/qcm.h"
#include "quiz/quiz.h"
#include "quiz/results.h"
#include "shell/app.h"
#include "shell/screens.h"

void register_quiz_screens();

namespace qz {

class Probe : public ScreenBase {};

// A speech engine with or without a French voice, recording what it says.
class FakeSpeech final : public SpeechEngine {
 public:
  explicit FakeSpeech(bool french, QStringList* said) : _french(french), _said(said) {}
  bool usable() const override { return true; }
  bool choose_french_voice() override { return _french; }
  void say(const QString& text, double, double, double) override {
    if (_said) _said->append(text);
  }
  void stop() override {}

 private:
  bool _french;
  QStringList* _said;
};

inline void register_screens() {
  FrameClock::instance().set_manual(true);
  Screens::add("home", [] { return new Probe; });
  Screens::add("chapter", [] { return new Probe; });
  register_quiz_screens();
}

inline void speech(bool french, QStringList* said = nullptr) {
  Tts::set_engine_factory([french, said] { return std::make_unique<FakeSpeech>(french, said); });
}

struct Harness {
  Harness() { QtWarnings::watch(); }
  std::unique_ptr<TestEnv> env = std::make_unique<TestEnv>();
  std::unique_ptr<ManualClock> clock = std::make_unique<ManualClock>();
  std::unique_ptr<App> app;

  // Twelve chapters of `per_chapter` level-1 questions (0: the program's own
  // content); reduced motion unless asked.
  void start(int per_chapter = 10, bool motion = false, QSize size = {1280, 800}) {
    if (per_chapter > 0) {
      RulesFixture::install(*env, RulesFixture::uniform(12, per_chapter, 1, 1));
    } else {
      Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
      Data::reload();
    }
    env->write(
        "dazidez_kvz.json",
        QJsonDocument(
            QJsonObject{{"version", 1},
                        {"reglages",
                         QJsonObject{{"vu_aide", true}, {"animations", motion}, {"sons", false}, {"musique", false}}}})
            .toJson());
    app = std::make_unique<App>();
    app->save_path = env->save_path();
    app->resize(size);
    app->show();
    app->start();
  }
  ~Harness() {
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QuizScreen* quiz() const { return qobject_cast<QuizScreen*>(app->current()); }
  ResultsScreen* results() const { return qobject_cast<ResultsScreen*>(app->current()); }
  // Opens the chapter probe, then the quiz over it.
  QuizScreen* open_quiz(const QVariantMap& args) {
    app->go("chapter", {{"id", "ch1"}});
    app->go("quiz", args);
    frames(2);
    return quiz();
  }
  void frames(int n = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) FrameClock::instance().advance(dt);
  }
  void key(int k, const QString& text = {}) {
    QTest::keyClick(app.get(), Qt::Key(k), Qt::NoModifier);
    Q_UNUSED(text);
  }
  // Answers the current choice question by its letter, right or wrong.
  void answer(bool right) {
    auto* w = qobject_cast<QcmQuestion*>(quiz()->widget());
    QVERIFY(w);
    const int right_at = w->correct_index();
    const int pos = right ? right_at : (right_at == 0 ? 1 : 0);
    key(Qt::Key_A + pos);
  }
  QJsonObject saved() const { return QJsonDocument::fromJson(env->read("dazidez_kvz.json")).object(); }
};

}  // namespace qz
