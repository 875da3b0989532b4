// Writing the save document: the synced temporary file, the backup rotation,
// the replacing rename, and every way the write can fail without losing a byte.
#include <QtTest>
#include <cerrno>

#include "core/json.h"
#include "progress/save.h"
#include "test_env.h"

namespace {
QByteArray json_of(const QJsonObject& o) { return QJsonDocument(o).toJson(); }
qint64 xp_in(const QByteArray& bytes) { return Save::_count(QJsonDocument::fromJson(bytes).object().value("xp")); }

// Ways to make the next write fail honestly (tests run as root, so file
// permissions stop nothing).
enum class Fault { TmpIsFolder, ParentIsFile, DiskFull };

// Makes a file immutable (ext4 and the like): even root can then neither
// rename over it nor link it. Undone when the guard goes.
struct Immutable {
  QString path;
  bool ok;
  explicit Immutable(const QString& p) : path(p), ok(QProcess::execute("chattr", {"+i", p}) == 0) {}
  ~Immutable() { release(); }
  void release() {
    if (ok) QProcess::execute("chattr", {"-i", path});
    ok = false;
  }
};
}  // namespace

class TestSaveWrite : public QObject {
  Q_OBJECT
 private slots:
  void writes_tab_indented_sorted_json() {
    TestEnv env;
    Save::load_data();
    Save::set_whole("xp", 42);
    Save::set_entry("q", "zeta", {{"b", 2}, {"ok", 1}});
    Save::set_entry("q", "alpha", {{"b", 1}});
    Save::mark_dirty();
    QVERIFY(Save::save());
    QVERIFY(!Save::dirty());
    const QByteArray bytes = env.read("dazidez_kvz.json");
    QVERIFY(bytes.startsWith("{\n\t\"badges\": [\n"));
    QVERIFY(!bytes.contains("    "));
    QVERIFY(bytes.indexOf("\"alpha\"") < bytes.indexOf("\"zeta\""));
    QVERIFY(bytes.contains("\n\t\t\"alpha\": {\n\t\t\t\"b\": 1\n"));
    QCOMPARE(QJsonDocument::fromJson(bytes).object(), Save::data());
    QVERIFY(!QFile::exists(Save::temp_path()));
    QVERIFY(QDir(env.dir()).entryList({"*.tmp"}, QDir::AllEntries | QDir::Hidden).isEmpty());
  }

  void two_saves_both_land_and_backup_holds_the_first() {
    TestEnv env;
    Save::load_data();
    Save::set_whole("xp", 1);
    QVERIFY(Save::save());
    QVERIFY(!QFile::exists(env.path("dazidez_kvz.json.bak")));  // nothing to keep yet
    Save::set_whole("xp", 2);
    QVERIFY(Save::save());
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(2));
    QCOMPARE(xp_in(env.read("dazidez_kvz.json.bak")), qint64(1));
    Save::set_whole("xp", 3);
    QVERIFY(Save::save());
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(3));
    QCOMPARE(xp_in(env.read("dazidez_kvz.json.bak")), qint64(2));
    QVERIFY(env.log().isEmpty());
  }

  void first_save_after_a_restore_keeps_the_good_backup() {
    TestEnv env;
    env.write("dazidez_kvz.json", "{\"xp\": 9, tronqué");
    const QByteArray backup = json_of({{"version", 1}, {"xp", 5}});
    env.write("dazidez_kvz.json.bak", backup);
    Save::load_data();
    QCOMPARE(Save::whole("xp"), qint64(5));
    Save::set_whole("xp", 6);
    QVERIFY(Save::save());
    QCOMPARE(env.read("dazidez_kvz.json.bak"), backup);  // the damaged file was not copied over it
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(6));
    Save::set_whole("xp", 7);
    QVERIFY(Save::save());
    QCOMPARE(xp_in(env.read("dazidez_kvz.json.bak")), qint64(6));
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(7));
  }

  void empty_document_is_not_written() {
    TestEnv env;
    Save::data() = QJsonObject();
    QVERIFY(!Save::save());
    QVERIFY(!QFile::exists(env.save_path()));
  }

  void creates_the_user_data_folder() {
    TestEnv env;
    Save::set_path(env.path("a/b/dazidez_kvz.json"));
    Save::load_data();
    QVERIFY(Save::save());
    QVERIFY(QFile::exists(env.path("a/b/dazidez_kvz.json")));
  }

  void failed_write_keeps_everything_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow(".tmp occupé par un dossier") << int(Fault::TmpIsFolder);
    QTest::newRow("dossier parent est un fichier") << int(Fault::ParentIsFile);
    QTest::newRow("disque plein (/dev/full)") << int(Fault::DiskFull);
  }
  void failed_write_keeps_everything() {
    QFETCH(int, fault);
    if (Fault(fault) == Fault::DiskFull && !QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
    TestEnv env;
    QString save_path = env.save_path();
    if (Fault(fault) == Fault::ParentIsFile) save_path = env.write("bloque", "un fichier") + "/dazidez_kvz.json";
    Save::set_path(save_path);
    Save::load_data();
    Save::set_whole("xp", 10);
    if (Fault(fault) != Fault::ParentIsFile) QVERIFY(Save::save());
    const QByteArray before = env.read("dazidez_kvz.json");
    const QString tmp = Save::temp_path();
    if (Fault(fault) == Fault::TmpIsFolder) QVERIFY(QDir().mkpath(tmp + "/dedans"));
    if (Fault(fault) == Fault::DiskFull) QVERIFY(QFile::link("/dev/full", tmp));

    Save::set_whole("xp", 11);
    Save::mark_dirty();
    QVERIFY(!Save::save());
    QVERIFY(env.logged("Sauvegarde impossible : "));
    QVERIFY(Save::dirty());
    QCOMPARE(env.read("dazidez_kvz.json"), before);
    QCOMPARE(Save::whole("xp"), qint64(11));
    if (Fault(fault) != Fault::ParentIsFile) QCOMPARE(xp_in(before), qint64(10));
    if (Fault(fault) == Fault::DiskFull) {
      QVERIFY(!QFileInfo(tmp).isSymLink());  // the partial file is removed
      QCOMPARE(Save::failure(), QStringLiteral("le disque est plein"));
      QVERIFY(!env.logged("Unknown error"));
    }
    QVERIFY(!Save::failure().isEmpty());

    // The obstacle goes away: the next save (the autosave) writes everything.
    if (Fault(fault) == Fault::TmpIsFolder) QVERIFY(QDir(tmp).removeRecursively());
    if (Fault(fault) == Fault::ParentIsFile) {
      QFile::remove(env.path("bloque"));
      QVERIFY(QDir().mkpath(env.path("bloque")));
    }
    QVERIFY(Save::save());
    QVERIFY(!Save::dirty());
    QVERIFY(Save::failure().isEmpty());
    QFile file(save_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(xp_in(file.readAll()), qint64(11));
  }

  void failed_replace_is_logged_and_retried() {
    TestEnv env;
    Save::load_data();
    QVERIFY(QDir().mkpath(env.path("dazidez_kvz.json/occupe")));  // a folder where the file should be
    Save::set_whole("xp", 3);
    Save::mark_dirty();
    QVERIFY(!Save::save());
    QVERIFY(env.logged("Sauvegarde : remplacement impossible ("));
    QVERIFY(Save::dirty());
    QVERIFY(!QFile::exists(Save::temp_path()));
    QVERIFY(QDir(env.path("dazidez_kvz.json")).removeRecursively());
    QVERIFY(Save::save());
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(3));
  }

  // The save file cannot be replaced (and not linked, so the backup falls back
  // to a copy). After a restore from the backup, a failed save must not let the
  // damaged file become the backup at the following save.
  void failed_replace_after_a_restore_keeps_the_good_backup() {
    TestEnv env;
    const QByteArray damaged = "{\"xp\": 9, tronqué";
    const QByteArray backup = json_of({{"version", 1}, {"xp", 5}});
    env.write("dazidez_kvz.json", damaged);
    env.write("dazidez_kvz.json.bak", backup);
    Save::load_data();
    QCOMPARE(Save::whole("xp"), qint64(5));
    Immutable lock(env.save_path());
    if (!lock.ok) QSKIP("chattr +i is not available here");
    Save::set_whole("xp", 6);
    Save::mark_dirty();
    QVERIFY(!Save::save());
    QVERIFY(env.logged("Sauvegarde : remplacement impossible ("));
    QVERIFY(Save::dirty());
    QVERIFY(!Save::save());
    QCOMPARE(env.read("dazidez_kvz.json.bak"), backup);  // still the good one
    lock.release();
    QVERIFY(Save::save());
    QCOMPARE(env.read("dazidez_kvz.json.bak"), backup);
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(6));
  }

  void backup_is_copied_where_it_cannot_be_linked() {
    TestEnv env;
    Save::load_data();
    Save::set_whole("xp", 1);
    QVERIFY(Save::save());
    const QByteArray first = env.read("dazidez_kvz.json");
    Immutable lock(env.save_path());
    if (!lock.ok) QSKIP("chattr +i is not available here");
    Save::set_whole("xp", 2);
    QVERIFY(!Save::save());  // the replace fails, but the backup copy was made
    QCOMPARE(env.read("dazidez_kvz.json.bak"), first);
    QVERIFY(QDir(env.dir()).entryList({"*.tmp"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    QVERIFY(!QFile::exists(Save::temp_path()));
    lock.release();
    QVERIFY(Save::save());
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(2));
  }

  void failed_backup_is_logged_but_does_not_block() {
    TestEnv env;
    Save::load_data();
    Save::set_whole("xp", 1);
    QVERIFY(Save::save());
    QVERIFY(QDir().mkpath(env.path("dazidez_kvz.json.bak/occupe")));
    Save::set_whole("xp", 2);
    QVERIFY(Save::save());
    QVERIFY(env.logged("Sauvegarde : copie de secours impossible ("));
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(2));
    QVERIFY(QDir(env.dir()).entryList({"*.tmp"}, QDir::AllEntries | QDir::Hidden).isEmpty());
  }

  void set_setting_marks_dirty_and_saves() {
    TestEnv env;
    Save::load_data();
    Save::set_setting("police", "opendyslexic");
    QVERIFY(!Save::dirty());
    QCOMPARE(
        QJsonDocument::fromJson(env.read("dazidez_kvz.json")).object().value("reglages").toObject().value("police"),
        QJsonValue("opendyslexic"));
    // A failed save leaves the change marked, so the autosave writes it later.
    QVERIFY(QDir().mkpath(Save::temp_path()));
    Save::set_setting("vu_aide", true);
    QVERIFY(Save::dirty());
    QCOMPARE(Save::setting("vu_aide").toBool(), true);
    QVERIFY(QDir().rmdir(Save::temp_path()));
    QVERIFY(Save::save());
    Save::load_data();
    QCOMPARE(Save::setting("vu_aide").toBool(), true);
  }

  // What the student reads after "Ta progression ne peut pas être enregistrée : ".
  void failure_reasons_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disque plein") << ENOSPC << "le disque est plein";
    QTest::newRow("quota") << EDQUOT << "le disque est plein";
    QTest::newRow("lecture seule") << EROFS << "le dossier « /x/y » n'est pas modifiable";
    QTest::newRow("droits") << EACCES << "le dossier « /x/y » n'est pas modifiable";
    QTest::newRow("interdit") << EPERM << "le dossier « /x/y » n'est pas modifiable";
  }
  void failure_reasons() {
    QFETCH(int, code);
    QFETCH(QString, reason);
    QCOMPARE(Save::_failure_reason(code, "/x/y"), reason);
  }

  // Every change while saves fail is a chance to write again; the hook of
  // failures hears the failure come and go, once each.
  void while_saves_fail_every_change_is_heard() {
    TestEnv env;
    Save::load_data();
    int dirty = 0, failures = 0;
    Save::on_dirty([&dirty] { ++dirty; });
    Save::on_failure([&failures] { ++failures; });
    QVERIFY(QDir().mkpath(Save::temp_path()));
    Save::mark_dirty();
    QVERIFY(!Save::save());
    QVERIFY(!Save::save());
    QCOMPARE(failures, 1);
    Save::mark_dirty();
    Save::mark_dirty();
    QCOMPARE(dirty, 3);
    QVERIFY(QDir().rmdir(Save::temp_path()));
    QVERIFY(Save::save());
    QCOMPARE(failures, 2);
    QVERIFY(Save::failure().isEmpty());
    Save::mark_dirty();
    Save::mark_dirty();
    QCOMPARE(dirty, 4);
    Save::on_dirty({});
    Save::on_failure({});
  }

  // A save hands the old backup to a worker to remove; the folder's owner
  // (here the test's teardown) waits for it, else the worker and the folder's
  // removal race over the same file and the folder is left behind.
  void teardown_removes_the_folder_after_saves() {
    static QString complaint;
    complaint.clear();
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
      if (m.contains("QTemporaryDir")) complaint = m;
    });
    for (int round = 0; round < 40; ++round) {
      auto env = std::make_unique<TestEnv>();
      const QString dir = env->dir();
      Save::load_data();
      for (int i = 0; i < 4; ++i) {
        Save::set_whole("xp", i);
        Save::mark_dirty();
        QVERIFY(Save::save());
      }
      env.reset();
      if (QFileInfo::exists(dir) || !complaint.isEmpty()) {
        qInstallMessageHandler(previous);
        QFAIL(qPrintable(QString("round %1: %2 left behind %3").arg(round).arg(dir, complaint)));
      }
    }
    qInstallMessageHandler(previous);
  }

  // The app arms its autosave on this hook: it must hear every turn from a
  // clean document to a dirty one, whichever way it came, and only those.
  void the_dirty_hook_hears_each_turn_from_clean_to_dirty() {
    TestEnv env;
    Save::load_data();
    int heard = 0;
    Save::on_dirty([&heard] { ++heard; });
    Save::mark_dirty();
    Save::mark_dirty();
    QCOMPARE(heard, 1);  // already dirty: nothing new to arm
    QVERIFY(Save::save());
    Save::set_setting("police", "lexend");  // dirty, then saved at once
    QCOMPARE(heard, 2);
    QVERIFY(QDir().mkpath(Save::temp_path()));
    Save::set_setting("vu_aide", true);  // its save fails: the autosave must be armed
    QCOMPARE(heard, 3);
    QVERIFY(Save::dirty());
    QVERIFY(QDir().rmdir(Save::temp_path()));
    QVERIFY(Save::save());
    QVERIFY(Save::reset_progress());
    QCOMPARE(heard, 4);
    Save::on_dirty({});
    Save::mark_dirty();
    QCOMPARE(heard, 4);
  }

  void reset_keeps_settings_and_reports_the_save() {
    TestEnv env;
    env.write("dazidez_kvz.json", json_of({{"version", 1},
                                           {"xp", 900},
                                           {"badges", QJsonArray{"combo5"}},
                                           {"reglages", QJsonObject{{"police", "atkinson"},
                                                                    {"taille", 2},
                                                                    {"sons", false},
                                                                    {"sur_mesure", QJsonObject{{"n", 12}}}}}}));
    Save::load_data();
    QVERIFY(Save::reset_progress());
    QVERIFY(!Save::dirty());
    QCOMPARE(Save::whole("xp"), qint64(0));
    QCOMPARE(Save::list("badges"), QJsonArray());
    const QJsonObject r = QJsonDocument::fromJson(env.read("dazidez_kvz.json")).object().value("reglages").toObject();
    QCOMPARE(r.value("police").toString(), QString("atkinson"));
    QCOMPARE(r.value("taille").toInt(), 2);
    QCOMPARE(r.value("sons").toBool(), false);
    QCOMPARE(r.value("musique").toBool(), true);
    QCOMPARE(r.value("sur_mesure").toObject().value("n").toInt(), 12);

    Save::set_whole("xp", 50);
    QVERIFY(Save::save());
    QVERIFY(QDir().mkpath(Save::temp_path()));
    QVERIFY(!Save::reset_progress());
    QVERIFY(Save::dirty());  // the autosave retries the reset
    QCOMPARE(xp_in(env.read("dazidez_kvz.json")), qint64(50));
  }

  void saved_document_loads_back_identical() {
    TestEnv env;
    Save::load_data();
    Save::set_entry("chap", "nombre",
                    {{"etoiles", QJsonArray{true, false, true}}, {"meilleur", QJsonArray{80, 0, 100}}});
    Save::set_entry("c", "carte1", {{"b", 3}, {"d", 20001}, {"n", 4}});
    Save::set_list("marques", QJsonArray{"nombre|Comptage"});
    Save::set_counter("stats", "justes", qint64(1) << 40);
    QVERIFY(Save::save());
    const QJsonObject written = Save::data();
    Save::load_data();
    QCOMPARE(Save::data(), written);
    QCOMPARE(Save::counter("stats", "justes"), qint64(1) << 40);
  }

  // A file written by Qt's indented writer (tabs for spaces) loads and saves
  // back to the very same bytes: the direct writer changes nothing on disk.
  void resaving_an_existing_file_keeps_every_byte() {
    TestEnv env;
    QJsonObject doc = Save::default_data();
    QJsonObject q, c;
    for (int i = 0; i < 40; ++i) {
      q.insert(QStringLiteral("nombre_q%1").arg(i),
               QJsonObject{{"ok", i % 7}, {"ko", i % 3}, {"b", i % 6}, {"d", 20400 + i}, {"j", 20390 + i}});
      c.insert(QString::fromUtf8("carte_é%1").arg(i), QJsonObject{{"b", i % 6}, {"d", 20400.5 + i}, {"n", i}});
    }
    doc.insert("q", q);
    doc.insert("c", c);
    doc.insert("chap", QJsonObject{{"nombre", QJsonObject{{"etoiles", QJsonArray{true, false, true}},
                                                          {"meilleur", QJsonArray{80, 0, 100}},
                                                          {"fiche", true},
                                                          {"ateliers", QJsonObject{{"0", 3}}}}}});
    doc.insert("marques", QJsonArray{QString::fromUtf8("nombre|« Comptage » \"cité\"\t")});
    doc.insert("examens", QJsonArray{QJsonObject{{"note", 13.5}, {"jour", 20400}}});
    doc.insert("xp", QJsonValue(qint64(1) << 60));
    QJsonObject settings = Save::default_settings();
    settings.insert("volume", 0.35);
    doc.insert("reglages", settings);
    const QByteArray original = Json::tabbed_by_qt(doc);
    env.write("dazidez_kvz.json", original);
    Save::load_data();
    Save::mark_dirty();
    QVERIFY(Save::save());
    QCOMPARE(env.read("dazidez_kvz.json"), original);
  }
};

QTEST_GUILESS_MAIN(TestSaveWrite)
#include "test_save_write.moc"
