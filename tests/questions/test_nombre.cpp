// Type a number: digits from the physical digit row and the keypad, grouping
// by three, the nine-digit limit, Backspace, Enter, the on-screen keypad,
// judging with leading zeros, the reveal, silent mode, the locked state and
// answers that are not numbers.
#include "question_helpers.h"
#include "questions/nombre.h"
#include "test_env.h"

using namespace qh;

// Types numbers into the question by key events, by clicks on the on-screen keypad and by direct
// calls, and checks three views of the entry: the raw digits from typed, the grouped text on the
// display and the plain number from given_text. Submitting locks the entry and sets the display
// state, and reveal then appends the right answer to what was typed. Tests that measure or click
// the keypad first put the widget in a window, and detach it again before the window is destroyed.
class TestNombreQuestion : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

 private slots:
  void initTestCase() { manual_frames(); }
  void init() { env = std::make_unique<TestEnv>(); }
  void cleanup() { env.reset(); }

  void grouping_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one") << "7"
                         << "7";
    QTest::newRow("three") << "123"
                           << "123";
    // Groups are counted from the right, so the short one comes first: 1234 gives 1 and 234.
    QTest::newRow("four") << "1234"
                          << "1 234";
    QTest::newRow("seven") << "1234567"
                           << "1 234 567";
    // Nine digits is the longest entry the widget accepts, so no longer row is needed.
    QTest::newRow("nine") << "123456789"
                          << "123 456 789";
  }
  void grouping() {
    QFETCH(QString, digits);
    QFETCH(QString, shown);
    QCOMPARE(NombreQuestion::grouped(digits), shown);
  }

  void leading_zeros_do_not_matter() {
    std::unique_ptr<NombreQuestion> w(make<NombreQuestion>(record(R"({"t": "nombre", "r": 7})")));
    Answers answers(w.get());
    QCOMPARE(w->display_text(), QString("?"));
    QCOMPARE(w->display_state(), QString("normal"));
    QVERIFY(!w->validate()->isEnabled());
    // Whether Enter is reported as used on an empty entry is left open. The || reads the count
    // only after the press, and the next line demands zero in both cases.
    QVERIFY(!press(w.get(), enter()) || answers.count() == 0);  // nothing typed: no answer
    QCOMPARE(answers.count(), 0);
    QVERIFY(press(w.get(), digit_row(0)));
    QVERIFY(press(w.get(), keypad_digit(0)));
    QVERIFY(press(w.get(), digit_row(7)));
    // The zeros stay visible as typed, while given_text and the judging work on the value 7.
    QCOMPARE(w->display_text(), QString("007"));
    QCOMPARE(w->display_state(), QString("active"));
    QVERIFY(w->validate()->isEnabled());
    QCOMPARE(w->given_text(), QString("7"));
    QVERIFY(press(w.get(), keypad_enter()));
    QCOMPARE(answers.count(), 1);
    QVERIFY(answers.last());
    QCOMPARE(w->display_state(), QString("good"));
    QVERIFY(w->validate()->isHidden());
    QVERIFY(!press(w.get(), digit_row(1)));  // locked
    QCOMPARE(w->typed(), QString("007"));
  }

  void tenth_digit_ignored_and_backspace() {
    std::unique_ptr<NombreQuestion> w(make<NombreQuestion>(record(R"({"t": "nombre", "r": 1})")));
    // 1 + i % 9 types 1 to 9, then 1 again for i = 9; that tenth digit must not show up in typed.
    for (int i = 0; i < 10; ++i) press(w.get(), digit_row(1 + i % 9));
    QCOMPARE(w->typed(), QString("123456789"));
    QCOMPARE(w->display_text(), QString("123 456 789"));
    QVERIFY(press(w.get(), backspace()));
    // Groups are formed anew after each change: without its last digit, 123 456 789 becomes 12 345
    // 678, not 123 456 78.
    QCOMPARE(w->display_text(), QString("12 345 678"));
    // Eight digits are left, so eight presses empty the entry and bring back the question mark.
    for (int i = 0; i < 8; ++i) press(w.get(), backspace());
    QCOMPARE(w->display_text(), QString("?"));
    QCOMPARE(w->display_state(), QString("normal"));
    QVERIFY(!w->validate()->isEnabled());
    QVERIFY(!press(w.get(), letter('A')));
  }

  void wrong_answer_on_the_keypad_and_reveal() {
    std::unique_ptr<NombreQuestion> w(make<NombreQuestion>(record(R"({"t": "nombre", "r": 1234})")));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    Answers answers(w.get());
    QCOMPARE(w->display()->size(), QSize(300, 90));
    QCOMPARE(w->key("7")->size(), QSize(70, 58));
    // Types 1235; Backspace then leaves 123 and the 0 makes 1230, which is not the expected 1234.
    for (const char* k : {"1", "2", "3", "5"}) click(w->key(k));
    QCOMPARE(w->display_text(), QString("1 235"));
    click(w->key("⌫"));
    click(w->key("0"));
    QCOMPARE(w->given_text(), QString("1230"));
    click(w->key("OK"));
    QCOMPARE(answers.count(), 1);
    QVERIFY(!answers.last());
    QCOMPARE(w->display_state(), QString("bad"));
    w->reveal();
    // A second reveal must not append the right answer again.
    w->reveal();
    QCOMPARE(w->display_text(), QString("1 230 → 1 234"));
    click(w->key("4"));
    QCOMPARE(w->typed(), QString("1230"));
    // Answered, the keypad's twelve keys are inert: none is left in the keyboard ring.
    for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "⌫", "OK"})
      QVERIFY2(!w->key(k)->isEnabled(), k);
    w->setParent(nullptr);
  }

  void a_long_reveal_shrinks_to_fit() {
    std::unique_ptr<NombreQuestion> w(make<NombreQuestion>(record(R"({"t": "nombre", "r": 987654321})")));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    w->type_value("123456789");
    // Both numbers have the full nine digits, so this is the longest text a playable record can
    // bring to the display: 11 + 3 + 11 = 25 characters.
    w->reveal();
    QCOMPARE(w->display_text(), QString("123 456 789 → 987 654 321"));
    auto* label = w->display()->findChild<UI::ElidedLabel*>();
    // Measured with the label's own font after the reveal, so a font that was not reduced enough
    // would fail here.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= w->display()->width());
    w->setParent(nullptr);
  }

  void silent_stays_active() {
    std::unique_ptr<NombreQuestion> w(make<NombreQuestion>(record(R"({"t": "nombre", "r": 5})"), 1, true));
    Answers answers(w.get());
    // type_value submits as well as types: the answer is there right after the call.
    w->type_value("6");
    QVERIFY(!answers.last());
    // The answer is wrong, yet the display must not say "bad" in silent mode.
    QCOMPARE(w->display_state(), QString("active"));
    w->reveal();
    QCOMPARE(w->display_text(), QString("6 → 5"));
  }

  void locked_from_outside() {
    std::unique_ptr<NombreQuestion> w(make<NombreQuestion>(record(R"({"t": "nombre", "r": 5})")));
    Answers answers(w.get());
    // The digit typed first is the right answer, so without the lock both Enter and OK would
    // produce one.
    press(w.get(), digit_row(5));
    w->set_locked(true);
    QVERIFY(!press(w.get(), enter()));
    QVERIFY(!press(w.get(), digit_row(1)));
    // Calls the keypad handler directly, past any disabled button, so the handler itself must
    // respect the lock.
    w->press("OK");
    QCOMPARE(answers.count(), 0);
    QCOMPARE(w->given_text(), QString("5"));
  }

  void answers_that_are_not_numbers() {
    // Each record fails in its own way: text, a fraction, a negative number, a value beyond nine
    // digits and no answer at all.
    for (const char* json :
         {R"({"id": "n-texte", "t": "nombre", "r": "douze"})", R"({"id": "n-reel", "t": "nombre", "r": 2.5})",
          R"({"id": "n-neg", "t": "nombre", "r": -3})", R"({"id": "n-grand", "t": "nombre", "r": 1e12})",
          R"({"id": "n-sans", "t": "nombre"})"}) {
      const QJsonObject q = record(json);
      QVERIFY2(!Question::playable(q), json);
      QVERIFY(env->logged(q["id"].toString()));
    }
    // Never crashes; a damaged answer is never matched, a missing one reads 0.
    std::unique_ptr<NombreQuestion> w(make<NombreQuestion>(record(R"({"t": "nombre", "r": "douze"})")));
    Answers answers(w.get());
    // Plain conversion of "douze" to a number yields 0, which makes 0 the one entry that could
    // match by accident.
    w->type_value("0");
    QVERIFY(!answers.last());
    w->reveal();
    QCOMPARE(w->display_text(), QString("0 → ?"));
    std::unique_ptr<NombreQuestion> zero(make<NombreQuestion>(record(R"({"t": "nombre"})")));
    Answers zero_answers(zero.get());
    zero->type_value("0");
    QVERIFY(zero_answers.last());
    // The largest number that nine digits can express is still playable.
    QVERIFY(Question::playable(record(R"({"t": "nombre", "r": 999999999})")));
  }
};

QTEST_MAIN(TestNombreQuestion)
#include "test_nombre.moc"
