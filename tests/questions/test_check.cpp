// The factory picks the widget by type (unknown or missing: "qcm"), and the
// record check accepts sound records of every type and refuses damaged ones
// with one line in the error log.
#include "content/question_types.h"
#include "core/log.h"
#include "question_helpers.h"
#include "questions/assoc.h"
#include "questions/factory.h"
#include "questions/multi.h"
#include "questions/nombre.h"
#include "questions/ordre.h"
#include "questions/qcm.h"
#include "questions/tri.h"
#include "questions/vf.h"
#include "test_env.h"

using namespace qh;

// Feeds small JSON records to the widget factory and to the record check, then compares class
// names, verdicts and log lines. Three of the tests are data-driven: a slot ending in _data fills
// a table and the slot without that ending runs once per row, parsing the row's JSON itself. Qt
// Test calls init and cleanup around each row, so every record meets a new TestEnv and a log count
// covers that row alone. Damaged records go on to a real widget, which has to survive key presses
// and a reveal.
class TestRecordCheck : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

 private slots:
  void initTestCase() { manual_frames(); }
  void init() { env = std::make_unique<TestEnv>(); }
  void cleanup() { env.reset(); }

  void factory_by_type_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("class_name");
    QTest::newRow("qcm") << R"({"t": "qcm"})"
                         << "QcmQuestion";
    QTest::newRow("vf") << R"({"t": "vf"})"
                        << "VfQuestion";
    QTest::newRow("multi") << R"({"t": "multi"})"
                           << "MultiQuestion";
    QTest::newRow("ordre") << R"({"t": "ordre"})"
                           << "OrdreQuestion";
    QTest::newRow("assoc") << R"({"t": "assoc"})"
                           << "AssocQuestion";
    QTest::newRow("tri") << R"({"t": "tri"})"
                         << "TriQuestion";
    QTest::newRow("nombre") << R"({"t": "nombre"})"
                            << "NombreQuestion";
    QTest::newRow("missing") << R"({"q": "?"})"
                             << "QcmQuestion";
    QTest::newRow("unknown") << R"({"t": "dessin"})"
                             << "QcmQuestion";
    // A "t" that is a number rather than text also has to end at the default widget.
    QTest::newRow("not text") << R"({"t": 3})"
                              << "QcmQuestion";
  }
  void factory_by_type() {
    QFETCH(QString, json);
    QFETCH(QString, class_name);
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() stays valid while record() reads it.
    std::unique_ptr<Question> w(Questions::create(record(json.toUtf8().constData())));
    // The meta-object gives the runtime class even through a Question pointer, so the comparison
    // sees which subclass was really built.
    QCOMPARE(QString(w->metaObject()->className()), class_name);
  }

  // The type table and the widget classes cover the same keys, and the table
  // answers an unknown key loudly instead of quietly inventing a type.
  void type_table_and_widgets_agree() {
    // QStringList comparison is ordered: adding, dropping or moving a type in the table means
    // changing this list too.
    QCOMPARE(Data::question_type_keys(), QStringList({"qcm", "vf", "multi", "ordre", "assoc", "tri", "nombre"}));
    for (const Data::QuestionType& t : Data::QUESTION_TYPES()) {
      QVERIFY2(Questions::has_widget(t.key), qPrintable(t.key));
      QVERIFY(!t.label.isEmpty());
      QCOMPARE(Data::question_type(QJsonObject{{"t", t.key}}).key, t.key);
    }
    // The two lookups treat an unknown key differently: question_type falls back to the "QCM"
    // entry, while question_type_named returns a result that tests false and logs the key as
    // unknown.
    QCOMPARE(Data::question_type(QJsonObject{{"t", "dessin"}}).label, QStringLiteral("QCM"));
    // Clear before the lookup, so that the message found afterwards can only come from it.
    Log::clear_recent();
    QVERIFY(!Data::question_type_named("dessin"));
    QVERIFY(Log::recent().join("\n").contains("Type de question inconnu"));
  }

  void sound_records_are_playable_data() {
    QTest::addColumn<QString>("json");
    // Six choices pass here and seven are refused in damaged_records_data; together the two rows
    // pin the upper limit.
    QTest::newRow("qcm") << R"({"t": "qcm", "c": ["a", "b", "c", "d", "e", "f"]})";
    QTest::newRow("qcm untyped") << R"({"c": ["a", "b"]})";
    QTest::newRow("vf") << R"({"t": "vf", "r": false})";
    QTest::newRow("multi") << R"({"t": "multi", "ok": ["a"]})";
    QTest::newRow("ordre") << R"({"t": "ordre", "items": ["a", "b"]})";
    QTest::newRow("assoc") << R"({"t": "assoc", "paires": [["a", "b"]]})";
    QTest::newRow("tri") << R"({"t": "tri", "cats": ["A", "B"], "items": [["a", 0], ["b", 1]]})";
    // Zero is a real answer and must not be taken for a missing one; the null row among the
    // damaged records is the counterpart.
    QTest::newRow("nombre") << R"({"t": "nombre", "r": 0})";
  }
  void sound_records_are_playable() {
    QFETCH(QString, json);
    const QJsonObject q = record(json.toUtf8().constData());
    QCOMPARE(Question::problem(q), QString());
    QVERIFY(Question::playable(q));
    QVERIFY(env->log().isEmpty());
  }

  void damaged_records_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("qcm no choices") << R"({"id": "d1", "t": "qcm", "c": []})";
    QTest::newRow("qcm seven") << R"({"id": "d2", "c": ["1", "2", "3", "4", "5", "6", "7"]})";
    QTest::newRow("qcm object choice") << R"({"id": "d3", "c": ["a", {"x": 1}]})";
    // The second choice is two spaces, so testing for a zero-length string would not be enough to
    // refuse it.
    QTest::newRow("qcm empty choice") << R"({"id": "d4", "c": ["a", "  "]})";
    QTest::newRow("unknown type, no choices") << R"({"id": "d5", "t": "dessin"})";
    QTest::newRow("multi ok empty") << R"({"id": "d6", "t": "multi", "ok": [], "ko": ["a"]})";
    QTest::newRow("multi ko not a list") << R"({"id": "d7", "t": "multi", "ok": ["a"], "ko": "b"})";
    QTest::newRow("ordre one") << R"({"id": "d8", "t": "ordre", "items": ["a"]})";
    QTest::newRow("assoc half pair") << R"({"id": "d9", "t": "assoc", "paires": [["a"]]})";
    QTest::newRow("assoc not pairs") << R"({"id": "d10", "t": "assoc", "paires": ["a", "b"]})";
    QTest::newRow("tri no cats") << R"({"id": "d11", "t": "tri", "items": [["a", 0]]})";
    QTest::newRow("tri index text") << R"({"id": "d12", "t": "tri", "cats": ["A"], "items": [["a", "0"]]})";
    // 0.5 lies between the valid indexes 0 and 1, so a range check alone would let it through.
    QTest::newRow("tri index real") << R"({"id": "d13", "t": "tri", "cats": ["A", "B"], "items": [["a", 0.5]]})";
    QTest::newRow("nombre null") << R"({"id": "d14", "t": "nombre", "r": null})";
  }
  void damaged_records() {
    QFETCH(QString, json);
    const QJsonObject q = record(json.toUtf8().constData());
    QVERIFY(!Question::problem(q).isEmpty());
    QVERIFY(!Question::playable(q));
    QVERIFY(!Question::playable(q));  // asked again: still one line
    const QStringList lines = env->log();
    QCOMPARE(lines.size(), 1);
    // The closing guillemet matters: « d1 » cannot match a line about « d10 ».
    QVERIFY2(lines[0].contains("« " + q["id"].toString() + " »"), qPrintable(lines[0]));
    // Whatever it holds, the widget is built without trouble.
    std::unique_ptr<Question> w(make(q));
    // Which keys are used depends on the type, so the results of press are ignored; the loop only
    // has to finish without a crash.
    for (int d = 0; d <= 9; ++d) press(w.get(), digit_row(d));
    press(w.get(), enter());
    w->reveal();
    w->given_text();
  }
};

// QTEST_MAIN supplies the application object that widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRecordCheck)
#include "test_check.moc"
