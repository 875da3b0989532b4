// One right choice among several: judging by pointer, letters and the
// physical digit row, the reveal, the silent mode, the locked state, the
// layout rule and records without choices or with too many.
#include <QGridLayout>

#include "question_helpers.h"
#include "questions/qcm.h"
#include "test_env.h"

using namespace qh;

namespace {
// The right choice, "Juste", stands first in the record but not necessarily on screen, so the
// tests ask correct_index() for its displayed position.
const char* FOUR = R"({"id": "q4", "t": "qcm", "q": "?", "c": ["Juste", "Faux un", "Faux deux", "Faux trois"]})";
}

// Builds one widget per case from a JSON record, drives it by mouse, key or direct pick(), then
// reads back the emitted answers, the button states and given_text(). Positions are display
// positions from 0, while digit keys count from 1.
class TestQcmQuestion : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

 private slots:
  void initTestCase() { manual_frames(); }
  // Qt Test runs init() before and cleanup() after every test function, so log checks read an
  // environment made for that function alone.
  void init() { env = std::make_unique<TestEnv>(); }
  void cleanup() { env.reset(); }

  void right_and_wrong_by_pointer() {
    for (bool right : {true, false}) {
      std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(record(FOUR)));
      std::unique_ptr<QWidget> window(show_in_window(w.get()));
      Answers answers(w.get());
      // The modulo keeps the wrong position in range: with the right choice at 3, (3 + 1) % 4
      // gives 0.
      const int pos = right ? w->correct_index() : (w->correct_index() + 1) % 4;
      OptionButton* b = w->buttons()[pos];
      // Only a press is sent, with no release: the answer is due on the press itself.
      QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
      QCOMPARE(answers.count(), 1);
      QCOMPARE(answers.last(), right);
      QCOMPARE(b->option_state(), right ? QString("good") : QString("bad"));
      QCOMPARE(w->given_text(), w->texts()[pos]);
      QVERIFY(w->locked());
      // A second pick changes nothing and emits nothing.
      OptionButton* other = w->buttons()[(pos + 2) % 4];
      // This button is neither the picked one nor the right one, so judging leaves it "normal".
      // With the right choice at 2, the wrong pick is 3 and this one is (3 + 2) % 4 = 1.
      QTest::mousePress(other, Qt::LeftButton, {}, other->rect().center());
      QCOMPARE(answers.count(), 1);
      QCOMPARE(other->option_state(), QString("normal"));
      QCOMPARE(w->given_text(), w->texts()[pos]);
      window->setParent(nullptr);
      // Locals die in reverse order, so the window goes before w, and a parent widget deletes its
      // children. Detaching w first leaves its unique_ptr as the only owner.
      w->setParent(nullptr);
    }
  }

  // The second argument of make() is the seed that sets the display order. Badge and key must both
  // follow that order: "Juste" shown at position 2 carries "C" and answers to C.
  void letters_follow_display_positions() {
    QSet<int> right_positions;
    for (quint64 seed = 1; seed <= 12; ++seed) {
      std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(record(FOUR), seed));
      const int right = w->correct_index();
      right_positions << right;
      QCOMPARE(w->texts()[right], QString("Juste"));
      QCOMPARE(w->buttons()[right]->badge_text(), QString(QChar('A' + right)));
      Answers answers(w.get());
      QVERIFY(press(w.get(), letter(char('A' + right))));
      QCOMPARE(answers.count(), 1);
      QVERIFY(answers.last());
    }
    // A single position over the twelve seeds would mean that the order does not depend on the
    // seed.
    QVERIFY2(right_positions.size() > 1, "the right choice always lands on the same letter");
  }

  void digit_row_and_keypad_pick() {
    for (bool keypad : {false, true}) {
      std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(record(FOUR), 3));
      Answers answers(w.get());
      const int wrong = (w->correct_index() + 1) % 4;
      // Keys count from 1 and positions from 0: a wrong choice at position 2 is picked with digit
      // 3.
      QVERIFY(press(w.get(), keypad ? keypad_digit(wrong + 1) : digit_row(wrong + 1)));
      QCOMPARE(answers.count(), 1);
      QVERIFY(!answers.last());
      QCOMPARE(w->picked(), wrong);
    }
  }

  void keys_outside_the_choices_are_left_to_the_host() {
    std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(record(FOUR)));
    Answers answers(w.get());
    // A false result means the key was not used. With four choices only 1 to 4 and A to D count,
    // so 5 and E are the first ones past the end, and 0 must not turn into position -1.
    QVERIFY(!press(w.get(), digit_row(7)));
    QVERIFY(!press(w.get(), digit_row(0)));
    QVERIFY(!press(w.get(), digit_row(5)));
    QVERIFY(!press(w.get(), letter('E')));
    QVERIFY(!press(w.get(), letter('L')));
    QVERIFY(!press(w.get(), enter()));
    // Key and text are those of a plain A, which would pick the first choice. Only the Control
    // modifier tells them apart, so the widget has to look at it.
    QKeyEvent ctrl_a(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, 0, 0, 0, "a");
    QVERIFY(!w->handle_key(&ctrl_a));
    QCOMPARE(answers.count(), 0);
    QCOMPARE(w->given_text(), QString());
  }

  void reveal_marks_right_wrong_and_others() {
    std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(record(FOUR), 5));
    const int right = w->correct_index(), wrong = (right + 1) % 4;
    w->pick(wrong);
    for (int round = 0; round < 2; ++round) {  // calling it twice is harmless
      w->reveal();
      for (int pos = 0; pos < 4; ++pos) {
        // With the right choice at 1 and the pick at 2, positions 0 and 3 are dimmed.
        const QString expected = pos == right ? "good" : pos == wrong ? "bad" : "dim";
        QCOMPARE(w->buttons()[pos]->option_state(), expected);
      }
    }
  }

  void silent_shows_the_pick_unjudged() {
    // The third argument turns on silent mode. The signal still carries the verdict; only the
    // looks hold it back until reveal().
    std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(record(FOUR), 2, true));
    Answers answers(w.get());
    const int wrong = (w->correct_index() + 1) % 4;
    w->pick(wrong);
    QCOMPARE(answers.count(), 1);
    QVERIFY(!answers.last());
    QCOMPARE(w->buttons()[wrong]->option_state(), QString("selected"));
    QCOMPARE(w->buttons()[w->correct_index()]->option_state(), QString("normal"));
    w->reveal();
    QCOMPARE(w->buttons()[w->correct_index()]->option_state(), QString("good"));
    QCOMPARE(w->buttons()[wrong]->option_state(), QString("bad"));
  }

  // The lock is set before any pick, and the press below lands on the right choice: even a correct
  // answer must leave picked() at -1 and emit nothing.
  void locked_from_outside_ignores_everything() {
    std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(record(FOUR)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    Answers answers(w.get());
    w->set_locked(true);
    QVERIFY(!press(w.get(), letter('A')));
    QVERIFY(!press(w.get(), digit_row(1)));
    OptionButton* b = w->buttons()[w->correct_index()];
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QCOMPARE(answers.count(), 0);
    QCOMPARE(w->picked(), -1);
    QCOMPARE(b->option_state(), QString("normal"));
    w->setParent(nullptr);
  }

  // The limit lies between 46 and 47 characters, and one long choice is enough to put the whole
  // question in a single column.
  void two_columns_unless_a_text_is_long() {
    const QString t46(46, QChar('x')), t47(47, QChar('y'));
    auto with = [](const QString& long_text) {
      QJsonObject q = record(R"({"t": "qcm", "c": ["a", "b", "c"]})");
      QJsonArray c = q["c"].toArray();
      c.append(long_text);
      // toArray() returned a copy, so the extended array has to be stored back in the record.
      q["c"] = c;
      return q;
    };
    std::unique_ptr<QcmQuestion> short_w(make<QcmQuestion>(with(t46)));
    std::unique_ptr<QcmQuestion> long_w(make<QcmQuestion>(with(t47)));
    QVERIFY(!short_w->one_column());
    QVERIFY(long_w->one_column());
    auto* grid = short_w->findChild<QGridLayout*>();
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->horizontalSpacing(), 12);
    QCOMPARE(grid->verticalSpacing(), 12);
    auto* column = long_w->findChild<QGridLayout*>();
    QCOMPARE(column->columnCount(), 1);
    QCOMPARE(column->verticalSpacing(), 10);
  }

  // On a narrow card two columns would break "orthophoniste" in the middle:
  // the choices stack, and go back to two columns when there is room.
  void narrow_card_stacks_choices_rather_than_break_words() {
    std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(
        record(R"({"t": "qcm", "c": ["L'orthophoniste", "Le médecin scolaire", "Les parents", "L'enseignant"]})")));
    auto* grid = w->findChild<ChoiceGrid*>();
    QVERIFY(grid);
    w->show();
    // The last width repeats the first, which shows that stacking is undone and does not stick.
    for (const auto& [width, columns] : {std::pair{900, 2}, std::pair{300, 1}, std::pair{900, 2}}) {
      w->resize(width, 600);
      // Layout requests are posted events. Delivering them here settles the columns without
      // running an event loop.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCOMPARE(grid->columns(), columns);
      for (OptionButton* b : w->buttons()) QVERIFY2(!b->text_label()->breaks_word(), qPrintable(b->choice_text()));
    }
  }

  void option_button_measurements() {
    std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(record(FOUR)));
    std::unique_ptr<QWidget> window(show_in_window(w.get(), 700));
    OptionButton* b = w->buttons()[0];
    QCOMPARE(b->property("base_h").toInt(), 58);
    QVERIFY(b->height() >= 58);
    QVERIFY(b->findChild<QWidget*>("Badge"));
    QVERIFY(b->findChild<QWidget*>("Text"));
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(b->looks().normal.radius, 16.0);
    QCOMPARE(b->looks().normal.border, QMarginsF(3, 3, 3, 6));
    // The bottom border shrinks from 6 to 3 px while the button is held down.
    QCOMPARE(b->looks().pressed.border.bottom(), 3.0);
    QCOMPARE(b->looks().normal.border_color, UI::LINE);
    QCOMPARE(w->layout()->spacing(), 12);
    // Presses reach the button through its badge and text.
    QVERIFY(b->findChild<QWidget*>("Text")->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A long text grows the button instead of overflowing.
    OptionButton* tall = Question::option_button("A", QString("mot ").repeated(60), UI::ACCENT);
    // The window now owns this button and deletes it, so the test does not.
    tall->setParent(window.get());
    tall->setGeometry(0, 0, 300, 58);
    tall->show();
    // The 240 characters cannot fit on one line of 300 px, so the minimum height has to rise well
    // above the usual 58.
    Question::fit_height(tall);
    QVERIFY2(tall->minimumHeight() > 100, qPrintable(QString::number(tall->minimumHeight())));
    w->setParent(nullptr);
  }

  void touch_devices_have_taller_options() {
    UI::set_touch(true);
    OptionButton* b = Question::option_button("A", "x", UI::ACCENT);
    // The touch flag is global. It is reset before the check, because a failing QCOMPARE returns
    // at once and would leave it on for later tests. The button keeps the height it was built
    // with.
    UI::set_touch(false);
    QCOMPARE(b->property("base_h").toInt(), 64);
    delete b;
  }

  void seven_choices_get_six_letters() {
    const QJsonObject q = record(R"({"id": "sept", "t": "qcm", "c": ["1", "2", "3", "4", "5", "6", "7"]})");
    std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(q));
    QCOMPARE(w->buttons().size(), 7);
    for (int pos = 0; pos < 6; ++pos) QCOMPARE(w->buttons()[pos]->badge_text(), QString(QChar('A' + pos)));
    // The seventh choice still gets a button, but no badge, and neither 7 nor G reaches it.
    QVERIFY(!w->buttons()[6]->badge());
    QVERIFY(!press(w.get(), digit_row(7)));
    QVERIFY(!press(w.get(), letter('G')));
    QVERIFY(!Question::playable(q));
    QVERIFY(env->logged("sept"));
  }

  void no_choices_is_shown_and_logged() {
    // The choices are missing, an empty array, then a string instead of an array; the three must
    // end in the same state.
    for (const char* json : {R"({"id": "vide1", "t": "qcm"})", R"({"id": "vide2", "c": []})",
                             R"({"id": "vide3", "t": "qcm", "c": "Juste"})"}) {
      const QJsonObject q = record(json);
      std::unique_ptr<QcmQuestion> w(make<QcmQuestion>(q));
      QVERIFY(w->buttons().isEmpty());
      QCOMPARE(w->correct_index(), -1);
      QVERIFY(w->findChild<QWidget*>("Incomplete"));
      QVERIFY(!press(w.get(), letter('A')));
      QVERIFY(!press(w.get(), digit_row(1)));
      QVERIFY(!Question::playable(q));
      QVERIFY(env->logged(q["id"].toString()));
      // The widget and playable() have both read the record by now, yet it may leave only one log
      // line. Distinct ids keep the rounds apart, since they share one log.
      QCOMPARE(env->log().filter(q["id"].toString()).size(), 1);
    }
  }
};

// The macro supplies main() with the application object that widgets need. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestQcmQuestion)
#include "test_qcm.moc"
