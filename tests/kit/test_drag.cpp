// The in-app drag controller: a drag starts only past the drag distance,
// its preview follows the pointer and never hides the target, the target
// decides at release time, and a source that is freed or hidden mid-drag
// leaves nothing behind.
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include "kit/drag.h"
#include "kit/transform_effect.h"

namespace {

// Drives a UI::Drag with simulated mouse events in a real window that holds a source, a target and
// a plain child inside the target. Scene builds the widgets and attaches the controller, and
// start() presses and moves just far enough to begin a drag. Later moves and releases are mostly
// sent to the source, in its own coordinates, even when the pointer is over the target. The
// outcome is read from what Target recorded, from the ended signal and from the preview left in
// the window.
class Target : public QWidget, public UI::DropTarget {
 public:
  bool accept = true;
  QList<UI::DropInfo> drops;
  // Counts the questions, so a test can check when the target is consulted as well as its answer.
  int asked = 0;
  bool accepts_drop(const UI::DropInfo&) override {
    ++asked;
    return accept;
  }
  void drop(const UI::DropInfo& info) override { drops << info; }
};

struct Scene {
  QWidget window;
  QWidget* source = new QWidget(&window);
  Target* target = new Target;
  QWidget* inner = new QWidget(target);  // a child without a drop of its own
  UI::Drag* drag = nullptr;
  Scene() {
    // The target is created without a parent; from here the window owns it, and inner along with
    // it.
    target->setParent(&window);
    window.resize(600, 400);
    source->setGeometry(20, 20, 120, 60);
    target->setGeometry(300, 200, 200, 150);
    inner->setGeometry(20, 20, 100, 60);
    drag = UI::Drag::attach(source, {.can_start = [] { return true; },
                                     .payload = [] { return QVariant(42); },
                                     .make_preview =
                                         [] {
                                           auto* p = new QWidget;
                                           p->setObjectName("Preview");
                                           p->resize(80, 30);
                                           return p;
                                         }});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  // Gives the centre of w in the source's coordinates. For inner, the centre is (369, 249) in the
  // window, and with the source at (20, 20) that becomes (349, 229).
  QPoint in_source(QWidget* w) const { return source->mapFromGlobal(w->mapToGlobal(w->rect().center())); }
  void start() {
    QTest::mousePress(source, Qt::LeftButton, {}, QPoint(10, 10));
    // Two pixels past the drag distance, read from Qt because it can differ between systems.
    QTest::mouseMove(source, QPoint(10, 10 + QApplication::startDragDistance() + 2));
  }
};

}  // namespace

class TestDrag : public QObject {
  Q_OBJECT

 private slots:
  void drop_on_a_child_of_the_target() {
    Scene s;
    QSignalSpy ended(s.drag, &UI::Drag::ended);
    s.start();
    QVERIFY(s.drag->dragging());
    QWidget* preview = s.drag->preview();
    // make_preview returns a widget without a parent, so the controller must have placed it in the
    // source's window.
    QVERIFY(preview && preview->parentWidget() == &s.window);
    QVERIFY(preview->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(TransformEffect::of(s.source)->opacity(), 0.5);
    const QPoint over = s.in_source(s.inner);
    QTest::mouseMove(s.source, over);
    // The preview is centred under the pointer, right over the target.
    const QPoint pointer = s.window.mapFromGlobal(s.source->mapToGlobal(over));
    // The preview has an even width and height, so its centre falls between pixels and may be
    // rounded.
    QVERIFY((preview->geometry().center() - pointer).manhattanLength() <= 2);
    QTest::mouseRelease(s.source, Qt::LeftButton, {}, over);
    QCOMPARE(s.target->drops.size(), 1);
    QCOMPARE(s.target->drops[0].payload.toInt(), 42);
    QCOMPARE(s.target->drops[0].source.data(), s.source);
    QCOMPARE(ended.size(), 1);
    // The signal's first argument tells whether the drag ended in a drop.
    QVERIFY(ended[0][0].toBool());
    // findChild also finds hidden widgets, so the preview must have left the window, not just be
    // out of sight.
    QVERIFY(!s.window.findChild<QWidget*>("Preview"));
    QVERIFY(!TransformEffect::of(s.source));
    QVERIFY(!UI::Drag::current());
  }

  void a_refusing_target_gets_nothing() {
    Scene s;
    QSignalSpy ended(s.drag, &UI::Drag::ended);
    s.target->accept = false;
    s.start();
    const QPoint over = s.in_source(s.target);
    QTest::mouseMove(s.source, over);
    QTest::mouseRelease(s.source, Qt::LeftButton, {}, over);
    // One question for a move and a release over the target: moving across it asks nothing.
    QCOMPARE(s.target->asked, 1);
    QVERIFY(s.target->drops.isEmpty());
    QVERIFY(!ended[0][0].toBool());
  }

  void short_moves_and_refused_starts_are_no_drag() {
    Scene s;
    QTest::mousePress(s.source, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(s.source, QPoint(11, 11));
    QVERIFY(!s.drag->dragging());
    QTest::mouseRelease(s.source, Qt::LeftButton, {}, QPoint(11, 11));
    // Attaching again must change the rules of the controller already there. If the first
    // can_start still applied, s.drag would begin a drag at the next start().
    UI::Drag::attach(s.source, {.can_start = [] { return false; }});
    s.start();
    QVERIFY(!s.drag->dragging());
    QTest::mouseRelease(s.source, Qt::LeftButton, {}, QPoint(10, 30));
  }

  void a_source_freed_mid_drag_leaves_nothing() {
    Scene s;
    s.start();
    QVERIFY(UI::Drag::current());
    delete s.source;
    QVERIFY(!UI::Drag::current());
    QVERIFY(!s.window.findChild<QWidget*>("Preview"));
    // The source is gone, so the release goes to the window, at a point inside the target's
    // rectangle.
    QTest::mouseRelease(&s.window, Qt::LeftButton, {}, QPoint(350, 250));
    QVERIFY(s.target->drops.isEmpty());
  }

  void a_source_hidden_mid_drag_cancels() {
    Scene s;
    QSignalSpy ended(s.drag, &UI::Drag::ended);
    s.start();
    s.source->hide();
    // Hiding is enough to end the drag, with no mouse release and exactly one signal.
    QCOMPARE(ended.size(), 1);
    QVERIFY(!s.window.findChild<QWidget*>("Preview"));
    QVERIFY(!s.drag->dragging());
  }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestDrag)
#include "test_drag.moc"
