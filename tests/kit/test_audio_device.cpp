// The real output device (OpenAL Soft's null driver under the tests): its
// mixer wakes once per period of PERIOD_FRAMES, not at the library's default
// rate, and the way the period is given leaves nothing behind; a user's own
// OpenAL configuration is left alone. The library reads its configuration once
// per process, so the user's case runs in a child process.
#include <QtTest>

#include <cmath>

#include "core/frame_clock.h"
#include "kit/assets.h"
#include "kit/audio_openal.h"
#include "test_env.h"

namespace {
constexpr const char* CHILD = "KVZ_TEST_AUDIO_CHILD";
// A mono 16-bit WAV of a quiet 440 Hz tone.
QByteArray wav(double seconds) {
  const int rate = 44100, frames = int(seconds * rate);
  QByteArray out;
  QDataStream s(&out, QIODevice::WriteOnly);
  s.setByteOrder(QDataStream::LittleEndian);
  s.writeRawData("RIFF", 4);
  s << quint32(36 + frames * 2);
  s.writeRawData("WAVEfmt ", 8);
  s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
  s.writeRawData("data", 4);
  s << quint32(frames * 2);
  for (int i = 0; i < frames; ++i) s << qint16(2000 * std::sin(2 * M_PI * 440 * i / rate));
  return out;
}

QStringList kvz_configs() { return QDir::temp().entryList({"kvz-openal-*.conf"}, QDir::Files | QDir::Hidden); }
}  // namespace

class TestAudioDevice : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { FrameClock::instance().set_manual(true); }

  void the_mixer_wakes_once_per_long_period_and_leaves_nothing_behind() {
    if (qEnvironmentVariableIsSet(CHILD)) QSKIP("run as the child of the user's configuration case");
    TestEnv env;
    const QStringList before = kvz_configs();
    auto al = OpenAlBackend::open_default();
    QVERIFY(al);
    QCOMPARE(al->wakeups_per_second(), al->rate() / OpenAlBackend::PERIOD_FRAMES);
    QVERIFY(al->wakeups_per_second() < 30);  // the library's own default wakes ≥ 43 times a second
    QVERIFY(!qEnvironmentVariableIsSet("ALSOFT_CONF"));
    // Another game or test opening its device at the same moment has its own
    // file there for an instant: only one that stays is left behind.
    QTRY_COMPARE_WITH_TIMEOUT(kvz_configs(), before, 3000);
  }

  // The device pauses once nothing has played for a while. A sound that ends
  // by itself is looked at again; a looping track alone keeps the device
  // going without the game waking to look; stopping it lets the device pause.
  void only_a_looping_track_plays_on_without_checks() {
    if (qEnvironmentVariableIsSet(CHILD)) QSKIP("run as the child of the user's configuration case");
    TestEnv env;
    Assets::set_folder(env.dir());
    env.write("assets/sfx/long.wav", wav(OpenAlBackend::IDLE_PAUSE_MS / 1000.0 + 0.6));
    env.write("assets/music/boucle.wav", wav(0.5));
    auto al = OpenAlBackend::open_default();
    QVERIFY(al);
    const int effect = al->load("assets/sfx/long.wav", false), track = al->load("assets/music/boucle.wav", false);
    QVERIFY(effect && track);
    al->start(AudioBackend::MUSIC, track, -20, 1.0, true);
    al->start(0, effect, -20, 1.0, false);
    QTest::qWait(OpenAlBackend::IDLE_PAUSE_MS + 300);
    QVERIFY(al->playing(0));
    QVERIFY(al->idle_check_pending());  // the effect will end: looked at again
    QTRY_VERIFY_WITH_TIMEOUT(!al->idle_check_pending(), 2 * OpenAlBackend::IDLE_PAUSE_MS);
    QVERIFY(!al->playing(0));
    QVERIFY(al->playing(AudioBackend::MUSIC));
    QVERIFY(!al->device_paused());
    al->stop(AudioBackend::MUSIC);
    QVERIFY(al->idle_check_pending());
    QTRY_VERIFY_WITH_TIMEOUT(al->device_paused(), 2 * OpenAlBackend::IDLE_PAUSE_MS);
    al.reset();
    Assets::set_folder(QString());
  }

  void a_users_own_configuration_is_left_alone() {
    if (qEnvironmentVariableIsSet(CHILD)) QSKIP("run as the child of the user's configuration case");
    TestEnv env;
    const QString user = env.write("alsoft.conf", "[general]\nperiod_size = 512\n");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(CHILD, "1");
    environment.insert("ALSOFT_CONF", user);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"child_with_the_users_configuration"});
    QVERIFY(child.waitForFinished(30000));
    QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
  }

  void child_with_the_users_configuration() {
    if (!qEnvironmentVariableIsSet(CHILD)) QSKIP("only in the child process");
    const QByteArray user = qgetenv("ALSOFT_CONF");
    auto al = OpenAlBackend::open_default();
    QVERIFY(al);
    QCOMPARE(al->wakeups_per_second(), al->rate() / 512);
    QCOMPARE(qgetenv("ALSOFT_CONF"), user);
  }
};

QTEST_GUILESS_MAIN(TestAudioDevice)
#include "test_audio_device.moc"
