// What keeps a student's progress from ever being replaced: a save that is
// there but cannot be read makes the run read-only; a damaged one with no
// usable backup is moved aside under a name of its own before anything is
// written; each writer has its own temporary file; shown records stay in range.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "manual_clock.h"
#include "progress/save.h"
#include "test_env.h"

namespace {
QByteArray json_of(const QJsonObject& o) { return QJsonDocument(o).toJson(); }

// Root reads every file whatever its mode, so a run as root takes the rights
// of an ordinary user (the temporary folder handed over to it) while the guard
// lives. Undone when the guard goes.
struct OrdinaryUser {
  static constexpr uid_t NOBODY = 65534;
  bool switched = false;
  explicit OrdinaryUser(const TestEnv& env) {
    if (::geteuid() != 0) return;
    if (::chown(QFile::encodeName(env.dir()).constData(), NOBODY, NOBODY) != 0) return;
    switched = ::setegid(NOBODY) == 0 && ::seteuid(NOBODY) == 0;
  }
  ~OrdinaryUser() {
    if (!switched) return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0) qFatal("cannot take the test's rights back");
  }
};

// Every way the store writes, as a whole session does, then a close.
void play_a_session() {
  Save::set_whole("xp", 300);
  Save::mark_dirty();
  QVERIFY(!Save::save());
  Save::set_setting("sons", false);
  QVERIFY(!Save::reset_progress());
  QVERIFY(!Save::save(Save::Sync::Folder));
}

QStringList files_in(const TestEnv& env) {
  QStringList names = QDir(env.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  names.removeAll("erreurs.log");
  names.removeAll("content");
  return names;
}
}  // namespace

class TestSaveGuard : public QObject {
  Q_OBJECT
 private slots:
  // Something stands where the save is, and it cannot be read.
  void unreadable_save_is_never_written_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("reason");
    QTest::newRow("dossier à sa place") << "folder"
                                        << "dazidez_kvz.json"
                                        << "c'est un dossier, pas un fichier";
    QTest::newRow("droits retirés") << "mode"
                                    << "dazidez_kvz.json"
                                    << "accès refusé";
    QTest::newRow("lien vers un fichier absent") << "dangling"
                                                 << "dazidez_kvz.json"
                                                 << "le lien mène à un fichier absent";
    QTest::newRow("copie de secours illisible") << "backup"
                                                << "dazidez_kvz.json.bak"
                                                << "accès refusé";
  }
  void unreadable_save_is_never_written() {
    QFETCH(QString, how);
    QFETCH(QString, which);
    QFETCH(QString, reason);
    TestEnv env;
    const QByteArray progress = json_of({{"version", 1}, {"xp", 4200}});
    if (how == "folder") {
      QVERIFY(QDir().mkpath(env.path("dazidez_kvz.json")));
      env.write("dazidez_kvz.json/dedans.txt", progress);
    } else if (how == "mode") {
      QVERIFY(QFile::setPermissions(env.write("dazidez_kvz.json", progress), {}));
    } else if (how == "dangling") {
      QVERIFY(QFile::link(env.path("ailleurs/dazidez_kvz.json"), env.save_path()));
    } else {
      env.write("dazidez_kvz.json", "{\"xp\": 42, tronq");  // damaged, and its backup cannot be read
      QVERIFY(QFile::setPermissions(env.write("dazidez_kvz.json.bak", progress), {}));
    }
    const QStringList before = files_in(env);
    {
      OrdinaryUser user(env);
      if ((how == "mode" || how == "backup") && ::geteuid() == 0) QSKIP("no ordinary user to drop to here");
      Save::load_data();
      QVERIFY(Save::readonly());
      QCOMPARE(Save::data(), Save::default_data());
      QVERIFY2(Save::message().contains(env.path(which) + " »"), qPrintable(Save::message()));
      QVERIFY2(Save::message().contains("(" + reason + ")"), qPrintable(Save::message()));
      QVERIFY(Save::message().endsWith("ta partie ici ne sera pas enregistrée."));
      QVERIFY(env.logged("Sauvegarde illisible : "));
      play_a_session();
    }
    QCOMPARE(files_in(env), before);
    QFile::setPermissions(env.path(which), QFile::ReadOwner | QFile::WriteOwner);
    if (how == "folder") QCOMPARE(env.read("dazidez_kvz.json/dedans.txt"), progress);
    if (how == "mode") QCOMPARE(env.read("dazidez_kvz.json"), progress);
    if (how == "backup") QCOMPARE(env.read("dazidez_kvz.json.bak"), progress);
    if (how == "backup") QCOMPARE(env.read("dazidez_kvz.json"), QByteArray("{\"xp\": 42, tronq"));
  }

  void damaged_save_survives_the_saves_that_follow() {
    ManualClock clock;  // 2026-03-02, 11:00:00 local time
    TestEnv env;
    const QByteArray damaged = "{\"version\": 1, \"xp\": 870, \"chap\": {\"a\": {\"eto";
    env.write("dazidez_kvz.json", damaged);
    Save::load_data();
    QVERIFY(!Save::readonly());
    const QString kept = env.path("dazidez_kvz.illisible-20260302-110000.json");
    QCOMPARE(Save::kept_aside(), kept);
    QCOMPARE(Save::message(), "Ta sauvegarde était abîmée et n'a pas pu être lue : elle est mise de côté dans « " +
                                  QDir::toNativeSeparators(kept) + " ». Une nouvelle partie commence.");
    QVERIFY(env.logged("Sauvegarde illisible mise de côté : " + kept));
    for (int xp : {10, 20}) {
      Save::set_whole("xp", xp);
      QVERIFY(Save::save());
    }
    QCOMPARE(env.read("dazidez_kvz.illisible-20260302-110000.json"), damaged);
    QCOMPARE(Save::_count(QJsonDocument::fromJson(env.read("dazidez_kvz.json.bak")).object().value("xp")), qint64(10));
    // A good load afterwards has nothing to say.
    Save::load_data();
    QCOMPARE(Save::message(), QString());
    QCOMPARE(Save::kept_aside(), QString());
  }

  // Damaged starts within one second never replace each other, and only the
  // last few kept files stay.
  void kept_files_are_never_replaced_and_only_the_last_few_stay() {
    ManualClock clock;
    TestEnv env;
    QStringList kept;
    for (int run = 0; run < Save::KEPT_ASIDE + 2; ++run) {
      if (run == 3) clock.advance_secs(1);
      env.write("dazidez_kvz.json", "pas du JSON n°" + QByteArray::number(run));
      Save::load_data();
      kept << Save::kept_aside();
    }
    QCOMPARE(kept.mid(0, 4), (QStringList{env.path("dazidez_kvz.illisible-20260302-110000.json"),
                                          env.path("dazidez_kvz.illisible-20260302-110000-2.json"),
                                          env.path("dazidez_kvz.illisible-20260302-110000-3.json"),
                                          env.path("dazidez_kvz.illisible-20260302-110001.json")}));
    QVERIFY(!QFile::exists(kept[0]));
    QVERIFY(!QFile::exists(kept[1]));
    for (int run = 2; run < kept.size(); ++run)
      QCOMPARE(env.read(QFileInfo(kept[run]).fileName()), "pas du JSON n°" + QByteArray::number(run));
  }

  // A damaged backup with no save beside it is kept as well; so are both files
  // when both are damaged. A file that cannot be moved makes the run read-only.
  void every_damaged_file_is_kept() {
    ManualClock clock;
    TestEnv env;
    env.write("dazidez_kvz.json", "{\"a\": ");
    env.write("dazidez_kvz.json.bak", "[1, 2");
    Save::load_data();
    QCOMPARE(env.read("dazidez_kvz.illisible-20260302-110000.json"), QByteArray("{\"a\": "));
    QCOMPARE(env.read("dazidez_kvz.illisible-20260302-110000-2.json"), QByteArray("[1, 2"));
    QVERIFY(Save::message().contains("illisible-20260302-110000.json »"));
    QVERIFY(!QFile::exists(env.save_path()) && !QFile::exists(env.path("dazidez_kvz.json.bak")));
    // More starts like it within the same second: each start's two files stay,
    // whatever the oldest ones removed to keep only the last few.
    for (int start = 1; start <= 4; ++start) {
      const QByteArray main = "{main " + QByteArray::number(start), backup = "{copie " + QByteArray::number(start);
      env.write("dazidez_kvz.json", main);
      env.write("dazidez_kvz.json.bak", backup);
      Save::load_data();
      const auto name = [](int n) { return QStringLiteral("dazidez_kvz.illisible-20260302-110000-%1.json").arg(n); };
      QCOMPARE(Save::kept_aside(), env.path(name(2 * start + 1)));
      QCOMPARE(env.read(name(2 * start + 1)), main);
      QCOMPARE(env.read(name(2 * start + 2)), backup);
      QCOMPARE(QDir(env.dir()).entryList({"*.illisible-*"}).size(), std::min(2 * start + 2, Save::KEPT_ASIDE));
    }
  }

  void damaged_file_that_cannot_be_moved_makes_the_run_read_only() {
    TestEnv env;
    const QString damaged = env.write("dazidez_kvz.json", "{\"xp\": 5, tron");
    if (QProcess::execute("chattr", {"+i", damaged}) != 0) QSKIP("chattr +i is not available here");
    Save::load_data();
    const bool readonly = Save::readonly();
    const QString message = Save::message();
    play_a_session();
    QProcess::execute("chattr", {"-i", damaged});
    QVERIFY(readonly);
    QVERIFY2(message.contains("(elle n'a pas pu être mise de côté)"), qPrintable(message));
    QCOMPARE(env.read("dazidez_kvz.json"), QByteArray("{\"xp\": 5, tron"));
  }

  // The temporary file is this writer's own: another writer's file under the
  // old shared name, or under its own name, is never written into.
  void each_writer_has_its_own_temporary_file() {
    TestEnv env;
    QVERIFY(Save::temp_path().startsWith(env.save_path() + "."));
    QVERIFY(Save::temp_path().contains(QString::number(QCoreApplication::applicationPid())));
    const QString other = env.write("dazidez_kvz.json.999999.tmp", "l'autre écrit ici");
    const QString shared = env.write("dazidez_kvz.json.tmp", "l'ancien nom partagé");
    Save::load_data();
    Save::set_whole("xp", 3);
    QVERIFY(Save::save());
    Save::set_whole("xp", 4);
    QVERIFY(Save::save());  // the second also rotates the backup through a temporary file
    QCOMPARE(env.read("dazidez_kvz.json.999999.tmp"), QByteArray("l'autre écrit ici"));
    QCOMPARE(env.read("dazidez_kvz.json.tmp"), QByteArray("l'ancien nom partagé"));
    QVERIFY(!QFile::exists(Save::temp_path()));
    // Left-overs of a writer killed long ago are cleared at the next start.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& path : {other, shared}) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    env.write("dazidez_kvz.json.424242.tmp", "en cours d'écriture");
    Save::load_data();
    QVERIFY(!QFile::exists(other) && !QFile::exists(shared));
    QVERIFY(QFile::exists(env.path("dazidez_kvz.json.424242.tmp")));
  }

  // The backup it replaces is removed off the saving thread, and goes.
  void replaced_backup_does_not_linger() {
    TestEnv env;
    Save::load_data();
    for (int xp = 1; xp <= 4; ++xp) {
      Save::set_whole("xp", xp);
      QVERIFY(Save::save());
    }
    QCOMPARE(Save::_count(QJsonDocument::fromJson(env.read("dazidez_kvz.json.bak")).object().value("xp")), qint64(3));
    QTRY_COMPARE(files_in(env), (QStringList{"dazidez_kvz.json", "dazidez_kvz.json.bak"}));
  }

  void folder_sync_keeps_the_save_whole() {
    TestEnv env;
    Save::load_data();
    Save::set_whole("xp", 77);
    QVERIFY(Save::save(Save::Sync::Folder));
    QVERIFY(env.log().isEmpty());
    Save::load_data();
    QCOMPARE(Save::whole("xp"), qint64(77));
  }

  // Records edited by hand show within their range.
  void records_are_clamped_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("marathon négatif") << "marathon" << QJsonValue(-3) << qint64(0);
    QTest::newRow("marathon 31") << "marathon" << QJsonValue(31) << qint64(31);
    QTest::newRow("examen négatif") << "examen" << QJsonValue(-3) << qint64(0);
    QTest::newRow("examen 20") << "examen" << QJsonValue(20) << qint64(20);
    QTest::newRow("examen 57") << "examen" << QJsonValue(57) << qint64(20);
    QTest::newRow("examen 19.9") << "examen" << QJsonValue(19.9) << qint64(19);
    QTest::newRow("ages 1e300") << "ages" << QJsonValue(1e300) << (qint64(1) << 53);
    QTest::newRow("combo négatif") << "combo" << QJsonValue(-1) << qint64(0);
    QTest::newRow("absent") << "inconnu" << QJsonValue(QJsonValue::Undefined) << qint64(0);
  }
  void records_are_clamped() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, stored);
    QFETCH(qint64, shown);
    TestEnv env;
    QJsonObject best{{"marathon", 0}};
    if (!stored.isUndefined()) best.insert(key, stored);
    env.write("dazidez_kvz.json", json_of({{"version", 1}, {"best", best}}));
    Save::load_data();
    QCOMPARE(Save::best(key), shown);
  }
};

QTEST_GUILESS_MAIN(TestSaveGuard)
#include "test_save_guard.moc"
