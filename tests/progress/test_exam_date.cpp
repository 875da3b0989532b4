// The exam date in the save document: what parses, how it reads in French,
// the countdown, the notice of a date gone by, and that every path that
// writes or carries the document keeps it (loading, saving, the transfer
// code, erasing the progress).
#include <QtTest>

#include "../content/rules_fixture.h"
#include "core/log.h"
#include "manual_clock.h"
#include "progress/exam_date.h"
#include "progress/save.h"
#include "progress/transfer.h"

// Many tests call load_data after a change: it replaces the document in memory with the file's, so
// a date that was set but not written would be lost and the check would fail.
class TestExamDate : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;

  // Writes the file directly, past the Save functions, so that a document they would not produce
  // can be loaded. The file is closed when f goes out of scope, so the content is complete before
  // the caller loads it. A failed QVERIFY leaves this helper but not the test that called it.
  void write_save(const QJsonObject& doc) {
    QFile f(Save::path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(doc).toJson());
  }

 private slots:
  void init() {
    // A fixed today, 15 May 2027, lies before the June dates used below, so they count as still to
    // come.
    clock.set_local_day(Save::day_of(QDate(2027, 5, 15)));
    RulesFixture::fresh_document();
    // loading_repairs counts log lines, so those of an earlier row must not remain.
    Log::clear_recent();
  }

  void a_new_document_has_no_date() {
    // The key is present with an empty text. That differs from a missing key, which the transfer
    // code treats in another way.
    QCOMPARE(Save::default_data().value("examen"), QJsonValue(""));
    QVERIFY(!Save::exam_date().isValid());
    QVERIFY(!Save::days_to_exam().has_value());
  }

  void parsing_data() {
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QDate>("date");
    QTest::newRow("ISO") << QJsonValue("2027-06-14") << QDate(2027, 6, 14);
    QTest::newRow("29 février d'une année bissextile") << QJsonValue("2028-02-29") << QDate(2028, 2, 29);
    QTest::newRow("29 février sinon") << QJsonValue("2027-02-29") << QDate();
    QTest::newRow("mois 13") << QJsonValue("2027-13-01") << QDate();
    // The format is strict: months and days need two digits, and a time or a space around the date
    // makes it invalid. Nothing is trimmed or guessed.
    QTest::newRow("sans zéros") << QJsonValue("2027-6-14") << QDate();
    QTest::newRow("à la française") << QJsonValue("14/06/2027") << QDate();
    QTest::newRow("avec une heure") << QJsonValue("2027-06-14T10:00:00") << QDate();
    QTest::newRow("espaces") << QJsonValue(" 2027-06-14") << QDate();
    QTest::newRow("vide") << QJsonValue("") << QDate();
    QTest::newRow("nombre") << QJsonValue(20270614) << QDate();
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QDate();
  }
  void parsing() {
    QFETCH(QJsonValue, stored);
    QFETCH(QDate, date);
    QCOMPARE(Save::parse_exam_date(stored), date);
  }

  // A date that does not parse is dropped at load with one log line, and
  // the rest of the document is kept.
  void loading_repairs_data() {
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("logged");
    QTest::newRow("bonne date") << QJsonValue("2027-06-14") << "2027-06-14" << false;
    QTest::newRow("aucune") << QJsonValue("") << "" << false;
    // Undefined marks the row where the key is left out of the file. An absent or empty date is
    // normal and logs nothing, unlike a value that has to be dropped.
    QTest::newRow("absente") << QJsonValue(QJsonValue::Undefined) << "" << false;
    QTest::newRow("jour impossible") << QJsonValue("2027-06-31") << "" << true;
    QTest::newRow("texte") << QJsonValue("le 14 juin") << "" << true;
    QTest::newRow("nombre") << QJsonValue(3) << "" << true;
    QTest::newRow("objet") << QJsonValue(QJsonObject{{"d", 1}}) << "" << true;
  }
  void loading_repairs() {
    QFETCH(QJsonValue, stored);
    QFETCH(QString, kept);
    QFETCH(bool, logged);
    // The XP shows that a bad date costs only itself and not the whole document.
    QJsonObject doc{{"version", 1}, {"xp", 40}};
    if (!stored.isUndefined()) doc.insert("examen", stored);
    write_save(doc);
    Save::load_data();
    QCOMPARE(Save::data().value("examen"), QJsonValue(kept));
    QCOMPARE(Save::whole("xp"), qint64(40));
    const QStringList lines = Log::recent().filter("Date d'examen");
    QCOMPARE(lines.size(), logged ? 1 : 0);
  }

  void setting_saves_at_once() {
    Save::set_exam_date(QDate(2027, 6, 14));
    // A document that is no longer dirty has already been written, so the caller needs no separate
    // save.
    QVERIFY(!Save::dirty());
    const QJsonObject file = QJsonDocument::fromJson(env.read("dazidez_kvz.json")).object();
    QCOMPARE(file.value("examen"), QJsonValue("2027-06-14"));
    Save::load_data();
    QCOMPARE(Save::exam_date(), QDate(2027, 6, 14));
    // An invalid QDate is the way to clear the date; it is stored as an empty text.
    Save::set_exam_date(QDate());
    Save::load_data();
    QCOMPARE(Save::data().value("examen"), QJsonValue(""));
  }

  void transfer_code_carries_it() {
    Save::set_exam_date(QDate(2027, 6, 14));
    const QString code = Save::export_code();
    // A different date is set after the export, so the last check passes only if the import really
    // replaces it.
    Save::set_exam_date(QDate(2027, 9, 1));
    QCOMPARE(Save::import_code(code), Save::Import::OK);
    QCOMPARE(Save::exam_date(), QDate(2027, 6, 14));
  }

  // A code written before the date existed carries no "examen": this
  // device's date stays. A code that carries "" clears it.
  void code_without_the_key_keeps_this_devices_date() {
    QJsonObject older = Save::default_data();
    older.remove("examen");
    older.remove("reglages");
    // data() gives access to the live document, so the export below is made from one without these
    // keys. The fresh document then stands for the receiving device, with its own date.
    Save::data() = older;
    const QString code = Save::export_code();
    RulesFixture::fresh_document();
    Save::set_exam_date(QDate(2027, 6, 14));
    QCOMPARE(Save::import_code(code), Save::Import::OK);
    QCOMPARE(Save::exam_date(), QDate(2027, 6, 14));

    // Here the key is in the code with an empty text. That is a value like another and replaces
    // the date, where a missing key left it alone.
    Save::set_exam_date(QDate());
    const QString cleared = Save::export_code();
    Save::set_exam_date(QDate(2027, 6, 14));
    QCOMPARE(Save::import_code(cleared), Save::Import::OK);
    QVERIFY(!Save::exam_date().isValid());
  }

  void erasing_progress_keeps_the_date() {
    Save::set_exam_date(QDate(2027, 6, 14));
    Save::set_whole("xp", 500);
    QVERIFY(Save::reset_progress());
    QCOMPARE(Save::whole("xp"), qint64(0));
    QCOMPARE(Save::exam_date(), QDate(2027, 6, 14));
  }

  void french_date_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("juin") << QDate(2027, 6, 14) << "14 juin 2027";
    // The first of the month takes the ordinal "1er"; the other days are plain numbers without a
    // leading zero.
    QTest::newRow("premier du mois") << QDate(2027, 3, 1) << "1er mars 2027";
    QTest::newRow("accents") << QDate(2026, 12, 31) << "31 décembre 2026";
    QTest::newRow("août") << QDate(2027, 8, 2) << "2 août 2027";
    QTest::newRow("février") << QDate(2028, 2, 29) << "29 février 2028";
    QTest::newRow("aucune") << QDate() << "";
  }
  void french_date() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(Save::french_date(date), text);
  }

  void countdown_data() {
    QTest::addColumn<int>("in_days");
    QTest::addColumn<QString>("text");
    // Days 0 and 1 have wordings of their own, the plural form starts at 2, and a past date gives
    // an empty text.
    QTest::newRow("passé") << -1 << "";
    QTest::newRow("jour J") << 0 << "Examen aujourd'hui";
    QTest::newRow("veille") << 1 << "Examen demain";
    QTest::newRow("deux jours") << 2 << "Examen dans 2 jours";
    QTest::newRow("trente jours") << 30 << "Examen dans 30 jours";
  }
  void countdown() {
    QFETCH(int, in_days);
    QFETCH(QString, text);
    Save::set_exam_date(Save::date_of(Save::today() + in_days));
    // A date gone by still gives a value, -1 in the first row, and not an empty optional. The
    // optional is empty only when no date is set, so dereferencing is valid here.
    QCOMPARE(*Save::days_to_exam(), qint64(in_days));
    QCOMPARE(Save::countdown_text(*Save::days_to_exam()), text);
  }

  // The countdown follows local midnight, not UTC.
  void countdown_turns_at_local_midnight() {
    Save::set_exam_date(QDate(2027, 5, 20));
    // At 23:59 on 18 May the exam is 2 days off. Two minutes later it is 00:01 on the 19th and 1
    // day is left, though hardly any time has passed.
    clock.set_local_day(Save::day_of(QDate(2027, 5, 18)), 23 * 3600 + 59 * 60);
    QCOMPARE(*Save::days_to_exam(), qint64(2));
    clock.advance_secs(120);
    QCOMPARE(*Save::days_to_exam(), qint64(1));
  }

  void past_date_is_told_once() {
    Save::set_exam_date(Save::date_of(Save::today() - 1));
    // Taking the notice also clears the date, which is why the second call returns false. The call
    // after load_data shows that the clearing reached the file; otherwise yesterday's date would
    // come back and be told again.
    QVERIFY(Save::take_past_exam_notice());
    QVERIFY(!Save::exam_date().isValid());
    QVERIFY(!Save::take_past_exam_notice());
    Save::load_data();
    QVERIFY(!Save::take_past_exam_notice());
  }

  void today_or_later_is_no_notice() {
    // The exam day itself is the limit: a date equal to today is not past and must stay.
    Save::set_exam_date(Save::date_of(Save::today()));
    QVERIFY(!Save::take_past_exam_notice());
    QVERIFY(Save::exam_date().isValid());
    Save::set_exam_date(QDate());
    QVERIFY(!Save::take_past_exam_notice());
  }
};

QTEST_GUILESS_MAIN(TestExamDate)
#include "test_exam_date.moc"
