// Quitting with Qt's speech engine: a speech service that stops answering
// keeps the speech thread busy for good, and quitting must neither wait for
// it nor free the thread under it.
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>

#include "kit/tts.h"
#include "test_env.h"

class TestTtsQuit : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (!Tts::_qt_engine([] { return false; })) QSKIP("Programme compilé sans synthèse vocale.");
  }

  void quitting_does_not_wait_for_a_service_that_hangs() {
    TestEnv env;
    auto released = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<SpeechEngine> engine = Tts::_qt_engine([released, started] {
      *started = true;
      while (!*released) QThread::msleep(5);
      return true;
    });
    QTRY_VERIFY(started->load());
    engine->say(QStringLiteral("Bonjour"), 0.8, 0, 0);  // queued behind the hung service
    QElapsedTimer timer;
    timer.start();
    engine.reset();
    QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed()) + " ms"));
    QVERIFY(env.logged(QStringLiteral("ne répond plus")));
    // The service comes back after the engine is gone: the queued read-aloud
    // must not touch it, and the thread ends on its own.
    *released = true;
    QTest::qWait(100);
  }

  void quitting_a_service_that_answers_is_quick_and_quiet() {
    TestEnv env;
    std::unique_ptr<SpeechEngine> engine = Tts::_qt_engine([] { return true; });
    QTRY_VERIFY(engine->choose_french_voice());
    engine->say(QStringLiteral("Bonjour"), 0.8, 0, 0);
    QElapsedTimer timer;
    timer.start();
    engine.reset();
    QVERIFY(timer.elapsed() < 500);
    QVERIFY(!env.logged(QStringLiteral("ne répond plus")));
  }
};

QTEST_MAIN(TestTtsQuit)
#include "test_tts_quit.moc"
