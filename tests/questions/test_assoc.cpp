// Match pairs: links by taps, a right item taken from another link, the next
// unlinked left item selected, pair colors, judging, given_text, the reveal,
// the locked state and pairs that lack a side.
#include "question_helpers.h"
#include "questions/assoc.h"
#include "test_env.h"

using namespace qh;

namespace {
const char* THREE =
    R"({"id": "a3", "t": "assoc", "paires": [["chat", "miaou"], ["chien", "ouaf"], ["vache", "meuh"]]})";

// Right display position of the partner of the left item at `left`.
int partner(const AssocQuestion* w, int left) {
  const int pair = w->left_buttons()[left]->property("pair").toInt();
  for (int r = 0; r < w->right_buttons().size(); ++r)
    if (w->right_buttons()[r]->property("pair").toInt() == pair) return r;
  return -1;
}
}  // namespace

class TestAssocQuestion : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

 private slots:
  void initTestCase() { manual_frames(); }
  void init() { env = std::make_unique<TestEnv>(); }
  void cleanup() { env.reset(); }

  void right_links_by_pointer_then_right_items_only() {
    std::unique_ptr<AssocQuestion> w(make<AssocQuestion>(record(THREE)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    Answers answers(w.get());
    QCOMPARE(w->selected_left(), -1);
    QVERIFY(!w->validate()->isEnabled());
    OptionButton* l0 = w->left_buttons()[0];
    QTest::mousePress(l0, Qt::LeftButton, {}, l0->rect().center());
    QCOMPARE(w->selected_left(), 0);
    QCOMPARE(l0->option_state(), QString("selected"));
    // After each link the first unlinked left item waits: right taps suffice.
    for (int left = 0; left < 3; ++left) {
      QCOMPARE(w->selected_left(), left);
      OptionButton* r = w->right_buttons()[partner(w.get(), left)];
      QTest::mousePress(r, Qt::LeftButton, {}, r->rect().center());
      QTest::mouseRelease(r, Qt::LeftButton, {}, r->rect().center());
    }
    QCOMPARE(w->selected_left(), -1);
    QVERIFY(w->validate()->isEnabled());
    // Pair colors by left display position, on both sides of the link.
    const QColor c0 = AssocQuestion::PAIR_COLORS()[0];
    QCOMPARE(l0->option_state(), QString("pair"));
    QCOMPARE(l0->looks().normal.border_color, c0);
    QCOMPARE(l0->looks().normal.bg, UI::blended(UI::WHITE, c0, 0.18));
    QCOMPARE(w->right_buttons()[partner(w.get(), 0)]->looks().normal.border_color, c0);
    QVERIFY(press(w.get(), enter()));
    QCOMPARE(answers.count(), 1);
    QVERIFY(answers.last());
    for (OptionButton* b : w->left_buttons()) QCOMPARE(b->option_state(), QString("good"));
    for (OptionButton* b : w->right_buttons()) QCOMPARE(b->option_state(), QString("dim"));
    w->setParent(nullptr);
  }

  void a_taken_right_item_leaves_its_old_link() {
    std::unique_ptr<AssocQuestion> w(make<AssocQuestion>(record(THREE), 3));
    w->tap_left(0);
    w->tap_right(0);
    QCOMPARE(w->link_of(0), 0);
    QCOMPARE(w->selected_left(), 1);
    w->tap_right(0);  // left 1 takes right 0 away from left 0
    QCOMPARE(w->link_of(1), 0);
    QCOMPARE(w->link_of(0), -1);
    QCOMPARE(w->selected_left(), 0);
    QCOMPARE(w->left_buttons()[0]->option_state(), QString("selected"));
    // With nothing selected a right tap only unlinks.
    w->tap_right(1);  // links left 0 → right 1, selects left 2
    w->tap_right(2);  // links left 2 → right 2; all linked, nothing selected
    QCOMPARE(w->selected_left(), -1);
    w->tap_right(1);
    QCOMPARE(w->link_of(0), -1);
    QCOMPARE(w->selected_left(), -1);
    QVERIFY(!w->validate()->isEnabled());
    // Tapping a linked left item unlinks and selects it.
    w->tap_left(1);
    QCOMPARE(w->link_of(1), -1);
    QCOMPARE(w->selected_left(), 1);
  }

  void wrong_links_given_text_and_reveal() {
    std::unique_ptr<AssocQuestion> w(make<AssocQuestion>(record(THREE), 5));
    Answers answers(w.get());
    // Left 0 gets left 1's partner and the other way round; left 2 its own.
    w->tap_left(0);
    w->tap_right(partner(w.get(), 1));
    w->tap_right(partner(w.get(), 0));
    w->tap_right(partner(w.get(), 2));
    const QString t0 = w->left_buttons()[0]->choice_text();
    const QString given = w->given_text();
    QCOMPARE(given.split(" · ").size(), 3);
    QVERIFY(given.startsWith(t0 + " : " + w->right_buttons()[partner(w.get(), 1)]->choice_text()));
    QVERIFY(press(w.get(), keypad_enter()));
    QVERIFY(!answers.last());
    QCOMPARE(w->left_buttons()[0]->option_state(), QString("bad"));
    QCOMPARE(w->left_buttons()[0]->choice_text(), t0 + " → " + w->right_buttons()[partner(w.get(), 0)]->choice_text());
    QCOMPARE(w->left_buttons()[2]->option_state(), QString("good"));
    QVERIFY(w->validate()->isHidden());
    // Locked now.
    w->tap_left(0);
    w->tap_right(0);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(w->selected_left(), -1);
  }

  void unlinked_items_read_as_question_marks() {
    std::unique_ptr<AssocQuestion> w(make<AssocQuestion>(record(THREE)));
    QCOMPARE(w->given_text().count("?"), 3);
    QVERIFY(!press(w.get(), enter()));
    QVERIFY(!press(w.get(), digit_row(1)));
  }

  void locked_from_outside() {
    std::unique_ptr<AssocQuestion> w(make<AssocQuestion>(record(THREE)));
    Answers answers(w.get());
    w->set_locked(true);
    w->tap_left(0);
    QCOMPARE(w->selected_left(), -1);
    w->answer_correctly();
    QCOMPARE(answers.count(), 0);
  }

  void silent_keeps_colors_off_until_reveal() {
    std::unique_ptr<AssocQuestion> w(make<AssocQuestion>(record(THREE), 2, true));
    Answers answers(w.get());
    w->answer_correctly();
    QVERIFY(answers.last());
    QCOMPARE(w->left_buttons()[0]->option_state(), QString("pair"));
    w->reveal();
    QCOMPARE(w->left_buttons()[0]->option_state(), QString("good"));
  }

  void pairs_that_lack_a_side() {
    const QJsonObject q =
        record(R"({"id": "a-bancal", "t": "assoc", "paires": [["chat", "miaou"], ["chien"], ["", "meuh"]]})");
    QVERIFY(!Question::playable(q));
    QVERIFY(env->logged("a-bancal"));
    std::unique_ptr<AssocQuestion> w(make<AssocQuestion>(q));
    QCOMPARE(w->left_buttons().size(), 1);  // only the whole pair is shown
    Answers answers(w.get());
    w->answer_correctly();
    QVERIFY(answers.last());
    const QJsonObject none = record(R"({"id": "a-rien", "t": "assoc"})");
    QVERIFY(!Question::playable(none));
    std::unique_ptr<AssocQuestion> empty(make<AssocQuestion>(none));
    QVERIFY(!empty->validate()->isEnabled());
    QVERIFY(empty->findChild<QWidget*>("Incomplete"));
  }
};

QTEST_MAIN(TestAssocQuestion)
#include "test_assoc.moc"
