// One game per user data folder: the real program started twice on one
// folder, a lock left by a killed game, and the claim's answers in-process.
#include <QtTest>

#include <QLocalSocket>
#include <csignal>

#include "shell/single_instance.h"
#include "test_env.h"

namespace {
// The program under test runs on a data folder of the test's own.
struct Game {
  QProcess process;
  explicit Game(const QString& xdg) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", xdg);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ALSOFT_DRIVERS", "null");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(KVZ_GAME, {});
    process.waitForStarted(10000);
  }
  ~Game() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
  void kill_hard() {
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(5000);
  }
};

QByteArray first_line(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
}

// Waits until the game holds the folder's lock and answers on its socket.
bool holds(const QString& folder, const Game& game, int timeout_ms = 30000) {
  QDeadlineTimer deadline(timeout_ms);
  while (!deadline.hasExpired() && game.process.state() == QProcess::Running) {
    if (first_line(SingleInstance::lock_path(folder)) == QByteArray::number(game.process.processId())) {
      QLocalSocket probe;
      probe.connectToServer(SingleInstance::server_name(folder));
      if (probe.waitForConnected(200)) return true;
    }
    QTest::qWait(50);
  }
  return false;
}

// Every file of the folder with its bytes, but the error log.
QMap<QString, QByteArray> contents(const QString& folder) {
  QMap<QString, QByteArray> out;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
    if (f.fileName() == "erreurs.log" || f.fileName() == SingleInstance::LOCK_NAME) continue;
    QFile file(f.absoluteFilePath());
    out.insert(f.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
  }
  return out;
}
}  // namespace

class TestSingleInstance : public QObject {
  Q_OBJECT
 private slots:
  void second_start_shows_the_first_and_leaves_the_save_alone() {
    TestEnv env;
    const QString xdg = env.path("xdg");
    const QString folder = xdg + "/Dazidez/dazidez-kvz";
    env.write("xdg/Dazidez/dazidez-kvz/dazidez_kvz.json",
              R"({"version": 1, "xp": 321, "reglages": {"vu_aide": true}})");
    Game first(xdg);
    QVERIFY2(holds(folder, first), first.process.readAll().constData());
    const QMap<QString, QByteArray> before = contents(folder);
    QVERIFY(before.value("dazidez_kvz.json").contains("\"xp\": 321"));

    for (int again = 0; again < 2; ++again) {
      Game second(xdg);
      QVERIFY(second.process.waitForFinished(20000));
      QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
      QCOMPARE(second.process.exitCode(), 0);  // the first answered: no dialog
    }
    QCOMPARE(first.process.state(), QProcess::Running);
    QCOMPARE(contents(folder), before);

    // Killed, the first leaves its lock behind; the next start takes it over.
    first.kill_hard();
    QVERIFY(QFile::exists(SingleInstance::lock_path(folder)));
    Game next(xdg);
    QVERIFY2(holds(folder, next), next.process.readAll().constData());
    Game late(xdg);
    QVERIFY(late.process.waitForFinished(20000));
    QCOMPARE(late.process.exitCode(), 0);
    QCOMPARE(next.process.state(), QProcess::Running);
  }

  void first_claim_listens_for_later_starts() {
    TestEnv env;
    SingleInstance instance(env.dir());
    QCOMPARE(instance.claim(), SingleInstance::Claim::First);
    QCOMPARE(first_line(SingleInstance::lock_path(env.dir())), QByteArray::number(QCoreApplication::applicationPid()));
    QSignalSpy raised(&instance, &SingleInstance::raise_requested);
    QLocalSocket later;
    later.connectToServer(SingleInstance::server_name(env.dir()));
    QVERIFY(later.waitForConnected(2000));
    later.write("montre\n");
    QTRY_VERIFY(later.canReadLine());
    QCOMPARE(later.readLine(), QByteArray("ok\n"));
    QCOMPARE(raised.count(), 1);
  }

  // A lock that no running game of this computer holds never keeps the game
  // from starting: it is taken over at once, and the log says so.
  void a_lock_no_running_game_holds_is_taken_over_data() {
    QTest::addColumn<QByteArray>("lock");
    QTest::newRow("autre ordinateur") << QByteArray("4242\ndazidez-kvz\nposte-salle-b\n");
    QTest::newRow("vide (coupure de courant)") << QByteArray();
    QTest::newRow("illisible") << QByteArray("\x00\xff\x13 n'importe quoi\n", 19);
  }
  void a_lock_no_running_game_holds_is_taken_over() {
    QFETCH(QByteArray, lock);
    TestEnv env;
    env.write(SingleInstance::LOCK_NAME, lock);
    SingleInstance instance(env.dir());
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(instance.claim(5000), SingleInstance::Claim::First);
    QVERIFY2(waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(first_line(SingleInstance::lock_path(env.dir())), QByteArray::number(QCoreApplication::applicationPid()));
    QVERIFY(env.logged("Verrou repris : "));
    // It now answers a later start like any first game.
    QSignalSpy raised(&instance, &SingleInstance::raise_requested);
    QLocalSocket later;
    later.connectToServer(SingleInstance::server_name(env.dir()));
    QVERIFY(later.waitForConnected(2000));
    later.write("montre\n");
    QTRY_VERIFY(later.canReadLine());
    QCOMPARE(raised.count(), 1);
  }

  // The real program on a folder whose lock another computer left: it starts.
  void the_game_starts_over_another_computers_lock() {
    TestEnv env;
    const QString xdg = env.path("xdg");
    const QString folder = xdg + "/Dazidez/dazidez-kvz";
    env.write("xdg/Dazidez/dazidez-kvz/dazidez_kvz.json", R"({"version": 1, "reglages": {"vu_aide": true}})");
    env.write(QString("xdg/Dazidez/dazidez-kvz/") + SingleInstance::LOCK_NAME, "4242\ndazidez-kvz\nposte-salle-b\n");
    Game game(xdg);
    QVERIFY2(holds(folder, game, 15000), game.process.readAll().constData());
  }

  void claim_on_a_held_or_impossible_folder() {
    TestEnv env;
    // Held by a game that never answers (here, a lock of this very process).
    QLockFile held(SingleInstance::lock_path(env.dir()));
    QVERIFY(held.tryLock(0));
    SingleInstance second(env.dir());
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(second.claim(300), SingleInstance::Claim::Busy);
    QVERIFY(waited.elapsed() >= 250);
    QCOMPARE(QDir(env.dir()).entryList({"dazidez*"}, QDir::Files | QDir::Hidden),
             QStringList{SingleInstance::LOCK_NAME});
    // No lock file can be made at all: the game plays on, and says so in the log.
    const QString not_a_folder = env.write("fichier", "x") + "/dessous";
    SingleInstance nowhere(not_a_folder);
    QCOMPARE(nowhere.claim(100), SingleInstance::Claim::Unguarded);
    QVERIFY(env.logged("Verrou impossible dans "));
  }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
