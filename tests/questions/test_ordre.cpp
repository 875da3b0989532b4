// Put in order: the start is never solved, drag and drop by QTest mouse
// events through the in-app drag controller, taps that swap, the arrows, the
// keyboard, the reveal, silent mode, a drag cut short by a lock, and records
// with too few items.
#include <QApplication>

#include "kit/drag.h"
#include "kit/transform_effect.h"
#include "question_helpers.h"
#include "questions/ordre.h"
#include "test_env.h"

using namespace qh;

namespace {
// Rearranges rows by drag and drop, taps, arrow buttons and direct calls, and reads the result
// from current_order. That list holds one item index per place, counted in the record's order, so
// {0, 1, 2, 3} is the solved arrangement of this record. Tests call set_order first where they
// need a known start, because setup shuffles by seed. Submitting or locking freezes the
// arrangement, and a drag already under way must then end without moving anything or leaving a
// preview behind.
const char* FOUR = R"({"id": "o4", "t": "ordre", "items": ["un", "deux", "trois", "quatre"]})";

// Drags a row onto another with real mouse events: press, a move beyond the
// drag distance, a move over the target, release there.
void drag_row(QWidget* from, QWidget* onto, std::function<void()> midway = {}) {
  const QPoint start = from->rect().center();
  QTest::mousePress(from, Qt::LeftButton, {}, start);
  QTest::mouseMove(from, start + QPoint(0, QApplication::startDragDistance() + 4));
  // The events go to the pressed row for the whole drag, so the target's center is converted into
  // that row's coordinates, by way of global ones.
  const QPoint over = from->mapFromGlobal(onto->mapToGlobal(onto->rect().center()));
  QTest::mouseMove(from, over);
  // Runs with the button still down over the target, so a test can inspect or lock the widget in
  // mid-drag.
  if (midway) midway();
  QTest::mouseRelease(from, Qt::LeftButton, {}, over);
}

// A widget without a transform effect is drawn at full opacity, so it counts as 1.0.
double opacity(QWidget* w) {
  auto* effect = TransformEffect::of(w);
  return effect ? effect->opacity() : 1.0;
}
}  // namespace

class TestOrdreQuestion : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

 private slots:
  void initTestCase() { manual_frames(); }
  void init() { env = std::make_unique<TestEnv>(); }
  void cleanup() { env.reset(); }

  void never_starts_solved() {
    for (quint64 seed = 1; seed <= 30; ++seed) {
      std::unique_ptr<OrdreQuestion> two(make<OrdreQuestion>(record(R"({"t": "ordre", "items": ["a", "b"]})"), seed));
      // Two items have only two orders, so the unsolved one is known exactly for each seed.
      QCOMPARE(two->current_order(), QList<int>({1, 0}));
      std::unique_ptr<OrdreQuestion> four(make<OrdreQuestion>(record(FOUR), seed));
      // Four items have 24 orders, so a plain shuffle would come out solved about once in 24
      // tries; the 30 seeds give that a fair chance to show.
      QVERIFY(four->current_order() != QList<int>({0, 1, 2, 3}));
    }
  }

  void drag_first_row_onto_third() {
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(record(FOUR)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    w->set_order({0, 1, 2, 3});
    OptionButton* first = w->rows()[0];
    OptionButton* third = w->rows()[2];
    // A failing check inside the lambda returns from the lambda only. The flag is set on its last
    // line, so it also proves that the checks were reached and passed.
    bool saw_preview = false;
    drag_row(first, third, [&] {
      auto* drag = UI::Drag::current();
      QVERIFY(drag && drag->dragging());
      QWidget* preview = drag->preview();
      QVERIFY(preview);
      QCOMPARE(preview->objectName(), QString("DragPreview"));
      // The cast is unchecked and relies on the object name verified just above.
      QCOMPARE(static_cast<UI::Chip*>(preview)->text(), QString("un"));
      // The preview lies under the pointer, so it has to let mouse events through to what is
      // beneath it.
      QVERIFY(preview->testAttribute(Qt::WA_TransparentForMouseEvents));
      QCOMPARE(opacity(first), 0.5);
      saw_preview = true;
    });
    QVERIFY(saw_preview);
    // The drop inserts rather than swaps: taking item 0 out leaves {1, 2, 3}, and putting it back
    // at place 2 gives {1, 2, 0, 3}. A swap would give {2, 1, 0, 3}.
    QCOMPARE(w->current_order(), QList<int>({1, 2, 0, 3}));
    QVERIFY(!UI::Drag::current());
    QVERIFY(!window->findChild<QWidget*>("DragPreview"));
    for (OptionButton* row : w->rows()) QCOMPARE(opacity(row), 1.0);
    // Position chips follow the new order.
    QCOMPARE(w->rows()[2]->findChild<UI::Chip*>("Num")->text(), QString("3"));
    // The drag did not also count as a tap.
    QCOMPARE(w->selected(), -1);
    w->setParent(nullptr);
  }

  void drop_outside_the_rows_changes_nothing() {
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(record(FOUR)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    const QList<int> before = w->current_order();
    // The "Valider" button is a convenient target in the same window that is not a row.
    drag_row(w->rows()[1], w->validate());
    QCOMPARE(w->current_order(), before);
    QCOMPARE(opacity(w->rows()[1]), 1.0);
    w->setParent(nullptr);
  }

  void a_lock_during_the_drag_refuses_the_drop() {
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(record(FOUR)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    const QList<int> before = w->current_order();
    // The lock falls between the last move and the release, so the drop arrives at a widget that
    // was unlocked when the drag began.
    drag_row(w->rows()[0], w->rows()[3], [&] { w->set_locked(true); });
    QCOMPARE(w->current_order(), before);
    QVERIFY(!UI::Drag::current());
    QVERIFY(!window->findChild<QWidget*>("DragPreview"));
    // The dragged row is dimmed during the drag and must regain full opacity even when the drop is
    // refused.
    QCOMPARE(opacity(w->rows()[0]), 1.0);
    // And no new drag starts on a locked widget.
    OptionButton* row = w->rows()[1];
    QTest::mousePress(row, Qt::LeftButton, {}, row->rect().center());
    // 40 pixels is well past Qt's default drag distance of 10, so only the lock can keep a drag
    // from starting.
    QTest::mouseMove(row, row->rect().center() + QPoint(0, 40));
    QVERIFY(!UI::Drag::current());
    QTest::mouseRelease(row, Qt::LeftButton, {}, row->rect().center() + QPoint(0, 40));
    w->setParent(nullptr);
  }

  void taps_select_then_swap() {
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(record(FOUR)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    w->set_order({3, 2, 1, 0});
    click(w->rows()[0]);
    QCOMPARE(w->selected(), 0);
    QCOMPARE(w->rows()[0]->option_state(), QString("selected"));
    // A second tap on the selected row cancels the selection instead of swapping the row with
    // itself.
    click(w->rows()[0]);
    QCOMPARE(w->selected(), -1);
    QCOMPARE(w->rows()[0]->option_state(), QString("normal"));
    click(w->rows()[0]);
    click(w->rows()[3]);
    // Places 0 and 3 trade items and the middle stays: {3, 2, 1, 0} becomes {0, 2, 1, 3}.
    QCOMPARE(w->current_order(), QList<int>({0, 2, 1, 3}));
    QCOMPARE(w->selected(), -1);
    for (OptionButton* row : w->rows()) QCOMPARE(row->option_state(), QString("normal"));
    w->setParent(nullptr);
  }

  void arrows_move_one_place() {
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(record(FOUR)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    w->set_order({1, 0, 2, 3});
    // Rows are indexed by place: the arrow of the second row lifts item 0 above item 1.
    click(w->rows()[1]->findChild<QWidget*>("up"));
    QCOMPARE(w->current_order(), QList<int>({0, 1, 2, 3}));
    click(w->rows()[0]->findChild<QWidget*>("up"));    // not past the top
    click(w->rows()[3]->findChild<QWidget*>("down"));  // nor the bottom
    QCOMPARE(w->current_order(), QList<int>({0, 1, 2, 3}));
    w->move_down(0);
    QCOMPARE(w->current_order(), QList<int>({1, 0, 2, 3}));
    w->setParent(nullptr);
  }

  void enter_validates_and_reveal_numbers_wrong_rows() {
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(record(FOUR)));
    Answers answers(w.get());
    // Only the first two rows are out of place, so the reveal can be checked on wrong and right
    // rows at once.
    w->set_order({1, 0, 2, 3});
    // The text follows the places from top to bottom: item 1 is "deux", so it is read first.
    QCOMPARE(w->given_text(), QString("deux → un → trois → quatre"));
    QVERIFY(!press(w.get(), letter('A')));
    QVERIFY(!press(w.get(), digit_row(1)));
    QVERIFY(press(w.get(), enter()));
    QCOMPARE(answers.count(), 1);
    QVERIFY(!answers.last());
    QVERIFY(w->validate()->isHidden());
    QCOMPARE(w->rows()[0]->option_state(), QString("bad"));
    // The chip shows the row's place, then the place where its item belongs, both counted from 1:
    // item 1 stands first and belongs second.
    QCOMPARE(w->rows()[0]->findChild<UI::Chip*>("Num")->text(), QString("1 → 2"));
    QCOMPARE(w->rows()[1]->findChild<UI::Chip*>("Num")->text(), QString("2 → 1"));
    QCOMPARE(w->rows()[2]->option_state(), QString("good"));
    QCOMPARE(w->rows()[2]->findChild<UI::Chip*>("Num")->text(), QString("3"));
    // The arrows go: the rows no longer look movable.
    QVERIFY(w->rows()[0]->findChild<QWidget*>("up")->isHidden());
    // Locked: moves, taps and keys change nothing.
    w->move_up(1);
    w->tap(0);
    // Without the lock this would take item 1 from the top to the bottom and give {0, 2, 3, 1}.
    w->move_to(0, 3);
    QVERIFY(!press(w.get(), keypad_enter()));
    QCOMPARE(w->current_order(), QList<int>({1, 0, 2, 3}));
    QCOMPARE(answers.count(), 1);
  }

  void right_order_by_keypad_enter() {
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(record(FOUR)));
    Answers answers(w.get());
    // Only the shuffle avoids the solved order; set_order accepts it.
    w->set_order({0, 1, 2, 3});
    QVERIFY(press(w.get(), keypad_enter()));
    QVERIFY(answers.last());
    for (OptionButton* row : w->rows()) QCOMPARE(row->option_state(), QString("good"));
  }

  void silent_keeps_the_arrangement_plain() {
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(record(FOUR), 1, true));
    w->set_order({1, 0, 2, 3});
    w->submit();
    // In silent mode even the two misplaced rows stay plain until the reveal.
    for (OptionButton* row : w->rows()) QCOMPARE(row->option_state(), QString("normal"));
    w->reveal();
    QCOMPARE(w->rows()[0]->option_state(), QString("bad"));
  }

  void items_key_and_rejected_orders() {
    Question* base = Questions::create(record(R"({"t": "ordre"})"));
    auto* w = qobject_cast<OrdreQuestion*>(base);
    QVERIFY(w);
    // The key has to be set before setup, which reads the items from it; this record has no
    // "items" list to fall back on.
    w->set_items_key("etapes");
    Rng rng(1);
    w->setup(record(R"({"t": "ordre", "etapes": ["a", "b", "c"]})"), UI::ACCENT, &rng);
    QCOMPARE(w->rows().size(), 3);
    const QList<int> before = w->current_order();
    // The first list has the right length but repeats 0 and lacks 2; the second has two entries
    // for three rows. An order must name each item exactly once, or the old one stays.
    w->set_order({0, 0, 1});
    w->set_order({0, 1});
    QCOMPARE(w->current_order(), before);
    // The widget is held by a raw pointer and was given no window as parent, so it is deleted by
    // hand.
    delete w;
  }

  void too_few_items() {
    const QJsonObject none = record(R"({"id": "o-rien", "t": "ordre"})");
    const QJsonObject one = record(R"({"id": "o-un", "t": "ordre", "items": ["seul"]})");
    QVERIFY(!Question::playable(none));
    QVERIFY(!Question::playable(one));
    QVERIFY(env->logged("o-rien") && env->logged("o-un"));
    // Shown as they are: "Valider" alone, which counts as right.
    std::unique_ptr<OrdreQuestion> w(make<OrdreQuestion>(none));
    Answers answers(w.get());
    QVERIFY(w->rows().isEmpty());
    QVERIFY(press(w.get(), enter()));
    QVERIFY(answers.last());
    // With no rows there is nothing to join, so the text is empty and has no stray arrow.
    QCOMPARE(w->given_text(), QString());
    std::unique_ptr<OrdreQuestion> single(make<OrdreQuestion>(one));
    // A single item has only the solved order, so the rule against a solved start has to give way
    // here.
    QCOMPARE(single->current_order(), QList<int>({0}));
  }
};

QTEST_MAIN(TestOrdreQuestion)
#include "test_ordre.moc"
