#include <QtTest>

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/frame_clock.h"
#include "kit/accessibility.h"
#include "kit/fx.h"
#include "shell/base.h"
#include "shell/ring.h"

namespace {
QPushButton* make_button(QWidget* parent, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A bare screen with the ring on, shown as its own window.
class GridScreen : public ScreenBase {
 public:
  QList<QPushButton*> buttons;
  GridScreen() {
    keyboard_nav = true;
    auto* grid = new QGridLayout(this);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        auto* b = make_button(this, QString("%1%2").arg(r).arg(c));
        b->setFixedSize(120, 50);
        grid->addWidget(b, r, c);
        buttons << b;
      }
    resize(600, 400);
  }
};

// A screen with a row of buttons in a part of their own, beside a "back"
// button outside it (the button the ring must not fall back to).
class RowScreen : public ScreenBase {
 public:
  QPushButton* back = nullptr;
  QWidget* part = nullptr;
  QHBoxLayout* row = nullptr;
  QList<QPushButton*> buttons;
  RowScreen() {
    keyboard_nav = true;
    auto* column = new QVBoxLayout(this);
    back = make_button(this, "back");
    column->addWidget(back);
    part = new QWidget(this);
    row = new QHBoxLayout(part);
    for (int i = 0; i < 5; ++i) buttons << add(QString::number(i));
    column->addWidget(part);
    resize(800, 300);
  }
  QPushButton* add(const QString& text) {
    QPushButton* b = make_button(part, text);
    b->setFixedSize(100, 50);
    row->addWidget(b);
    b->show();
    return b;
  }
};

void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    FrameClock::instance().advance(1.0 / 60);
  }
}

bool key(ScreenBase& s, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false) {
  QKeyEvent e(QEvent::KeyPress, k, mods, QString(), repeat);
  return s.frame_key(&e);
}
}  // namespace

class TestRing : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { FrameClock::instance().set_manual(true); }

  void reading_order_data() {
    QTest::addColumn<QVector<QRectF>>("rects");
    QTest::addColumn<QVector<int>>("order");
    QTest::newRow("grille") << QVector<QRectF>{{200, 100, 50, 20}, {0, 0, 50, 20}, {100, 100, 50, 20}, {100, 0, 50, 20}}
                            << QVector<int>{1, 3, 2, 0};
    QTest::newRow("10 px : une ligne") << QVector<QRectF>{{100, 0, 50, 20}, {0, 10, 50, 20}} << QVector<int>{1, 0};
    QTest::newRow("14 px : deux lignes") << QVector<QRectF>{{100, 0, 50, 20}, {0, 14, 50, 20}} << QVector<int>{0, 1};
    // A chain 8 px apart: the line is measured from its first top, so C
    // (16 px below A) starts a new line; the order stays well defined.
    QTest::newRow("chaîne de 8 px") << QVector<QRectF>{{200, 0, 50, 20}, {100, 8, 50, 20}, {0, 16, 50, 20}}
                                    << QVector<int>{1, 0, 2};
  }
  void reading_order() {
    QFETCH(QVector<QRectF>, rects);
    QFETCH(QVector<int>, order);
    QCOMPARE(Ring::reading_order(rects), order);
  }

  void down_prefers_straight_below() {
    // From (0,0): one button 100 px straight below, one 60 px below but 40 px aside.
    const QVector<QRectF> rects{{0, 0, 40, 40}, {0, 100, 40, 40}, {40, 60, 40, 40}};
    QCOMPARE(Ring::arrow_target(rects, 0, Qt::Key_Down), 1);  // 100 < 60 + 2.5 × 40
    QCOMPARE(Ring::arrow_target(rects, 0, Qt::Key_Up), -1);
    QCOMPARE(Ring::arrow_target(rects, 0, Qt::Key_Left), -1);
  }

  void tab_visits_rows_and_wraps() {
    GridScreen s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QStringList seen;
    for (int i = 0; i < 10; ++i) {
      QVERIFY(key(s, Qt::Key_Tab));
      seen << s.ring_target()->text();
    }
    QCOMPARE(seen, (QStringList{"00", "01", "02", "10", "11", "12", "20", "21", "22", "00"}));
    QVERIFY(key(s, Qt::Key_Backtab));
    QCOMPARE(s.ring_target()->text(), QString("22"));
    QVERIFY(s.ring()->isVisible());
    QVERIFY(s.ring()->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QRect expected = QRect(s.ring_target()->mapTo(&s, QPoint()), s.ring_target()->size()).adjusted(-5, -5, 5, 5);
    QCOMPARE(s.ring()->geometry(), expected);
  }

  // The button the ring is on reports itself focused, and stops when the
  // ring moves on or is taken away.
  void the_ringed_button_alone_is_focused() {
    GridScreen s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    const auto focused = [&s] {
      QStringList names;
      for (QPushButton* b : s.buttons)
        if (b->property("ring_focus").toBool()) names << b->text();
      return names;
    };
    QVERIFY(key(s, Qt::Key_Tab));
    QCOMPARE(focused(), QStringList{"00"});
    QVERIFY(key(s, Qt::Key_Tab));
    QCOMPARE(focused(), QStringList{"01"});
    s.ring_clear();
    QCOMPARE(focused(), QStringList());
  }

  // The ring's button hides, turns inert or is rebuilt while the student moves
  // by keys: the ring goes on in the same part of the screen, never to "back".
  void ring_goes_on_when_its_button_goes_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("then");
    QTest::newRow("caché : le suivant") << "hide" << 2 << "3";
    QTest::newRow("désactivé : le suivant") << "disable" << 2 << "3";
    QTest::newRow("supprimé : le suivant") << "delete" << 2 << "3";
    QTest::newRow("le dernier : celui d'avant") << "hide" << 4 << "3";
    QTest::newRow("remplacé : le premier nouveau") << "rebuild" << 1 << "n0";
  }
  void ring_goes_on_when_its_button_goes() {
    QFETCH(QString, how);
    QFETCH(int, at);
    QFETCH(QString, then);
    RowScreen s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.ring_to(s.buttons[at]);
    settle();
    if (how == "hide") s.buttons[at]->hide();
    if (how == "disable") s.buttons[at]->setEnabled(false);
    if (how == "delete") delete s.buttons[at];
    if (how == "rebuild") {
      for (QPushButton* b : s.buttons) delete b;
      s.add("n0");
      s.add("n1");
    }
    settle();
    QVERIFY(s.ring_target());
    QCOMPARE(s.ring_target()->text(), then);
    QVERIFY(s.ring()->isVisible());
    QVERIFY(key(s, Qt::Key_Return));  // Enter presses the new button, not "back"
  }

  // New answers in the ring's part: the ring waits hidden on the first one, so
  // that no answer looks chosen; the next Tab shows it there.
  void ring_waits_hidden_on_a_new_answer() {
    RowScreen s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.ring_to(s.buttons[3]);
    settle();
    for (QPushButton* b : s.buttons) delete b;
    QPushButton* first = s.add("A");
    UI::mark_answer(first);
    UI::mark_answer(s.add("B"));
    settle();
    QVERIFY(!s.ring_target());
    QVERIFY(!s.ring()->isVisible());
    QVERIFY(s.ring_shown());
    QCOMPARE(s.ring_waiting_on(), first);
    QVERIFY(!key(s, Qt::Key_Return));  // nothing is answered by the old key
    QVERIFY(key(s, Qt::Key_Tab));
    QCOMPARE(s.ring_target(), first);
    QVERIFY(s.ring()->isVisible());
    // ring_into a part whose first button is an answer waits the same way.
    QVERIFY(s.ring_into(s.part));
    QVERIFY(!s.ring()->isVisible());
    QCOMPARE(s.ring_waiting_on(), first);
  }

  // Moved away by the program (no ring shown): nothing follows.
  void a_hidden_ring_stays_hidden() {
    RowScreen s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.ring_to(s.buttons[1]);
    s.ring_clear();
    s.buttons[1]->hide();
    settle();
    QVERIFY(!s.ring_target());
    QVERIFY(!s.ring()->isVisible());
  }

  void arrows_move_without_wrapping() {
    GridScreen s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QVERIFY(key(s, Qt::Key_Right));  // no ring yet: goes to the first
    QCOMPARE(s.ring_target()->text(), QString("00"));
    key(s, Qt::Key_Right);
    key(s, Qt::Key_Right);
    QCOMPARE(s.ring_target()->text(), QString("02"));
    QVERIFY(key(s, Qt::Key_Right));  // consumed, but stays
    QCOMPARE(s.ring_target()->text(), QString("02"));
    key(s, Qt::Key_Down);
    QCOMPARE(s.ring_target()->text(), QString("12"));
  }

  void tiny_disabled_and_hidden_buttons_are_skipped() {
    GridScreen s;
    s.buttons[1]->setFixedWidth(6);
    s.buttons[2]->setEnabled(false);
    s.buttons[3]->hide();
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QStringList names;
    for (QAbstractButton* b : s.ring_candidates()) names << b->text();
    QCOMPARE(names, (QStringList{"00", "11", "12", "20", "21", "22"}));
  }

  void enter_presses_the_target_once_and_ignores_repeats() {
    GridScreen s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    int clicks = 0;
    QObject::connect(s.buttons[0], &QPushButton::clicked, [&] { ++clicks; });
    QVERIFY(!key(s, Qt::Key_Return));  // no ring, no dialog: not consumed
    key(s, Qt::Key_Tab);
    QVERIFY(key(s, Qt::Key_Return));
    QVERIFY(key(s, Qt::Key_Space, Qt::NoModifier, true));  // a repeat is swallowed
    QCOMPARE(clicks, 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(s.ring_owns_key(&enter));
    s.buttons[0]->setEnabled(false);
    QVERIFY(!s.ring_owns_key(&enter));
  }

  void enter_squeezes_the_target_briefly() {
    GridScreen s;
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    key(s, Qt::Key_Tab);
    QAbstractButton* target = s.ring_target();
    QVERIFY(key(s, Qt::Key_Return));
    QVERIFY(Fx::running(target));
    // Down to 0.96 at 45 % of 0.15 s, then back to rest by 0.15 s.
    for (int i = 0; i < 4; ++i) FrameClock::instance().advance(0.0675 / 4);
    QVERIFY(std::abs(Fx::pose(target).scale - 0.96) < 0.002);
    for (int i = 0; i < 6; ++i) FrameClock::instance().advance(0.02);
    QVERIFY(!Fx::running(target));
    QCOMPARE(Fx::pose(target).scale, 1.0);
  }

  void keys_are_left_alone_when_the_ring_is_off() {
    GridScreen s;
    s.keyboard_nav = false;
    s.show();
    QVERIFY(!key(s, Qt::Key_Tab));
    QVERIFY(!key(s, Qt::Key_Down));
  }

  void tab_reaches_a_button_below_the_visible_part_and_scrolls() {
    ScreenBase s;
    s.keyboard_nav = true;
    auto* outer = new QVBoxLayout(&s);
    auto* area = new QScrollArea(&s);
    area->setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    QList<QPushButton*> list;
    for (int i = 0; i < 30; ++i) {
      auto* b = make_button(inner, QString::number(i));
      b->setFixedHeight(60);
      column->addWidget(b);
      list << b;
    }
    area->setWidget(inner);
    outer->addWidget(area);
    s.resize(400, 300);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QCOMPARE(s.ring_candidates().size(), 30);  // scrolled out of view still counts
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    key(s, Qt::Key_Backtab);  // first Tab with no ring goes to the first...
    QCOMPARE(s.ring_target(), list[0]);
    key(s, Qt::Key_Backtab);  // ...then back wraps to the last
    QCOMPARE(s.ring_target(), list[29]);
    QVERIFY(area->verticalScrollBar()->value() > 0);
    const QRect seen = area->viewport()->rect();
    const QRect at(list[29]->mapTo(area->viewport(), QPoint()), list[29]->size());
    QVERIFY(seen.contains(at));
  }
};

QTEST_MAIN(TestRing)
#include "test_ring.moc"
