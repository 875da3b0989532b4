#pragma once
// Shared by the screen tests (header only, for tests that link the shell):
// a temporary user folder and a manual clock for each test, and an app
// started on that folder's save (the frame clock in manual mode and no real
// speech, set once per test program). Any Qt warning fails the test.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSize>
#include <memory>

#include "core/frame_clock.h"
#include "kit/tts.h"
#include "manual_clock.h"
#include "qt_warnings.h"
#include "shell/app.h"
#include "test_env.h"

struct AppHarness {
  std::unique_ptr<TestEnv> env;
  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<App> app;

  // Once per test program.
  static void quiet() {
    Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
    FrameClock::instance().set_manual(true);
  }
  // Before each test.
  void begin() {
    QtWarnings::watch();
    env = std::make_unique<TestEnv>();
    clock = std::make_unique<ManualClock>();
  }
  // Writes the save (the presentation already seen, by default) and starts the app on it.
  App& start(const QByteArray& save = R"({"version": 1, "reglages": {"vu_aide": true}})", QSize size = {1280, 800}) {
    if (!save.isEmpty()) env->write("dazidez_kvz.json", save);
    app = std::make_unique<App>();
    app->save_path = env->save_path();
    app->resize(size);
    app->show();
    app->start();
    return *app;
  }
  // A key press delivered straight to w, as the key filters see it.
  static void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(w, &e);
  }
  // The frame clock moved on by that many seconds, a sixtieth at a time.
  static void frames(double secs) {
    for (double t = 0; t < secs; t += 1 / 60.0) FrameClock::instance().advance(1 / 60.0);
  }
  // A screenshot of w's window, for looking at the layout, when KVZ_SHOTS
  // names a folder (after two seconds, so appear effects are done).
  static void shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("KVZ_SHOTS");
    if (dir.isEmpty()) return;
    for (int i = 0; i < 60; ++i) FrameClock::instance().advance(1 / 30.0);
    QCoreApplication::processEvents();
    w->window()->grab().save(dir + "/" + name + ".png");
  }
  // After each test: the app and the screens it set aside are freed first.
  void end() {
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.reset();
    env.reset();
  }
};
