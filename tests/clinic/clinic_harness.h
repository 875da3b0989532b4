#pragma once
// Shared by the clinical screen tests: an app on a temporary save folder over
// a small content (twelve chapters, the cases and passations given) or over
// the program's own content, every screen of the program registered, the
// frame clock in manual mode, reduced motion and no sound; keys sent as the
// platform delivers them, and answers given by keyboard, right or wrong.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

#include "../content/rules_fixture.h"
#include "clinic/step_run.h"
#include "core/frame_clock.h"
#include "kit/tts.h"
#include "manual_clock.h"
#include "progress/save.h"
#include "questions/multi.h"
#include "questions/qcm.h"
#include "screens.h"
#include "shell/app.h"

namespace cl {

// A speech engine with a French voice, recording what it says.
class FakeSpeech final : public SpeechEngine {
 public:
  explicit FakeSpeech(QStringList* said) : _said(said) {}
  bool usable() const override { return true; }
  bool choose_french_voice() override { return _said != nullptr; }
  void say(const QString& text, double, double, double) override { _said->append(text); }
  void stop() override {}

 private:
  QStringList* _said;
};

inline QJsonObject qcm(const QString& q, const QStringList& choices, const QString& e = "Parce que.") {
  return {{"t", "qcm"}, {"q", q}, {"c", QJsonArray::fromStringList(choices)}, {"e", e}};
}

struct Harness {
  std::unique_ptr<TestEnv> env = std::make_unique<TestEnv>();
  std::unique_ptr<ManualClock> clock = std::make_unique<ManualClock>();
  std::unique_ptr<App> app;

  static void once(QStringList* said = nullptr) {
    FrameClock::instance().set_manual(true);
    register_all_screens();
    speech(said);
  }
  static void speech(QStringList* said) {
    Tts::set_engine_factory([said] { return std::make_unique<FakeSpeech>(said); });
  }

  // Small content with these cases and passations; an empty `cases` and
  // `passations` with `own` true: the program's content.
  void start(const QJsonArray& cases, const QJsonArray& passations, QSize size = {1280, 800}, bool own = false,
             const QJsonObject& extra = {}) {
    if (own) {
      Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    } else {
      RulesFixture::install(*env, RulesFixture::uniform(12, 2, 1, 1));
      env->write("content/cas.json", QJsonDocument(QJsonObject{{"cas", cases}}).toJson());
      env->write(
          "content/passations.json",
          QJsonDocument(QJsonObject{{"passations", passations}, {"avertissement", "Enfants fictifs."}}).toJson());
    }
    Data::reload();
    QJsonObject doc{
        {"version", 1},
        {"reglages", QJsonObject{{"vu_aide", true}, {"animations", false}, {"sons", false}, {"musique", false}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) doc.insert(it.key(), it.value());
    env->write("dazidez_kvz.json", QJsonDocument(doc).toJson());
    app = std::make_unique<App>();
    app->save_path = env->save_path();
    app->resize(size);
    app->show();
    app->start();
    frames(2);
  }
  ~Harness() {
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class T>
  T* open(const QString& name, const QVariantMap& args = {}) {
    app->go(name, args);
    frames(3);
    return qobject_cast<T*>(app->current());
  }
  void frames(int n = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) FrameClock::instance().advance(dt);
    // Layouts settle as the event loop would let them, and widgets of a
    // step that is gone are really gone.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(app.get(), Qt::Key(k), mods);
    frames(2);
  }
  QJsonObject saved() const { return QJsonDocument::fromJson(env->read("dazidez_kvz.json")).object(); }

  // Answers the shown question by keyboard: choice questions by their digit,
  // true-or-false by V or F, multiple choices by ticking then Enter, ordering
  // by Enter on the order shown (right only by chance).
  void answer(StepRunScreen* s, bool right) {
    Question* w = s->widget();
    QVERIFY(w);
    const QJsonObject q = w->question();
    const QString t = q.value("t").toString();
    if (auto* choice = qobject_cast<QcmQuestion*>(w)) {
      const int at = choice->correct_index();
      key(Qt::Key_1 + (right ? at : (at == 0 ? 1 : 0)));
    } else if (t == "vf") {
      const bool truth = q.value("r").toBool(true);
      key(truth == right ? Qt::Key_V : Qt::Key_F);
    } else if (auto* multi = qobject_cast<MultiQuestion*>(w)) {
      QStringList ok;
      for (const QJsonValue& v : q.value("ok").toArray()) ok << v.toString();
      for (int i = 0; i < multi->texts().size(); ++i)
        if (ok.contains(multi->texts()[i]) == right) key(Qt::Key_1 + i);
      key(Qt::Key_Return);
    } else {
      key(Qt::Key_Return);
    }
  }
  // Tabs the ring to the button of that name and presses it with Enter.
  bool press_by_ring(ScreenBase* s, const QString& name, int tries = 80) {
    for (int i = 0; i < tries; ++i) {
      key(Qt::Key_Tab);
      if (s->ring_target() && s->ring_target()->objectName() == name) {
        key(Qt::Key_Return);
        frames(2);
        return true;
      }
    }
    return false;
  }
};

}  // namespace cl
