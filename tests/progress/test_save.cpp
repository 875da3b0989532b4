// Loading the save document: backup fallback, read-only mode for a newer
// version, and the repair of every damaged value.
#include <QtTest>

#include "fixtures.h"
#include "manual_clock.h"
#include "progress/save.h"
#include "test_env.h"

namespace {
QByteArray json_of(const QJsonObject& o) { return QJsonDocument(o).toJson(); }

// Compared whole with Save::message(), so a change of wording there must be made here too.
const QString RESTORED = "La sauvegarde était illisible ou absente : la copie de secours a été restaurée.";
const QString NEWER =
    "Sauvegarde d'une version plus récente du jeu : elle est conservée telle quelle, ta partie ici ne sera pas "
    "enregistrée.";

// Loads a document holding `fields` over a minimal version-1 file.
QJsonObject loaded_from(const TestEnv& env, const QJsonObject& fields) {
  // Only `fields` is written, so each caller passes the version itself. The document comes back as
  // a copy: later changes to the live one do not show in it.
  env.write("dazidez_kvz.json", json_of(fields));
  Save::load_data();
  return Save::data();
}
}  // namespace

// Most tests write a save, and perhaps a backup, into a TestEnv of their own, call load_data, then
// check the document, the message and the read-only flag. The Save state is shared by the whole
// program, so a test must load before it relies on any of it.
class TestSave : public QObject {
  Q_OBJECT
 private slots:
  void default_document_has_every_key() {
    const QJsonObject d = Save::default_data();
    const QStringList keys = {"version",    "xp",   "chap",   "q",     "c",       "badges",  "best",     "stats", "cas",
                              "passations", "defi", "profil", "jours", "examens", "marques", "reglages", "examen"};
    // QJsonObject gives its keys in sorted order, so the expected list is sorted too. The shorter
    // lists below are compared as written and must stay alphabetical.
    QStringList sorted = keys;
    sorted.sort();
    QCOMPARE(d.keys(), sorted);
    QCOMPARE(d.value("version").toInt(), 1);
    QCOMPARE(d.value("defi").toObject().value("dernier").toInt(), -1);
    QCOMPARE(d.value("best").toObject().keys(), (QStringList{"ages", "combo", "examen", "marathon"}));
    QCOMPARE(d.value("stats").toObject().keys(), (QStringList{"cartes", "eclair", "justes", "repondues", "temps"}));
    const QJsonObject r = d.value("reglages").toObject();
    QCOMPARE(r.value("volume").toDouble(), 0.6);
    QCOMPARE(r.value("police").toString(), QString("lexend"));
    // This key has no default, yet a stored one is kept on loading, as
    // nested_defaults_merge_key_by_key checks.
    QVERIFY(!r.contains("sur_mesure"));
    QCOMPARE(r.value("cartes_neuves").toInt(), 10);  // new flash cards a day
    // A new default setting must be counted here.
    QCOMPARE(r.keys().size(), 8);
  }

  void first_start_gives_a_new_document() {
    TestEnv env;
    // Set on purpose before loading: the last check then proves that load_data clears the flag,
    // not that it happened to be false.
    Save::mark_dirty();
    Save::load_data();
    QCOMPARE(Save::data(), Save::default_data());
    QCOMPARE(Save::message(), QString());
    QVERIFY(!Save::readonly());
    QVERIFY(!Save::dirty());
  }

  // Every damaged save file, with a good backup, a damaged one and none.
  void damaged_file_falls_back_to_the_backup() {
    // 40 differs from the default xp of 0, so a restored backup cannot be confused with a new
    // document.
    const QByteArray good_backup = json_of({{"version", 1}, {"xp", 40}});
    for (const Fixtures::Damaged& damaged : Fixtures::damaged_json()) {
      // 0 is no backup, 1 a good one, 2 a backup with the same damaged bytes as the save. Only 1
      // can be restored; 0 and 2 must both end in a new document.
      for (int backup = 0; backup < 3; ++backup) {
        TestEnv env;
        env.write("dazidez_kvz.json", damaged.bytes);
        if (backup == 1) env.write("dazidez_kvz.json.bak", good_backup);
        if (backup == 2) env.write("dazidez_kvz.json.bak", damaged.bytes);
        Save::load_data();
        const QString what = damaged.name + " / backup " + QString::number(backup);
        // Damage alone must not block saving; read-only mode is for newer versions.
        QVERIFY2(!Save::readonly(), qPrintable(what));
        if (backup == 1) {
          QCOMPARE(Save::message(), RESTORED);
          QCOMPARE(Save::data().value("xp").toInt(), 40);
        } else {
          QCOMPARE(Save::data(), Save::default_data());
          // Damaged bytes are moved aside before any save could replace them;
          // a blank file holds nothing worth keeping.
          if (damaged.bytes.trimmed().isEmpty()) {
            QVERIFY2(Save::message().isEmpty(), qPrintable(what));
            QCOMPARE(Save::kept_aside(), QString());
          } else {
            QVERIFY2(Save::message().startsWith("Ta sauvegarde était abîmée"), qPrintable(what));
            // The message must name the file the bytes were moved to, so that the player can find
            // it.
            QVERIFY2(Save::message().contains(Save::kept_aside()), qPrintable(what));
            QFile kept(Save::kept_aside());
            QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(what));
            // The kept copy must match byte for byte, and the save path must be free again: the
            // file is moved, not copied.
            QCOMPARE(kept.readAll(), damaged.bytes);
            QVERIFY2(!QFile::exists(env.save_path()), qPrintable(what));
          }
        }
      }
    }
  }

  // A lost save is treated like an unreadable one as soon as a backup exists. With neither file,
  // first_start_gives_a_new_document expects a new game and no message.
  void missing_file_with_backup_restores_it() {
    TestEnv env;
    env.write("dazidez_kvz.json.bak", json_of({{"version", 1}, {"xp", 7}}));
    Save::load_data();
    QCOMPARE(Save::message(), RESTORED);
    QCOMPARE(Save::whole("xp"), qint64(7));
  }

  void version_decides_merge_or_read_only_data() {
    QTest::addColumn<QJsonValue>("version");
    QTest::addColumn<bool>("readonly");
    // Undefined stands for a document without the key; the test inserts a version only when there
    // is one.
    QTest::newRow("absente") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("0") << QJsonValue(0) << false;
    QTest::newRow("1") << QJsonValue(1) << false;
    // The version is cut to a whole number before it is compared: 1.9 counts as 1 and stays
    // writable.
    QTest::newRow("1.9 (entier 1)") << QJsonValue(1.9) << false;
    QTest::newRow("-3") << QJsonValue(-3) << false;
    // A text is not read as a number, so "2" does not count as a newer version, while the number 2
    // does.
    QTest::newRow("texte \"2\"") << QJsonValue("2") << false;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("2") << QJsonValue(2) << true;
    // A number far beyond the integer range must still come out as newer; a conversion that
    // wrapped or fell to 0 would let the file be overwritten.
    QTest::newRow("1e300") << QJsonValue(1e300) << true;
  }
  void version_decides_merge_or_read_only() {
    QFETCH(QJsonValue, version);
    QFETCH(bool, readonly);
    TestEnv env;
    QJsonObject doc{{"xp", 55}};
    if (!version.isUndefined()) doc.insert("version", version);
    const QByteArray bytes = json_of(doc);
    env.write("dazidez_kvz.json", bytes);
    Save::load_data();
    QCOMPARE(Save::readonly(), readonly);
    // Holds in read-only mode too, since the document in memory is then the default one and not
    // the newer file.
    QCOMPARE(Save::data().value("version").toInt(), 1);
    if (!readonly) {
      QCOMPARE(Save::whole("xp"), qint64(55));
      QCOMPARE(Save::message(), QString());
      return;
    }
    QCOMPARE(Save::data(), Save::default_data());
    QCOMPARE(Save::message(), NEWER);
    // Nothing ever writes the newer file: not a save, a setting or a reset.
    Save::mark_dirty();
    // The dirty flag is set first, so the refusal comes from read-only mode and not from having
    // nothing to save.
    QVERIFY(!Save::save());
    Save::set_setting("sons", false);
    QVERIFY(!Save::reset_progress());
    // The setting call above is not checked for a result, so the unchanged bytes are what proves
    // that it wrote nothing. No backup or temporary file may appear either.
    QCOMPARE(env.read("dazidez_kvz.json"), bytes);
    QVERIFY(!QFile::exists(env.path("dazidez_kvz.json.bak")));
    QVERIFY(!QFile::exists(Save::temp_path()));
  }

  void newer_backup_also_makes_read_only() {
    TestEnv env;
    // Unparsable text, so loading goes on to the backup. Its version 3 must then block saving just
    // as a newer main file would; starting a new game here would in time replace it.
    env.write("dazidez_kvz.json", "{trop");
    env.write("dazidez_kvz.json.bak", json_of({{"version", 3}}));
    Save::load_data();
    QVERIFY(Save::readonly());
    QCOMPARE(Save::message(), NEWER);
    QVERIFY(!Save::save());
  }

  void load_clears_previous_state() {
    TestEnv env;
    env.write("dazidez_kvz.json", json_of({{"version", 2}}));
    Save::load_data();
    QVERIFY(Save::readonly());
    // With the newer file gone, a second load must drop both the read-only flag and the message
    // left by the first one.
    QFile::remove(env.save_path());
    Save::load_data();
    QVERIFY(!Save::readonly());
    QCOMPARE(Save::message(), QString());
  }

  // Top-level values of the wrong type keep their default; right types are taken.
  void top_level_values_repaired_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QJsonValue>("expected");
    // Nothing is converted between types: the text "12" and the value true both give the default
    // 0, not 12 or 1.
    QTest::newRow("xp texte d'un nombre") << "xp" << QJsonValue("12") << QJsonValue(0);
    QTest::newRow("xp réel 12.0") << "xp" << QJsonValue(12.0) << QJsonValue(12);
    QTest::newRow("xp null") << "xp" << QJsonValue(QJsonValue::Null) << QJsonValue(0);
    QTest::newRow("xp tableau") << "xp" << QJsonValue(QJsonArray{1}) << QJsonValue(0);
    QTest::newRow("xp booléen") << "xp" << QJsonValue(true) << QJsonValue(0);
    // A section of the wrong type is replaced by its whole default, and an array is not searched
    // for entries, as the q row shows.
    QTest::newRow("best texte") << "best" << QJsonValue("x") << QJsonValue(Save::default_data().value("best"));
    QTest::newRow("badges objet") << "badges" << QJsonValue(QJsonObject{{"a", 1}}) << QJsonValue(QJsonArray());
    QTest::newRow("reglages tableau") << "reglages" << QJsonValue(QJsonArray{}) << QJsonValue(Save::default_settings());
    QTest::newRow("q tableau") << "q" << QJsonValue(QJsonArray{QJsonObject{{"b", 1}}}) << QJsonValue(QJsonObject());
    QTest::newRow("examens gardés") << "examens" << QJsonValue(QJsonArray{QJsonArray{20000, 14}})
                                    << QJsonValue(QJsonArray{QJsonArray{20000, 14}});
    QTest::newRow("clé inconnue gardée") << "futur" << QJsonValue("x") << QJsonValue("x");
  }
  void top_level_values_repaired() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, stored);
    QFETCH(QJsonValue, expected);
    TestEnv env;
    const QJsonObject d = loaded_from(env, {{"version", 1}, {key, stored}});
    QCOMPARE(d.value(key), expected);
  }

  // One number beyond what a double holds makes the text unparsable; the rest
  // of the document is sound, so it is read with that number clamped (as the
  // field's rules then say), never kept aside for a new game.
  void out_of_range_numbers_do_not_throw_a_save_away_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("xp");
    QTest::addColumn<int>("box");
    // Whole numbers are clamped to ±2^53, the range in which a double holds every integer exactly.
    // A number too small to hold, as 1e-999, becomes 0.
    QTest::newRow("xp 1e999") << QByteArray(R"("xp": 1e999, "q": {"a": {"b": 3, "ok": 2}})") << (qint64(1) << 53) << 3;
    QTest::newRow("xp -1E+400") << QByteArray(R"("xp": -1E+400, "q": {"a": {"b": 3}})") << -(qint64(1) << 53) << 3;
    QTest::newRow("box 1e-999") << QByteArray(R"("xp": 40, "q": {"a": {"b": 1e-999}})") << qint64(40) << 0;
    // The text holds an escaped quote between two such numbers: a repair that took it for the end
    // of the string would alter the second one. The box of −1 means that it is not compared in
    // this row.
    QTest::newRow("in a string, untouched")
        << QByteArray("\"xp\": 40, \"futur\": \"1e999 \\\" 1e999\", \"q\": {\"a\": {\"b\": 2e9999}}") << qint64(40)
        << -1;
  }
  void out_of_range_numbers_do_not_throw_a_save_away() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, xp);
    QFETCH(int, box);
    TestEnv env;
    // Built as raw text because QJsonDocument cannot write such numbers. The badge comes after
    // them, so it proves that the document is read to its end.
    env.write("dazidez_kvz.json", "{\"version\": 1, " + text + ", \"badges\": [\"combo5\"]}");
    Save::load_data();
    QVERIFY(Save::kept_aside().isEmpty());
    QVERIFY(!Save::readonly());
    QCOMPARE(Save::message(), QString());
    QCOMPARE(Save::whole("xp"), xp);
    QCOMPARE(Save::list("badges"), QJsonArray{"combo5"});
    QVERIFY(Save::has_entry("q", "a"));
    if (box >= 0) QCOMPARE(Save::_count(Save::entry("q", "a").value("b")), qint64(box));
    // The player gets no message, but the repair must leave a trace in the log.
    QVERIFY(env.logged("hors limites"));
    if (text.contains("futur")) QCOMPARE(Save::data().value("futur").toString(), QString("1e999 \" 1e999"));
  }

  void nested_defaults_merge_key_by_key() {
    TestEnv env;
    // Each section mixes a wrong type, a good value and a key that is absent or unknown: "justes"
    // falls back to 0, "cartes" keeps 9, "repondues" is filled in and "nouveau" passes through.
    const QJsonObject d = loaded_from(
        env,
        {{"version", 1},
         {"stats", QJsonObject{{"justes", "5"}, {"cartes", 9}, {"nouveau", 1}}},
         {"defi", QJsonObject{{"serie", 4}, {"scores", QJsonObject{{"20000", "x"}, {"20001", 80}, {"20002", true}}}}},
         {"reglages", QJsonObject{{"volume", "fort"}, {"taille", 2}, {"sur_mesure", QJsonObject{{"n", 10}}}}}});
    const QJsonObject stats = d.value("stats").toObject();
    QCOMPARE(stats.value("justes").toInt(), 0);
    QCOMPARE(stats.value("cartes").toInt(), 9);
    QCOMPARE(stats.value("repondues").toInt(), 0);
    QCOMPARE(stats.value("nouveau").toInt(), 1);
    const QJsonObject defi = d.value("defi").toObject();
    QCOMPARE(defi.value("serie").toInt(), 4);
    QCOMPARE(defi.value("dernier").toInt(), -1);
    // Scores have no default per day, so a wrong value becomes 0 and its key stays: "x" and true
    // both give 0.
    QCOMPARE(defi.value("scores").toObject(), (QJsonObject{{"20000", 0}, {"20001", 80}, {"20002", 0}}));
    const QJsonObject r = d.value("reglages").toObject();
    QCOMPARE(r.value("volume").toDouble(), 0.6);
    QCOMPARE(r.value("taille").toInt(), 2);
    QCOMPARE(r.value("sur_mesure").toObject().value("n").toInt(), 10);
    QCOMPARE(r.value("sons").toBool(), true);
  }

  void badges_keep_only_texts() {
    TestEnv env;
    const QJsonObject d =
        loaded_from(env, {{"version", 1}, {"badges", QJsonArray{"combo5", 3, QJsonValue::Null, "x"}}});
    // Texts keep their order, and an unknown one such as "x" is kept as well.
    QCOMPARE(d.value("badges").toArray(), (QJsonArray{"combo5", "x"}));
  }

  // Entries of the id-keyed objects: non-objects dropped, fields cleaned by kind.
  void entries_cleaned_by_kind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QJsonObject>("expected");
    // In q and c a number field of the wrong type is removed rather than set to 0; fields of other
    // names are left alone.
    QTest::newRow("q: b texte") << "q" << QJsonObject{{"ok", 2}, {"ko", 1}, {"b", "3"}, {"d", 20000}, {"j", 19999}}
                                << QJsonObject{{"ok", 2}, {"ko", 1}, {"d", 20000}, {"j", 19999}};
    QTest::newRow("q: tout faux") << "q" << QJsonObject{{"ok", true}, {"ko", QJsonArray()}, {"b", QJsonValue::Null},
                                                        {"d", "x"},   {"j", QJsonObject()}, {"autre", "gardé"}}
                                  << QJsonObject{{"autre", "gardé"}};
    // Cleaning looks at the type, not the range: 1e300 here and −4 in the next row stay as stored.
    // Save::_count limits such values when they are read.
    QTest::newRow("q: réels gardés") << "q" << QJsonObject{{"b", 2.0}, {"d", 1e300}}
                                     << QJsonObject{{"b", 2}, {"d", 1e300}};
    QTest::newRow("c") << "c" << QJsonObject{{"b", -4}, {"d", "demain"}, {"n", 3}} << QJsonObject{{"b", -4}, {"n", 3}};
    // Flags and numbers differ: a wrong flag becomes false, a wrong score is removed.
    QTest::newRow("cas") << "cas" << QJsonObject{{"fini", "oui"}, {"score", "5"}} << QJsonObject{{"fini", false}};
    QTest::newRow("cas: bons types") << "cas" << QJsonObject{{"fini", true}, {"score", 4}}
                                     << QJsonObject{{"fini", true}, {"score", 4}};
    QTest::newRow("passations") << "passations"
                                << QJsonObject{{"fini", 1}, {"prime", QJsonValue::Null}, {"etoiles", QJsonValue::Null}}
                                << QJsonObject{{"fini", false}, {"prime", false}};
    // Only a real true counts as a star. Wrong elements are replaced, not removed, so the others
    // keep their positions; the same goes for "meilleur", with 0.
    QTest::newRow("chap: étoiles") << "chap" << QJsonObject{{"etoiles", QJsonArray{1, true, "x"}}}
                                   << QJsonObject{{"etoiles", QJsonArray{false, true, false}}};
    QTest::newRow("chap: meilleur") << "chap" << QJsonObject{{"meilleur", QJsonArray{50, "x", QJsonValue::Null, 7.5}}}
                                    << QJsonObject{{"meilleur", QJsonArray{50, 0, 0, 7.5}}};
    QTest::newRow("chap: fiche") << "chap" << QJsonObject{{"fiche", "oui"}} << QJsonObject{{"fiche", false}};
    QTest::newRow("chap: ateliers") << "chap" << QJsonObject{{"ateliers", QJsonObject{{"0", "3"}, {"1", 2}}}}
                                    << QJsonObject{{"ateliers", QJsonObject{{"0", 0}, {"1", 2}}}};
    // Shapes the chapter accessor repairs later stay as they are here.
    QTest::newRow("chap: formes gardées")
        << "chap" << QJsonObject{{"etoiles", "x"}, {"meilleur", QJsonArray{1}}, {"ateliers", 4}}
        << QJsonObject{{"etoiles", "x"}, {"meilleur", QJsonArray{1}}, {"ateliers", 4}};
  }
  void entries_cleaned_by_kind() {
    QFETCH(QString, kind);
    QFETCH(QJsonObject, stored);
    QFETCH(QJsonObject, expected);
    TestEnv env;
    const QJsonObject d =
        loaded_from(env, {{"version", 1}, {kind, QJsonObject{{"a", stored}, {"nombre", 4}, {"texte", "x"}}}});
    QCOMPARE(d.value(kind).toObject(), (QJsonObject{{"a", expected}}));
    QCOMPARE(Save::entry(kind, "a"), expected);
    QVERIFY(!Save::has_entry(kind, "nombre"));
  }

  // Many entries of which a few break the rules: those are cleaned or
  // dropped, every other one is kept as stored, in key order.
  void only_broken_entries_change_in_a_large_section() {
    TestEnv env;
    QJsonObject q, expected;
    for (int i = 0; i < 200; ++i) {
      // Padded to three digits, so that the sorted order of the keys is also the order of the
      // numbers: q002 comes before q010.
      const QString id = QStringLiteral("q%1").arg(i, 3, 10, QChar('0'));
      QJsonObject entry{{"ok", i}, {"b", i % 6}, {"d", 20000 + i}, {"note", "gardée"}};
      // Drops 7, 57, 107 and 157. The rule below cleans 3, 43, 83, 123 and 163, so no entry falls
      // under both and 191 of the 200 stay untouched.
      if (i % 50 == 7) {
        q.insert(id, 5);  // not an entry: dropped
        continue;
      }
      // Stored before "b" is spoilt: the object is copied, so the expected entry keeps its good
      // value unless it is replaced below.
      expected.insert(id, entry);
      if (i % 40 == 3) entry.insert("b", "trois");
      q.insert(id, entry);
      if (i % 40 == 3) expected.insert(id, QJsonObject{{"ok", i}, {"d", 20000 + i}, {"note", "gardée"}});
    }
    const QJsonObject d = loaded_from(env, {{"version", 1}, {"q", q}});
    QCOMPARE(d.value("q").toObject(), expected);
    QCOMPARE(d.value("q").toObject().keys(), expected.keys());
  }

  void count_conversion_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("entier") << QJsonValue(3) << qint64(3);
    QTest::newRow("réel 3.0") << QJsonValue(3.0) << qint64(3);
    QTest::newRow("réel 12.5") << QJsonValue(12.5) << qint64(12);
    // Cut toward zero: rounding down would give −3.
    QTest::newRow("négatif") << QJsonValue(-2.7) << qint64(-2);
    QTest::newRow("2^31-1") << QJsonValue(2147483647.0) << qint64(2147483647);
    QTest::newRow("1e300") << QJsonValue(1e300) << (qint64(1) << 53);
    QTest::newRow("texte") << QJsonValue("3") << qint64(0);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << qint64(0);
  }
  void count_conversion() {
    QFETCH(QJsonValue, value);
    QFETCH(qint64, expected);
    QCOMPARE(Save::_count(value), expected);
  }

  void counters_saturate() {
    TestEnv env;
    // Starts at the largest 32-bit value, so adding 1 shows that counters are wider than an int.
    loaded_from(env, {{"version", 1}, {"stats", QJsonObject{{"justes", 2147483647.0}}}, {"xp", 1e300}});
    QCOMPARE(Save::add_counter("stats", "justes", 1), qint64(2147483648));
    QCOMPARE(Save::counter("stats", "justes"), qint64(2147483648));
    QCOMPARE(Save::whole("xp"), qint64(1) << 53);
    Save::set_whole("xp", Save::whole("xp"));
    // Adding the largest qint64 to 2^31 would overflow a plain sum; the result must stop at 2^53
    // instead. A counter in a section that does not exist reads as 0.
    QCOMPARE(Save::add_counter("stats", "justes", std::numeric_limits<qint64>::max()), qint64(1) << 53);
    QCOMPARE(Save::counter("nulle_part", "x"), qint64(0));
  }

  void settings_read_with_default() {
    TestEnv env;
    loaded_from(env, {{"version", 1}, {"reglages", QJsonObject{{"taille", 2}}}});
    QCOMPARE(Save::setting("taille", 0).toInt(), 2);
    QCOMPARE(Save::setting("inconnu", "déf").toString(), QString("déf"));
    // With the whole section gone, the default given by the caller still comes back.
    Save::data().remove("reglages");
    QCOMPARE(Save::setting("police", "lexend").toString(), QString("lexend"));
  }

  void today_is_the_local_day_number() {
    ManualClock clock(0, 0);
    QCOMPARE(Save::today(), qint64(0));
    // The last second of the day: one second more must move to the next number, exactly at local
    // midnight.
    clock.set_local_day(20500, 86399);
    QCOMPARE(Save::today(), qint64(20500));
    clock.advance_ms(1000);
    QCOMPARE(Save::today(), qint64(20501));
    clock.set_offset(-7200);  // the same instant, two hours later west of here
    QCOMPARE(Save::today(), qint64(20500));
  }

  void default_path_is_in_the_user_data_folder() {
    QVERIFY(Save::default_path().endsWith("/dazidez_kvz.json"));
    QVERIFY(Save::default_path().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    // An empty path brings the default one back. Nothing is loaded or saved after this, and
    // nothing should be added that does so without a TestEnv, as it would work on the default
    // location.
    Save::set_path(QString());
    QCOMPARE(Save::path(), Save::default_path());
  }
};

QTEST_GUILESS_MAIN(TestSave)
#include "test_save.moc"
