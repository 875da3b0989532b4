// Sort into boxes: the first label waits selected, digits place it, taps
// move labels back, a drag by mouse events, judging, given_text, the reveal
// (with a category index outside the boxes), the locked state and records
// without boxes or labels.
#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include "kit/drag.h"
#include "question_helpers.h"
#include "questions/tri.h"
#include "test_env.h"

using namespace qh;

namespace {
// The number beside each label is its index in "cats": "carotte" has 1 and belongs in "Légumes".
const char* RECORD = R"({"id": "t1", "t": "tri", "cats": ["Fruits", "Légumes"],
  "items": [["pomme", 0], ["poire", 0], ["carotte", 1]]})";

// Searches by the "label" property and not by text(), because judging adds the right box to the
// text of a misplaced label. Returns null when no label matches.
UI::KeyButton* label_named(const TriQuestion* w, const QString& text) {
  for (UI::KeyButton* l : w->chips())
    if (l->property("label").toString() == text) return l;
  return nullptr;
}
}  // namespace

// Moves labels between the pool and the boxes by keys, taps, drags or direct place() calls, then
// submits and checks the verdict, the label states and the answer text. Boxes count from 0, and
// box_of() gives -1 for a label still in the pool.
class TestTriQuestion : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

 private slots:
  void initTestCase() { manual_frames(); }
  // Runs before every test function, so the log starts afresh for each of them.
  void init() { env = std::make_unique<TestEnv>(); }
  void cleanup() { env.reset(); }

  void a_full_box_grows_inside_a_scrolling_card() {
    // Six long labels all go to the first box: the box (and the card above it)
    // must grow to hold them, not cut them at the box's first height.
    const char* many = R"({"id": "t2", "t": "tri", "cats": ["Sériation", "Classification"],
      "items": [["Ranger des baguettes de la plus petite à la plus grande", 0], ["Ordonner des ronds selon leur taille", 0],
                ["Trouver une baguette plus grande que la verte", 0], ["Placer une baguette dans l'escalier", 0],
                ["Désigner la baguette juste plus petite", 0], ["Intercaler une baguette oubliée", 0]]})";
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    // A plain pointer is enough here: the layout gives w to inner, and the scroll area owns inner.
    TriQuestion* w = make<TriQuestion>(record(many));
    column->addWidget(w);
    column->addStretch();
    area.setWidget(inner);
    area.resize(900, 600);
    area.show();
    // The geometry checks below need a window that is really shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    while (w->remaining() > 0) QVERIFY(press(w, digit_row(1)));
    // Lets the pending layout requests run, otherwise the sizes read next could date from before
    // the last labels were placed.
    QCoreApplication::processEvents();
    QWidget* box = w->findChildren<QWidget*>("Box").value(0);
    QVERIFY(box);
    for (UI::KeyButton* l : w->chips()) {
      // The label's rectangle in box coordinates. QRect::bottom() is top + height - 1, so a bottom
      // strictly under the box height means the label ends inside.
      const QRect r(l->mapTo(box, QPoint(0, 0)), l->size());
      QVERIFY2(r.bottom() < box->height(), qPrintable(QString("%1 > %2").arg(r.bottom()).arg(box->height())));
    }
    const QRect valid(w->validate()->mapTo(w, QPoint(0, 0)), w->validate()->size());
    // The validate button must start at or below the lower edge of the box, so the grown box has
    // pushed it down and does not cover it.
    QVERIFY(valid.top() >= box->mapTo(w, QPoint(0, box->height())).y());
  }

  void digits_sort_one_label_after_another() {
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(record(RECORD)));
    Answers answers(w.get());
    QCOMPARE(w->remaining(), 3);
    QCOMPARE(w->selected(), w->pool().first());
    QCOMPARE(w->selected()->property("state").toString(), QString("selected"));
    QVERIFY(!w->validate()->isEnabled());
    QVERIFY(!press(w.get(), digit_row(3)));  // there are two boxes
    while (w->remaining() > 0) {
      // The "cat" property counts from 0 and digits from 1, so "carotte" with 1 takes digit 2. The
      // loop relies on each placement selecting the next waiting label; after the last one nothing
      // is selected.
      const int cat = w->selected()->property("cat").toInt();
      QVERIFY(press(w.get(), digit_row(cat + 1)));
    }
    QVERIFY(w->validate()->isEnabled());
    QCOMPARE(w->selected(), nullptr);
    // The answer text lists misplaced labels only, so a perfect sort gives an empty string.
    QCOMPARE(w->given_text(), QString());
    QVERIFY(press(w.get(), enter()));
    QCOMPARE(answers.count(), 1);
    QVERIFY(answers.last());
    for (UI::KeyButton* l : w->chips()) QCOMPARE(l->property("state").toString(), QString("good"));
  }

  void wrong_box_given_text_and_reveal() {
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(record(RECORD)));
    Answers answers(w.get());
    w->place(label_named(w.get(), "carotte"), 0);
    w->place(label_named(w.get(), "pomme"), 1);
    w->place(label_named(w.get(), "poire"), 0);
    // "poire" is in its right box and stays out of the text. The arrows name the box chosen by the
    // player.
    QCOMPARE(w->given_text(), QString("mal rangé : carotte → Fruits, pomme → Légumes"));
    QVERIFY(press(w.get(), keypad_enter()));
    QVERIFY(!answers.last());
    // Here the arrow names the right box, unlike in given_text().
    QCOMPARE(label_named(w.get(), "carotte")->text(), QString("carotte  → Légumes"));
    QCOMPARE(label_named(w.get(), "carotte")->property("state").toString(), QString("bad"));
    QCOMPARE(label_named(w.get(), "poire")->property("state").toString(), QString("good"));
    QVERIFY(w->validate()->isHidden());
    // The answer text keeps the label's own text after the reveal.
    QCOMPARE(w->given_text(), QString("mal rangé : carotte → Fruits, pomme → Légumes"));
  }

  void taps_select_place_and_take_back() {
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(record(RECORD)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    UI::KeyButton* second = w->pool()[1];
    click(second);
    QCOMPARE(w->selected(), second);
    QCOMPARE(w->pool().first()->property("state").toString(), QString("normal"));
    // A second tap on the selected label deselects it; the third tap below selects it again for
    // the box.
    click(second);
    QCOMPARE(w->selected(), nullptr);
    click(second);
    UI::Panel* box = w->box(1);
    // The press lands near the lower edge of a box that is still empty, so it reaches the box
    // itself and not a label.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 8));
    QCOMPARE(w->box_of(second), 1);
    QCOMPARE(w->remaining(), 2);
    QCOMPARE(w->selected(), w->pool().first());  // the update selects the next one
    // A tap on a placed label sends it back to the end of the pool.
    click(second);
    QCOMPARE(w->box_of(second), -1);
    QCOMPARE(w->pool().last(), second);
    QCOMPARE(w->selected(), w->pool().first());
    w->setParent(nullptr);
  }

  void drag_a_label_into_a_box() {
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(record(RECORD)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    UI::KeyButton* label = label_named(w.get(), "carotte");
    UI::Panel* box = w->box(1);
    const QPoint start = label->rect().center();
    QTest::mousePress(label, Qt::LeftButton, {}, start);
    // The move goes 4 px beyond the system's drag threshold; a shorter one would still count as a
    // tap.
    QTest::mouseMove(label, start + QPoint(QApplication::startDragDistance() + 4, 0));
    QVERIFY(UI::Drag::current());
    QWidget* preview = UI::Drag::current()->preview();
    QVERIFY(preview);
    auto* pill = static_cast<UI::KeyButton*>(preview);
    QCOMPARE(pill->text(), QString("carotte"));
    QCOMPARE(pill->looks().normal.border_color, UI::ACCENT);
    // The label receives the mouse events during the whole drag, so the centre of the box is
    // converted to the label's own coordinates.
    const QPoint over = label->mapFromGlobal(box->mapToGlobal(box->rect().center()));
    QTest::mouseMove(label, over);
    QTest::mouseRelease(label, Qt::LeftButton, {}, over);
    QCOMPARE(w->box_of(label), 1);
    QVERIFY(!window->findChild<QWidget*>("DragPreview"));
    // Dropped on the pool, nothing happens: only boxes take labels.
    UI::KeyButton* other = label_named(w.get(), "pomme");
    const QPoint start2 = other->rect().center();
    QTest::mousePress(other, Qt::LeftButton, {}, start2);
    QTest::mouseMove(other, start2 + QPoint(QApplication::startDragDistance() + 4, 0));
    // Released just past the threshold: the drag has begun, but the pointer has not reached a box.
    QTest::mouseRelease(other, Qt::LeftButton, {}, start2 + QPoint(QApplication::startDragDistance() + 4, 0));
    QCOMPARE(w->box_of(other), -1);
    w->setParent(nullptr);
  }

  void labels_measure_their_whole_text() {
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(record(RECORD)));
    std::unique_ptr<QWidget> window(show_in_window(w.get()));
    for (UI::KeyButton* l : w->chips()) {
      QCOMPARE(l->height(), 44);
      QCOMPARE(l->looks().normal.border, QMarginsF(2, 2, 2, 4));
      // The text fits between the inner margins without an ellipsis.
      QVERIFY(l->text_rect().width() + 0.5 >= QFontMetricsF(l->font()).horizontalAdvance(l->text()));
    }
    QCOMPARE(w->box(0)->minimumHeight(), 130);
    w->setParent(nullptr);
  }

  void locked_ignores_gestures() {
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(record(RECORD)));
    Answers answers(w.get());
    w->set_locked(true);
    QVERIFY(!press(w.get(), digit_row(1)));
    // These calls bypass the key handling, so the methods themselves must respect the lock.
    // answer_correctly() must neither move a label nor emit an answer.
    w->tap_box(0);
    w->place(w->chips()[0], 0);
    w->tap_label(w->chips()[1]);
    QCOMPARE(w->remaining(), 3);
    w->answer_correctly();
    QCOMPARE(answers.count(), 0);
  }

  void silent_then_reveal() {
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(record(RECORD), 1, true));
    w->answer_correctly();
    // In silent mode even correctly placed labels keep their normal look until reveal().
    for (UI::KeyButton* l : w->chips()) QCOMPARE(l->property("state").toString(), QString("normal"));
    w->reveal();
    for (UI::KeyButton* l : w->chips()) QCOMPARE(l->property("state").toString(), QString("good"));
  }

  void a_category_outside_the_boxes() {
    // With two boxes the valid indexes are 0 and 1: 5 is past the end and -1 before the start.
    const QJsonObject q = record(R"({"id": "t-hors", "t": "tri", "cats": ["A", "B"],
      "items": [["un", 0], ["deux", 5], ["trois", -1]]})");
    QVERIFY(!Question::playable(q));
    QVERIFY(env->logged("t-hors"));
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(q));
    Answers answers(w.get());
    w->place(label_named(w.get(), "un"), 0);
    w->place(label_named(w.get(), "deux"), 1);
    w->place(label_named(w.get(), "trois"), 0);
    w->submit();
    QVERIFY(!answers.last());  // such a label is never in its box
    // No box name exists for such an index, so a question mark takes its place.
    QCOMPARE(label_named(w.get(), "deux")->text(), QString("deux  → ?"));
    QCOMPARE(label_named(w.get(), "trois")->text(), QString("trois  → ?"));
    // The damaged items do not spoil the judging of the valid one.
    QCOMPARE(label_named(w.get(), "un")->property("state").toString(), QString("good"));
  }

  void no_labels_or_no_boxes() {
    const QJsonObject empty = record(R"({"id": "t-vide", "t": "tri", "cats": ["A"]})");
    QVERIFY(!Question::playable(empty));
    std::unique_ptr<TriQuestion> w(make<TriQuestion>(empty));
    Answers answers(w.get());
    // With no label left to place, validation is open from the start, and the answer counts as
    // right because nothing is misplaced.
    QVERIFY(w->validate()->isEnabled());
    QVERIFY(press(w.get(), enter()));
    QVERIFY(answers.last());
    const QJsonObject boxless = record(R"({"id": "t-sans-boite", "t": "tri", "items": [["un", 0]]})");
    QVERIFY(!Question::playable(boxless));
    std::unique_ptr<TriQuestion> b(make<TriQuestion>(boxless));
    QVERIFY(b->findChild<QWidget*>("Incomplete"));
    // The opposite case: one label waits and no box can take it, so validation stays closed.
    QVERIFY(!b->validate()->isEnabled());
    QVERIFY(!press(b.get(), digit_row(1)));
  }
};

// Supplies main() and the application object; the moc include below serves the class defined in
// this source file.
QTEST_MAIN(TestTriQuestion)
#include "test_tri.moc"
