// The real output device (OpenAL Soft's null driver under the tests): its
// mixer wakes once per period of PERIOD_FRAMES, not at the library's default
// rate, and the way the period is given leaves nothing behind; a user's own
// OpenAL configuration is left alone. The library reads its configuration once
// per process, so the user's case runs in a child process.
#include <QtTest>

#include "core/frame_clock.h"
#include "kit/audio_openal.h"
#include "test_env.h"

namespace {
constexpr const char* CHILD = "KVZ_TEST_AUDIO_CHILD";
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
    QCOMPARE(kvz_configs(), before);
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
