// Tick every right choice: toggles by pointer and digit keys, "Valider" only
// with a tick, exact-set judging, the reveal, silent mode, the locked state
// and a record without right choices.
#include "question_helpers.h"
#include "questions/multi.h"
#include "test_env.h"

using namespace qh;

namespace {
// Answers a four-choice record through digit keys, mouse presses and direct calls, then reads back
// ticks, badges, option states and the recorded answers. The tests do not assume where a choice is
// displayed: position_of asks the widget for the place of a right or wrong one, and the result
// feeds toggle, buttons and the digit keys. An Answers object has to exist before the question is
// submitted, since it records the answer as it is given.
const char* RECORD = R"({"id": "m", "t": "multi", "ok": ["Un", "Deux"], "ko": ["Trois", "Quatre"]})";

// Returns the display position of the nth choice (from 0) that is right or wrong, or -1 if there
// are too few.
int position_of(const MultiQuestion* w, bool right, int nth = 0) {
  // The && lowers nth only on a match. With right choices at positions 1 and 3 and nth = 1,
  // position 1 compares 1 with 0 and leaves nth at 0, then position 3 matches and is returned.
  for (int pos = 0; pos < w->buttons().size(); ++pos)
    if (w->right_at(pos) == right && nth-- == 0) return pos;
  return -1;
}
}  // namespace

class TestMultiQuestion : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

 private slots:
  void initTestCase() { manual_frames(); }
  void init() { env = std::make_unique<TestEnv>(); }
  void cleanup() { env.reset(); }

  void exact_set_is_right() {
    std::unique_ptr<MultiQuestion> w(make<MultiQuestion>(record(RECORD)));
    Answers answers(w.get());
    QCOMPARE(w->buttons().size(), 4);
    QVERIFY(!w->validate()->isEnabled());
    QVERIFY(!press(w.get(), enter()));  // nothing ticked yet: Enter is not used
    // Positions count from 0 and the digit keys from 1: the choice at position 2 answers to key 3.
    QVERIFY(press(w.get(), digit_row(position_of(w.get(), true, 0) + 1)));
    QVERIFY(w->validate()->isEnabled());
    QCOMPARE(w->buttons()[position_of(w.get(), true, 0)]->badge_text(), QString("✓"));
    QCOMPARE(w->buttons()[position_of(w.get(), true, 0)]->option_state(), QString("selected"));
    QVERIFY(press(w.get(), keypad_digit(position_of(w.get(), true, 1) + 1)));
    // The ticked texts are joined by a comma and a space; neither "Un" nor "Deux" holds one, so
    // two parts mean two ticks.
    QCOMPARE(w->given_text().split(", ").size(), 2);
    QVERIFY(press(w.get(), keypad_enter()));
    QCOMPARE(answers.count(), 1);
    QVERIFY(answers.last());
    QVERIFY(w->validate()->isHidden());
    QCOMPARE(w->buttons()[position_of(w.get(), false, 0)]->option_state(), QString("dim"));
  }

  void one_wrong_tick_too_many_is_wrong() {
    std::unique_ptr<MultiQuestion> w(make<MultiQuestion>(record(RECORD), 4));
    Answers answers(w.get());
    w->toggle(position_of(w.get(), true, 0));
    w->toggle(position_of(w.get(), true, 1));
    const int wrong = position_of(w.get(), false, 0);
    w->toggle(wrong);
    QVERIFY(press(w.get(), enter()));
    QCOMPARE(answers.count(), 1);
    QVERIFY(!answers.last());
    QCOMPARE(w->buttons()[wrong]->option_state(), QString("bad"));
    QCOMPARE(w->buttons()[wrong]->badge_text(), QString("✗"));
    // Colors are given choice by choice: a ticked right choice turns good even though the answer
    // as a whole is wrong.
    QCOMPARE(w->buttons()[position_of(w.get(), true, 0)]->option_state(), QString("good"));
  }

  void untick_disables_validation_and_missing_right_choice_is_wrong() {
    std::unique_ptr<MultiQuestion> w(make<MultiQuestion>(record(RECORD), 9));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    Answers answers(w.get());
    OptionButton* b = w->buttons()[0];
    // Each press and release must count as exactly one toggle. A widget that reacted to both
    // events would undo its own tick and fail the check on ticked(0).
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    QVERIFY(w->ticked(0));
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    QVERIFY(!w->ticked(0));
    QCOMPARE(b->badge_text(), QString("○"));
    QVERIFY(!w->validate()->isEnabled());
    // One of the two right choices is ticked and no wrong one: an incomplete set is still a wrong
    // answer.
    w->toggle(position_of(w.get(), true, 0));
    click(w->validate());
    QCOMPARE(answers.count(), 1);
    QVERIFY(!answers.last());
    // The window is declared after w and so destroyed first, and a QWidget deletes its children.
    // Detaching w leaves it to its unique_ptr alone and avoids a double delete.
    w->setParent(nullptr);
  }

  void silent_keeps_ticks_until_reveal() {
    std::unique_ptr<MultiQuestion> w(make<MultiQuestion>(record(RECORD), 2, true));
    w->answer_correctly();
    // Answered in silent mode, the buttons still show only what was ticked, with no hint of right
    // or wrong.
    for (int pos = 0; pos < 4; ++pos)
      QCOMPARE(w->buttons()[pos]->option_state(), w->right_at(pos) ? QString("selected") : QString("normal"));
    w->reveal();
    for (int pos = 0; pos < 4; ++pos)
      QCOMPARE(w->buttons()[pos]->option_state(), w->right_at(pos) ? QString("good") : QString("dim"));
  }

  void answered_before_shown_leaves_no_stray_shadow() {
    std::unique_ptr<MultiQuestion> w(make<MultiQuestion>(record(RECORD)));
    w->answer_correctly();
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    QVERIFY(w->validate()->isHidden());
    // The shadow is a layer of its own, so a hidden button does not prove that its shadow is
    // hidden too.
    QVERIFY(UI::ShadowLayer::of(w->validate())->isHidden());
    w->setParent(nullptr);
  }

  void locked_ignores_toggles_and_keys() {
    std::unique_ptr<MultiQuestion> w(make<MultiQuestion>(record(RECORD)));
    Answers answers(w.get());
    // One tick is set before the lock, so Enter would have something to submit and only the lock
    // can stop it.
    w->toggle(0);
    w->set_locked(true);
    QVERIFY(!press(w.get(), digit_row(2)));
    QVERIFY(!press(w.get(), enter()));
    w->toggle(1);
    // The direct calls to toggle and submit go around the key handling, so the lock has to hold
    // inside them as well.
    w->submit();
    QVERIFY(!w->ticked(1));
    QCOMPARE(answers.count(), 0);
    QCOMPARE(w->given_text(), w->texts()[0]);
  }

  void digits_beyond_the_choices_are_not_used() {
    std::unique_ptr<MultiQuestion> w(make<MultiQuestion>(record(RECORD)));
    // With four choices, 5 is the first key past the end, and 0 would stand for position -1.
    QVERIFY(!press(w.get(), digit_row(5)));
    QVERIFY(!press(w.get(), digit_row(0)));
    QVERIFY(!press(w.get(), letter('A')));
  }

  void no_right_choice_is_refused() {
    for (const char* json :
         {R"({"id": "m-vide", "t": "multi", "ko": ["a", "b"]})", R"({"id": "m-rien", "t": "multi"})"}) {
      const QJsonObject q = record(json);
      QVERIFY(!Question::playable(q));
      // The two records have different ids, so each must leave its own trace in the log.
      QVERIFY(env->logged(q["id"].toString()));
    }
    std::unique_ptr<MultiQuestion> empty(make<MultiQuestion>(record(R"({"id": "m-rien", "t": "multi"})")));
    QVERIFY(empty->findChild<QWidget*>("Incomplete"));
    QVERIFY(!empty->validate()->isEnabled());
    QVERIFY(!press(empty.get(), enter()));
  }
};

QTEST_MAIN(TestMultiQuestion)
#include "test_multi.moc"
