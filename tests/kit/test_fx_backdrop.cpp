// The backdrop: a stable seeded layout, the tint blend, still shapes with
// reduced motion, and repaints limited to what moves.
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QThreadPool>

#include "core/frame_clock.h"
#include "core/rng.h"
#include "kit/backdrop.h"
#include "kit/mascot.h"
#include "kit/transform_effect.h"
#include "kit/ui_state.h"
#include "kit/ui_widgets.h"
#include "kit/veil.h"

// Sums the area of every repaint the backdrop receives.
class PaintSpy : public QObject {
 public:
  qint64 area = 0;
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) area += qint64(r.width()) * r.height();
    }
    return false;
  }
};

// A window with the backdrop and a mascot over it whose eyes rest, shown.
struct Scene {
  QWidget root;
  Backdrop* backdrop = new Backdrop(&root);
  Mascot* mascot = new Mascot(&root, 120);
  Scene() {
    root.resize(600, 400);
    backdrop->setGeometry(root.rect());
    mascot->move(240, 140);
    mascot->set_pointer_source([] { return QPoint(60, 60); });
    root.show();
  }
};

class TestBackdrop : public QObject {
  Q_OBJECT
  FrameClock& clock = FrameClock::instance();
  void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  // Shown, and a second on: the first tint and the first steps are behind.
  bool settled(Scene& scene) {
    if (!QTest::qWaitForWindowExposed(&scene.root)) return false;
    clock.run_for(1.0);
    settle();
    return true;
  }

 private slots:
  void initTestCase() {
    clock.set_manual(true);
    // The mascot's blink times are drawn from its generator: the same ones at every run.
    Rng::set_seed_source([] { return quint64(20261230); });
  }
  void cleanupTestCase() { Rng::set_seed_source({}); }
  void init() { UI::set_reduced_motion(false); }

  void the_layout_is_the_same_at_every_start() {
    Backdrop a, b;
    QCOMPARE(int(a.shapes().size()), 18);
    for (size_t i = 0; i < a.shapes().size(); ++i) {
      const auto &s = a.shapes()[i], &t = b.shapes()[i];
      QCOMPARE(s.x, t.x);
      QCOMPARE(s.size, t.size);
      QCOMPARE(s.kind, t.kind);
      QVERIFY(s.x >= 0 && s.x < 1 && s.y >= 0 && s.y < 1);
      QVERIFY(s.size >= 26 && s.size <= 70);
      QVERIFY(s.kind >= 0 && s.kind <= 3 && s.color >= 0 && s.color <= 2);
      QVERIFY(s.speed >= 0.004 && s.speed <= 0.012);
      QVERIFY(s.rotation >= -0.4 && s.rotation <= 0.4);
    }
  }

  void shapes_drift_right_and_come_back_from_the_left() {
    Backdrop b;
    b.resize(1000, 600);
    const auto& s = b.shapes()[0];
    const double lap = 1.0 / (s.speed * 0.3);  // seconds for one crossing
    QVERIFY(lap > 200);                        // several minutes
    const QPointF start = b.shape_centre(s, 0), later = b.shape_centre(s, 10);
    QVERIFY(later.x() > start.x() || later.x() < start.x() - 500);  // to the right, or wrapped
    QVERIFY(qAbs(b.shape_centre(s, lap).x() - start.x()) < 1e-6);
    QVERIFY(b.shape_centre(s, 0).x() >= -80 && b.shape_centre(s, 0).x() <= 1080);
  }

  void a_new_tint_blends_over_about_0_67_s() {
    Backdrop b;
    b.resize(400, 300);
    b.show();
    const QColor blue("#3f8ef0"), green("#35b569");
    b.set_tint(blue);
    clock.run_for(1.0);
    QCOMPARE(b.accent().name(), blue.name());
    b.set_tint(green);
    clock.run_for(1.0 / 3);
    QVERIFY(qAbs(b.blend() - 0.5) < 0.03);
    const QColor mid = b.accent();
    QVERIFY(mid.name() != blue.name() && mid.name() != green.name());
    clock.run_for(0.35);
    QCOMPARE(b.blend(), 1.0);
    QCOMPARE(b.accent().name(), green.name());
  }

  void reduced_motion_stills_the_shapes_but_not_the_tint() {
    UI::set_reduced_motion(true);
    Backdrop b;
    b.resize(400, 300);
    b.show();
    const double t = b.time();
    const quint64 frames = b.shape_frames();
    b.set_tint(QColor("#35b569"));
    clock.run_for(1.0);
    QCOMPARE(b.time(), t);
    QCOMPARE(b.shape_frames(), frames);
    QCOMPARE(b.blend(), 1.0);
  }

  void only_the_shapes_rectangles_are_repainted_at_most_30_times_a_second() {
    Backdrop b;
    b.resize(1280, 800);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    clock.run_for(1.0);  // the first tint settles
    settle();
    PaintSpy spy;
    b.installEventFilter(&spy);
    const quint64 frames = b.shape_frames(), bases = b.base_draws();
    for (int i = 0; i < 60; ++i) {
      clock.advance(1.0 / 60);
      settle();
    }
    QVERIFY(b.shape_frames() - frames >= Backdrop::SHAPE_HZ - 1 && b.shape_frames() - frames <= Backdrop::ANIM_HZ);
    QCOMPARE(b.base_draws(), bases);  // the page is not redrawn for the animation
    QVERIFY(spy.paints > 0);
    const double share = double(spy.area) / spy.paints / (1280.0 * 800.0);
    QVERIFY2(share < 0.2, qPrintable(QString("repainted %1 of the window per frame").arg(share)));
  }

  // Between two shape steps the backdrop sleeps; with reduced motion, once
  // the tint has blended, it asks for nothing at all until motion comes back.
  void it_sleeps_between_steps_and_rests_with_reduced_motion() {
    Backdrop b;
    b.resize(400, 300);
    b.show();
    clock.run_for(1.0);
    const double wait = clock.seconds_to_next_frame();
    QVERIFY2(wait > 0 && wait <= 1.0 / Backdrop::SHAPE_HZ + 1e-6, qPrintable(QString::number(wait)));
    UI::set_reduced_motion(true);
    QCOMPARE(clock.seconds_to_next_frame(), FrameClock::FOREVER);
    b.set_tint(QColor("#35b569"));
    QCOMPARE(clock.seconds_to_next_frame(), 0.0);  // the blend wants frames
    clock.run_for(1.0);
    QCOMPARE(b.blend(), 1.0);
    QCOMPARE(clock.seconds_to_next_frame(), FrameClock::FOREVER);
    UI::set_reduced_motion(false);
    QVERIFY(clock.seconds_to_next_frame() <= 1.0 / Backdrop::SHAPE_HZ);
  }

  // The mascot breathes on the backdrop's beats: each of its repaints, blinks
  // aside, falls in a frame where the shapes stepped, so both are painted in
  // one pass instead of two.
  void the_mascot_breathes_in_step_with_the_shapes() {
    Scene scene;
    QVERIFY(settled(scene));
    Backdrop* b = scene.backdrop;
    Mascot* m = scene.mascot;
    int breaths = 0, apart = 0;
    for (int i = 0; i < 4 * 60; ++i) {
      const quint64 steps = b->shape_frames(), paints = m->paints();
      clock.advance(1.0 / 60);
      settle();
      if (m->paints() == paints || m->blink_level() > 0) continue;
      ++breaths;
      if (b->shape_frames() == steps) ++apart;
    }
    QVERIFY(breaths > 0);
    QCOMPARE(apart, 0);
  }

  // A blink starts on a beat and ends on the next: of its three drawings
  // (shut, half open, open) only the middle one needs a pass of its own, and
  // the eyes are always drawn open again once it is over.
  void a_blink_takes_one_pass_of_its_own_and_ends_with_open_eyes() {
    Scene scene;
    QVERIFY(settled(scene));
    Backdrop* b = scene.backdrop;
    Mascot* m = scene.mascot;
    int blinks = 0, apart = 0, reopened = 0;
    // Twelve seconds, and then until a blink under way is over (its drawings
    // would otherwise fall outside the count), but no new one.
    for (int i = 0; i < 13 * 60; ++i) {
      const quint64 steps = b->shape_frames(), paints = m->paints();
      const bool was_shut = m->blink_level() > 0;
      if (i >= 12 * 60 && !was_shut) break;
      clock.advance(1.0 / 60);
      settle();
      const bool painted = m->paints() != paints;
      if (!was_shut && m->blink_level() > 0) ++blinks;
      if (painted && b->shape_frames() == steps) ++apart;
      if (was_shut && m->blink_level() == 0 && painted) ++reopened;
    }
    QVERIFY2(blinks >= 2, qPrintable(QString::number(blinks)));  // every 2 to 5 s
    QCOMPARE(apart, blinks);
    QCOMPARE(reopened, blinks);
  }

  // Each shape sways back and forth over the same angles: once it has been
  // through its sway, it is never drawn again, only copied.
  void a_swaying_shape_is_drawn_once_per_angle() {
    Backdrop b;
    b.resize(1280, 800);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    clock.run_for(1.0);
    settle();
    const double sway = 2 * 3.14159265358979323846 / 0.3;  // seconds
    auto run = [&](double seconds) {
      for (int i = 0; i < seconds * Backdrop::SHAPE_HZ; ++i) {
        clock.advance(1.0 / Backdrop::SHAPE_HZ);
        settle();
      }
    };
    // A whole sway and a lap across the window, so that each shape has been seen.
    run(sway + 1);
    const quint64 drawn = b.sprite_draws();
    QVERIFY(drawn > 0);
    run(sway);
    QCOMPARE(b.sprite_draws(), drawn);
    // Kept small: the shapes are faint and cut to the pixels they cover.
    QVERIFY2(b.sprite_bytes() < 8 * 1024 * 1024, qPrintable(QString::number(b.sprite_bytes())));
  }

  // Once the tint has settled, the sprites of every shape's whole sway are
  // drawn ahead on a worker thread: from then on the window's thread only
  // copies them, from the first sway on. A new tint draws ahead again.
  void the_sprites_are_drawn_ahead_off_the_window_thread() {
    Backdrop b;
    b.resize(1280, 800);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    auto catch_up = [&] {
      clock.run_for(1.0);  // the tint settles, then the drawing ahead starts
      QThreadPool::globalInstance()->waitForDone();
      clock.run_for(0.5);  // taken at the next step
      settle();
    };
    auto sway_draws = [&] {
      const quint64 drawn = b.sprite_draws();
      for (int i = 0; i < 22 * Backdrop::SHAPE_HZ; ++i) {
        clock.advance(1.0 / Backdrop::SHAPE_HZ);
        settle();
      }
      return b.sprite_draws() - drawn;
    };
    catch_up();
    QCOMPARE(sway_draws(), quint64(0));
    b.set_tint(QColor("#35b569"));
    catch_up();
    QCOMPARE(b.blend(), 1.0);
    QCOMPARE(sway_draws(), quint64(0));
  }

  // What opaque boxes above the backdrop hide: the face of an opaque card
  // less its rounded corners; nothing of a translucent card or of a card
  // being faded or moved by an effect. A shown veil hides it all, corners
  // and translucent boxes included (the shapes rest under a dialog), but
  // not once hidden, nor while faded in or out (what is behind shows).
  void hidden_data() {
    QTest::addColumn<QColor>("face");
    QTest::addColumn<bool>("effect");
    QTest::addColumn<QString>("veil");  // "none", "shown", "hidden", "fading"
    QTest::addColumn<bool>("hides");
    const QColor translucent(255, 255, 255, 200);
    QTest::newRow("opaque card") << QColor(UI::CARD) << false << "none" << true;
    QTest::newRow("translucent card") << translucent << false << "none" << false;
    QTest::newRow("card under an effect") << QColor(UI::CARD) << true << "none" << false;
    QTest::newRow("veil") << translucent << false << "shown" << true;
    QTest::newRow("hidden veil") << translucent << false << "hidden" << false;
    QTest::newRow("veil faded by an effect") << translucent << false << "fading" << false;
  }
  void hidden() {
    QFETCH(QColor, face);
    QFETCH(bool, effect);
    QFETCH(QString, veil);
    QFETCH(bool, hides);
    QWidget root;
    root.resize(800, 600);
    auto* b = new Backdrop(&root);
    b->setGeometry(root.rect());
    auto* screen = new QWidget(&root);  // a plain layer, like the screens'
    screen->setGeometry(root.rect());
    auto* card = new UI::Panel(UI::flat(face, 20), screen);
    card->setGeometry(100, 100, 300, 200);
    if (effect) TransformEffect::ensure(card)->setOpacity(0.5);
    UI::Veil* over = veil == "none" ? nullptr : new UI::Veil(&root);
    if (veil == "fading") TransformEffect::ensure(over)->setOpacity(0.5);
    root.show();
    if (veil == "hidden") over->hide();
    const QRegion hidden = b->hidden();
    QCOMPARE(hidden.contains(QPoint(250, 200)), hides);
    if (veil == "shown") {
      QVERIFY((QRegion(b->rect()) - hidden).isEmpty());
      return;
    }
    QVERIFY(!hidden.contains(QPoint(100, 100)));  // a rounded corner shows what lies behind
    QVERIFY(!hidden.contains(QPoint(50, 50)));
  }

  // Under a veil the mascot's breath and blinks go on undrawn: nothing is
  // repainted for them. Once the veil goes, its beats repaint it again.
  void a_mascot_under_a_veil_rests_until_the_veil_goes() {
    Scene scene;
    auto* veil = new UI::Veil(&scene.root);
    veil->show();
    QVERIFY(settled(scene));
    Mascot* m = scene.mascot;
    auto run = [&](double seconds) {
      for (int i = 0; i < seconds * 60; ++i) {
        clock.advance(1.0 / 60);
        settle();
      }
    };
    const quint64 before = m->paints();
    run(6);  // a blink comes every 2 to 5 s
    QCOMPARE(m->paints(), before);
    veil->hide();
    settle();  // what the veil covered is repainted once
    const quint64 uncovered = m->paints();
    run(1);
    QVERIFY(m->paints() > uncovered);
  }

  // Shapes drifting behind an opaque page cost nothing: neither the backdrop
  // nor the page is repainted while the shapes move.
  // Each step repaints only what the shapes changed, where nothing hides it:
  // after many steps of moves and turns the window shows what one full
  // repaint shows.
  void steps_repainted_in_pieces_show_what_a_full_repaint_does() {
    QWidget root;
    root.resize(700, 420);
    auto* b = new Backdrop(&root);
    b->setGeometry(root.rect());
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    for (int i = 0; i < 60 * 12; ++i) {
      clock.advance(1.0 / 60);
      settle();
    }
    const QImage shown = root.screen()->grabWindow(root.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = root.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), whole.size());
    int differ = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        if (shown.pixel(x, y) != whole.pixel(x, y)) {
          if (!differ) first = QPoint(x, y);
          ++differ;
        }
    QVERIFY2(differ == 0,
             qPrintable(QString("%1 pixels differ, the first at %2, %3").arg(differ).arg(first.x()).arg(first.y())));
  }

  void shapes_behind_an_opaque_page_are_not_repainted() {
    QWidget root;
    root.resize(1280, 800);
    auto* b = new Backdrop(&root);
    b->setGeometry(root.rect());
    auto* page = new UI::Panel(UI::flat(UI::CARD, 0), &root);
    page->setGeometry(root.rect());
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    clock.run_for(1.0);
    settle();
    PaintSpy under, over;
    b->installEventFilter(&under);
    page->installEventFilter(&over);
    const quint64 steps = b->shape_frames();
    for (int i = 0; i < 120; ++i) {
      clock.advance(1.0 / 60);
      settle();
    }
    QVERIFY(b->shape_frames() > steps);
    QCOMPARE(under.paints, 0);
    QCOMPARE(over.paints, 0);
  }
};

QTEST_MAIN(TestBackdrop)
#include "test_fx_backdrop.moc"
