// True or false: keys V/F and 1/2 (physical digit row), pointer, the reveal,
// silent mode, the locked state and an "r" that is no boolean.
#include "question_helpers.h"
#include "questions/vf.h"
#include "test_env.h"

using namespace qh;

// Answers through keys, pointer or pick(), then compares the emitted verdict, the answer text and
// the looks of the two buttons. A record without "r" counts as true.
class TestVfQuestion : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

 private slots:
  void initTestCase() { manual_frames(); }
  void init() { env = std::make_unique<TestEnv>(); }
  void cleanup() { env.reset(); }

  // Qt Test finds this table by its _data suffix and runs keys() once per row. The column names
  // must match those fetched there.
  void keys_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("key");  // 0: V, 1: F, 2: digit 1, 3: digit 2
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("given");
    const QString yes = R"({"t": "vf", "r": true})", no = R"({"t": "vf", "r": false})", none = R"({"t": "vf"})";
    QTest::newRow("V on true") << yes << 0 << true << "Vrai";
    QTest::newRow("F on true") << yes << 1 << false << "Faux";
    QTest::newRow("1 on false") << no << 2 << false << "Vrai";
    QTest::newRow("2 on false") << no << 3 << true << "Faux";
    // These two rows pin the default: without "r", V is right and 2 is wrong.
    QTest::newRow("V without r") << none << 0 << true << "Vrai";
    QTest::newRow("2 without r") << none << 3 << false << "Faux";
  }
  void keys() {
    QFETCH(QString, json);
    QFETCH(int, key);
    QFETCH(bool, right);
    QFETCH(QString, given);
    // record() takes a plain C string; the temporary UTF-8 bytes live until the end of this
    // statement.
    std::unique_ptr<VfQuestion> w(make<VfQuestion>(record(json.toUtf8().constData())));
    Answers answers(w.get());
    QCOMPARE(w->given_text(), QString());
    // Turns the row's number into a key press; the value 3 falls through to digit 2.
    const bool used = key == 0   ? press(w.get(), letter('V'))
                      : key == 1 ? press(w.get(), letter('F'))
                      : key == 2 ? press(w.get(), digit_row(1))
                                 : press(w.get(), digit_row(2));
    QVERIFY(used);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last(), right);
    QCOMPARE(w->given_text(), given);
    // Locked now: further keys are refused and emit nothing.
    QVERIFY(!press(w.get(), letter('V')));
    QVERIFY(!press(w.get(), digit_row(2)));
    QCOMPARE(answers.count(), 1);
  }

  void pointer_looks_and_reveal() {
    // The statement is false, so the press on Vrai below is the wrong answer.
    std::unique_ptr<VfQuestion> w(make<VfQuestion>(record(R"({"t": "vf", "r": false})")));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    Answers answers(w.get());
    OptionButton* vrai = w->true_button();
    QCOMPARE(vrai->property("base_h").toInt(), 84);
    QVERIFY(vrai->height() >= 84);
    QCOMPARE(vrai->badge_text(), QString("V"));
    QCOMPARE(w->false_button()->badge_text(), QString("F"));
    QTest::mousePress(vrai, Qt::LeftButton, {}, vrai->rect().center());
    QCOMPARE(answers.count(), 1);
    QVERIFY(!answers.last());
    QCOMPARE(vrai->option_state(), QString("bad"));
    // The wrong one is in BAD, the tinted background of the Faux accent.
    QCOMPARE(vrai->looks().normal.border_color, UI::BAD);
    // A second reveal must leave the same states as the first.
    w->reveal();
    w->reveal();
    QCOMPARE(w->false_button()->option_state(), QString("good"));
    QCOMPARE(vrai->option_state(), QString("bad"));
    w->setParent(nullptr);
  }

  void reveal_dims_the_other_when_right() {
    std::unique_ptr<VfQuestion> w(make<VfQuestion>(record(R"({"t": "vf", "r": true})")));
    w->pick(true);
    w->reveal();
    QCOMPARE(w->true_button()->option_state(), QString("good"));
    // The button left aside is dimmed and not marked "bad", which is kept for a wrong pick.
    QCOMPARE(w->false_button()->option_state(), QString("dim"));
  }

  void silent_and_locked() {
    std::unique_ptr<VfQuestion> w(make<VfQuestion>(record(R"({"t": "vf", "r": true})"), 1, true));
    Answers answers(w.get());
    // A wrong pick in silent mode looks merely "selected", while the signal already reports it as
    // wrong.
    w->pick(false);
    QCOMPARE(w->false_button()->option_state(), QString("selected"));
    QVERIFY(!answers.last());
    std::unique_ptr<VfQuestion> frozen(make<VfQuestion>(record(R"({"t": "vf"})")));
    Answers none(frozen.get());
    frozen->set_locked(true);
    QVERIFY(!press(frozen.get(), letter('V')));
    // pick() is called directly, without a key, so it has to check the lock itself.
    frozen->pick(true);
    QCOMPARE(none.count(), 0);
    QCOMPARE(frozen->given_text(), QString());
  }

  void an_answer_that_is_not_a_boolean() {
    const QJsonObject q = record(R"({"id": "vf-oui", "t": "vf", "r": "oui"})");
    QVERIFY(!Question::playable(q));
    QVERIFY(env->logged("vf-oui"));
    std::unique_ptr<VfQuestion> w(make<VfQuestion>(q));
    QVERIFY(w->expected());  // read as the default, the widget still answers
    // A missing "r" is accepted, while one of the wrong type makes the record unplayable.
    QVERIFY(Question::playable(record(R"({"t": "vf"})")));
  }
};

// Supplies main() with the application object that the widgets need.
QTEST_MAIN(TestVfQuestion)
#include "test_vf.moc"
