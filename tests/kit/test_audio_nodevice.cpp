// A machine without any sound output: the player is silent, says so once in
// the error log, and nothing fails.
#include <QtTest>

#include "core/frame_clock.h"
#include "core/log.h"
#include "kit/audio.h"
#include "test_env.h"

class TestAudioNoDevice : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // No output driver at all, as on a server without sound hardware.
    qputenv("ALSOFT_DRIVERS", "aucun");
    FrameClock::instance().set_manual(true);
  }

  void without_a_device_the_game_runs_silently() {
    TestEnv env;
    QObject root;
    Audio::create(&root);
    QVERIFY(Audio::instance());
    QCOMPARE(Audio::instance()->objectName(), QString("Audio"));
    FrameClock::instance().run_for(1.0 / 60);  // the device is opened at the first frame
    QVERIFY(!Audio::instance()->backend());
    QCOMPARE(Log::recent().filter("Aucun périphérique audio").size(), 1);
    Audio::sfx("click");
    Audio::music("menu");
    Audio::jingle("badge");
    Audio::apply_settings(true, false, 0.3);
    Audio::apply_settings(true, true, 0.3);
    FrameClock::instance().run_for(1.0);
    QVERIFY(!Audio::instance()->music_playing());
    QCOMPARE(Log::recent().size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestAudioNoDevice)
#include "test_audio_nodevice.moc"
