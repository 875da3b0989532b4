#pragma once
// Shared by the screen tests (header only, for tests that link the shell):
// a temporary user folder and a manual clock for each test, and an app
// started on that folder's save (the frame clock in manual mode and no real
// speech, set once per test program). Any Qt warning fails the test.
#include <QCoreApplication>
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
  // After each test: the app and the screens it set aside are freed first.
  void end() {
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.reset();
    env.reset();
  }
};
