#pragma once
// Shared by the workshop tests: an app on a temporary save folder whose
// content is one chapter "ch1" holding the given workshop entries (or the
// program's own content), the "atelier" screen over a probe chapter screen,
// the frame clock in manual mode, speech off, sounds and music off and
// reduced motion unless asked. A game is played through the host as the
// student plays it: real widgets, mouse clicks and key presses.
//
//   ws::Harness h;
//   h.start({QJsonObject{{"type", "usine"}, {"titre", "L'usine"}}});
//   Game* game = h.play(0);      // opens "atelier" on entry 0, presses "C'est parti !"
//   h.click(some_button);        // or h.key(Qt::Key_Return)
//   h.run(3.0);                  // seconds of frames
//   QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
//   QCOMPARE(h.saved_stars("ch1", 0), 3);
//
// It includes what such a test reads: the kit (buttons and their looks), the
// game contract and the game table; a test adds its own game's header.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

#include "content/data.h"
#include "core/frame_clock.h"
#include "kit/tts.h"
#include "kit/ui.h"
#include "manual_clock.h"
#include "shell/app.h"
#include "shell/screens.h"
#include "test_env.h"
#include "workshops/atelier.h"
#include "workshops/game.h"
#include "workshops/games.h"

void register_workshops_screens();

namespace ws {

class Probe : public ScreenBase {};

// Once per test program (initTestCase).
inline void register_screens() {
  FrameClock::instance().set_manual(true);
  Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
  Screens::add("home", [] { return new Probe; });
  Screens::add("chapter", [] { return new Probe; });
  register_workshops_screens();
}

// A host interface that records what a game asks of it.
struct FakeHost : GameHost {
  QStringList moods;
  QStringList said;
  void mascot_mood(const QString& mood) override { moods << mood; }
  void mascot_say(const QString& text, double) override { said << text; }
};

struct Harness {
  std::unique_ptr<TestEnv> env = std::make_unique<TestEnv>();
  std::unique_ptr<ManualClock> clock = std::make_unique<ManualClock>();
  std::unique_ptr<App> app;

  // Chapter "ch1" with these entries (an empty list: the program's content).
  void start(const QJsonArray& entries, bool motion = false, QSize size = {1280, 800}, const QJsonObject& save = {}) {
    if (!entries.isEmpty()) {
      const QJsonObject chapter{{"id", "ch1"},
                                {"titre", "Chapitre un"},
                                {"couleur", "#2a9d8f"},
                                {"questions", QJsonArray()},
                                {"cartes", QJsonArray()},
                                {"fiche", QJsonArray()},
                                {"atelier", entries}};
      env->write("content/chapitres/" + Data::CHAPTER_FILES.at(0) + ".json", QJsonDocument(chapter).toJson());
      env->write("content/cas.json", R"({"cas": []})");
      env->write("content/passations.json", R"({"passations": [], "avertissement": ""})");
      Data::set_folder(env->content_dir());
    } else {
      Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    }
    Data::reload();
    QJsonObject doc = save;
    doc.insert("version", 1);
    doc.insert("reglages", QJsonObject{{"vu_aide", true}, {"animations", motion}, {"sons", false}, {"musique", false}});
    env->write("dazidez_kvz.json", QJsonDocument(doc).toJson());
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

  AtelierScreen* host() const { return qobject_cast<AtelierScreen*>(app->current()); }
  // Opens the chapter probe, then "atelier" over it.
  AtelierScreen* open(int index, const QString& chapter = "ch1") {
    app->go("chapter", {{"id", chapter}});
    app->go("atelier", {{"id", chapter}, {"index", index}});
    frames(2);
    return host();
  }
  // Opens the workshop and presses "C'est parti !"; the game, or null.
  Game* play(int index, const QString& chapter = "ch1") {
    AtelierScreen* screen = open(index, chapter);
    if (!screen) return nullptr;
    click(screen->findChild<QWidget*>("start_button"));
    frames(2);
    return host() ? host()->game() : nullptr;
  }
  template <class G>
  G* play_as(int index, const QString& chapter = "ch1") {
    return qobject_cast<G*>(play(index, chapter));
  }

  void frames(int n = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      QCoreApplication::processEvents();  // widgets shown by a layout show on the next turn of the loop
      FrameClock::instance().advance(dt);
    }
  }
  // Seconds of frames at 60 per second.
  void run(double seconds) { frames(int(seconds * 60 + 0.5)); }
  // A left click in the middle of the widget (or at a point of it).
  void click(QWidget* widget, QPoint at = QPoint(-1, -1)) {
    QCoreApplication::processEvents();  // widgets a step has just added show now
    QVERIFY2(widget, "nothing to click");
    QVERIFY2(widget->isVisible(), qPrintable("not visible: " + widget->objectName()));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.x() < 0 ? widget->rect().center() : at);
  }
  void key(int k) { QTest::keyClick(app.get(), Qt::Key(k), Qt::NoModifier); }
  // Presses Tab until the ring stands on the widget (at most 200 times), then Enter.
  bool ring_press(QWidget* target) {
    QCoreApplication::processEvents();
    ScreenBase* screen = app->current();
    for (int i = 0; i < 200 && screen && screen->ring_target() != target; ++i) key(Qt::Key_Tab);
    if (!screen || screen->ring_target() != target) return false;
    key(Qt::Key_Return);
    return true;
  }

  QJsonObject saved() const { return QJsonDocument::fromJson(env->read("dazidez_kvz.json")).object(); }
  // Best stars of the workshop in the save file on disk; -1 when never recorded.
  int saved_stars(const QString& chapter, int index) const {
    const QJsonObject ateliers =
        saved().value("chap").toObject().value(chapter).toObject().value("ateliers").toObject();
    const QString key = QString::number(index);
    return ateliers.contains(key) ? ateliers.value(key).toInt() : -1;
  }
  qint64 saved_xp() const { return qint64(saved().value("xp").toDouble()); }
};

}  // namespace ws
