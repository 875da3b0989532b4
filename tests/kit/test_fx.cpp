// Effects: reduced motion for every one of them, one running effect per kind
// (a second shake or pop puts the widget back first), the transform effect
// only while something runs, confetti and floating texts that remove
// themselves, timed waits that die with their widget, and effects that never
// nest (an inner widget would not be drawn).
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <numbers>

#include "core/frame_clock.h"
#include "kit/fx.h"
#include "kit/fx_layers.h"
#include "kit/transform_effect.h"
#include "kit/ui_state.h"
#include "qt_warnings.h"

namespace {
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}  // namespace

class TestFx : public QObject {
  Q_OBJECT
  FrameClock& clock = FrameClock::instance();

  // A shown window with a free panel at (50, 40) and a button in a row.
  struct Stage {
    QWidget root;
    QWidget* free_panel;
    QWidget* row_button;
    Stage() {
      root.resize(400, 300);
      auto* column = new QVBoxLayout(&root);
      auto* row = new QHBoxLayout;
      column->addLayout(row);  // nested: the button's layout is not the root's own
      row_button = new QWidget;
      row_button->setMinimumSize(80, 40);
      row->addWidget(row_button);
      free_panel = new QWidget(&root);
      free_panel->setGeometry(50, 40, 100, 60);
      root.show();
    }
  };

 private slots:
  void initTestCase() { clock.set_manual(true); }
  void init() { UI::set_reduced_motion(false); }
  void cleanup() {
    clock.run_for(3.0);
    flush_deletes();
  }

  void reduced_motion_skips_each_effect_and_still_completes_data() {
    QTest::addColumn<QString>("effect");
    for (const char* e : {"shake", "pop", "appear", "fade_in"}) QTest::newRow(e) << QString(e);
  }
  void reduced_motion_skips_each_effect_and_still_completes() {
    QFETCH(QString, effect);
    UI::set_reduced_motion(true);
    Stage s;
    QWidget* w = s.free_panel;
    int done = 0;
    auto fn = [&] { ++done; };
    if (effect == "shake") Fx::shake(w, 10, fn);
    if (effect == "pop") Fx::pop(w, 1.12, 0.22, fn);
    if (effect == "appear") Fx::appear(w, 0.5, fn);
    if (effect == "fade_in") Fx::fade_in(w, 0.18, fn);
    // Nothing moves, nothing is transparent, no effect is installed...
    QCOMPARE(w->pos(), QPoint(50, 40));
    QCOMPARE(Fx::pose(w).scale, 1.0);
    QCOMPARE(Fx::pose(w).opacity, 1.0);
    QVERIFY(!w->graphicsEffect());
    // ...and the completion still comes, at the next frame.
    QCOMPARE(done, 0);
    clock.advance(0.016);
    QCOMPARE(done, 1);
  }

  void reduced_motion_has_no_confetti_nor_pulse_but_keeps_floating_texts() {
    UI::set_reduced_motion(true);
    Stage s;
    QVERIFY(!Fx::confetti(&s.root, {200, 200}, 70));
    QVERIFY(!Fx::pulse_forever(s.row_button).running());
    QPointer<QWidget> text = Fx::float_text(&s.root, "+10", {200, 150});
    QVERIFY(text);
    auto* ft = qobject_cast<FloatText*>(text.data());
    const QPoint start = text->pos();
    clock.run_for(0.8);
    QCOMPARE(text->pos(), start);  // still, full size, opaque
    QCOMPARE(ft->scale(), 1.0);
    QCOMPARE(ft->opacity(), 1.0);
    clock.run_for(0.3);
    QVERIFY(ft->opacity() < 1.0);  // then it fades
    clock.run_for(0.3);
    flush_deletes();
    QVERIFY(!text);
  }

  void nothing_happens_on_a_hidden_parent() {
    QWidget hidden;
    hidden.resize(300, 300);
    QVERIFY(!Fx::confetti(&hidden, {10, 10}));
    QVERIFY(!Fx::float_text(&hidden, "+5", {10, 10}));
    QVERIFY(!Fx::confetti(nullptr, {10, 10}));
    QVERIFY(!Fx::float_text(nullptr, "+5", {10, 10}));
    Fx::shake(nullptr);
    Fx::pop(nullptr);
  }

  void shake_moves_a_free_widget_and_puts_it_back() {
    Stage s;
    Fx::shake(s.free_panel, 10);
    clock.run_for(0.04);
    QCOMPARE(s.free_panel->pos(), QPoint(60, 40));  // the first swing, +strength
    clock.run_for(0.04);
    QCOMPARE(s.free_panel->pos().x(), 50 - qRound(10 * 5.0 / 6));
    QVERIFY(!s.free_panel->graphicsEffect());  // a free widget moves, it does not turn
    clock.run_for(0.3);
    QCOMPARE(s.free_panel->pos(), QPoint(50, 40));
  }

  void shake_wobbles_a_widget_in_a_layout() {
    Stage s;
    QVERIFY(Fx::in_layout(s.row_button));
    QVERIFY(!Fx::in_layout(s.free_panel));
    const QPoint at = s.row_button->pos();
    Fx::shake(s.row_button);
    clock.run_for(0.04);
    QVERIFY(qAbs(Fx::pose(s.row_button).rotation - 0.07) < 1e-6);
    QVERIFY(TransformEffect::of(s.row_button));
    QCOMPARE(s.row_button->pos(), at);
    clock.run_for(0.3);
    QCOMPARE(Fx::pose(s.row_button).rotation, 0.0);
    QVERIFY(!s.row_button->graphicsEffect());  // removed at rest
  }

  void a_second_shake_during_the_first_restores_the_base() {
    Stage s;
    Fx::shake(s.free_panel, 10);
    clock.run_for(0.05);
    QVERIFY(s.free_panel->pos() != QPoint(50, 40));
    Fx::shake(s.free_panel, 10);  // a second wrong tap
    clock.run_for(0.02);
    Fx::shake(s.free_panel, 10);
    clock.run_for(0.5);
    QCOMPARE(s.free_panel->pos(), QPoint(50, 40));
    // Once at rest, a later shake takes the widget's new place as its base.
    s.free_panel->move(120, 80);
    Fx::shake(s.free_panel, 10);
    clock.run_for(0.5);
    QCOMPARE(s.free_panel->pos(), QPoint(120, 80));
  }

  void a_second_pop_during_the_first_ends_at_rest() {
    Stage s;
    Fx::pop(s.row_button, 1.2, 0.22);
    clock.run_for(0.06);
    QVERIFY(Fx::pose(s.row_button).scale > 1.05);
    Fx::pop(s.row_button, 1.2, 0.22);
    clock.run_for(0.03);
    QVERIFY(Fx::pose(s.row_button).scale < 1.2);
    clock.run_for(0.5);
    QCOMPARE(Fx::pose(s.row_button).scale, 1.0);
    QVERIFY(!s.row_button->graphicsEffect());
  }

  void pop_reaches_its_amount_near_45_percent() {
    Stage s;
    Fx::pop(s.row_button, 1.12, 0.2);
    double peak = 1;
    for (int i = 0; i < 20; ++i) {
      clock.advance(0.01);
      peak = std::max(peak, Fx::pose(s.row_button).scale);
    }
    QVERIFY(qAbs(peak - 1.12) < 0.01);
  }

  void appear_waits_for_the_widget_then_fades_in() {
    QWidget root;
    root.resize(200, 200);
    auto* w = new QWidget(&root);
    w->setGeometry(10, 10, 50, 50);
    int done = 0;
    Fx::appear(w, 0.1, [&] { ++done; });
    QCOMPARE(Fx::pose(w).opacity, 0.0);  // transparent at once
    clock.run_for(1.0);                  // not on screen yet: nothing moves
    QCOMPARE(Fx::pose(w).opacity, 0.0);
    root.show();
    clock.run_for(0.1);
    clock.run_for(0.05);
    QVERIFY(Fx::pose(w).opacity > 0 && Fx::pose(w).opacity < 1);
    QVERIFY(Fx::pose(w).scale < 1.0);
    clock.run_for(0.4);
    QCOMPARE(Fx::pose(w).opacity, 1.0);
    QCOMPARE(Fx::pose(w).scale, 1.0);
    QCOMPARE(done, 1);
    QVERIFY(!w->graphicsEffect());
  }

  void pulse_goes_on_until_stopped_then_rests() {
    Stage s;
    AnimHandle h = Fx::pulse_forever(s.row_button, 1.05, 1.2);
    QVERIFY(h.running());
    clock.run_for(0.6);
    QVERIFY(qAbs(Fx::pose(s.row_button).scale - 1.05) < 0.002);  // the top at half the period
    clock.run_for(0.6);
    QVERIFY(qAbs(Fx::pose(s.row_button).scale - 1.0) < 0.002);
    clock.run_for(5.3);
    QVERIFY(h.running());
    h.stop();
    QCOMPARE(Fx::pose(s.row_button).scale, 1.0);
    QVERIFY(!s.row_button->graphicsEffect());
  }

  void effects_of_different_kinds_combine() {
    Stage s;
    AnimHandle pulse = Fx::pulse_forever(s.row_button, 1.1, 1.0);
    clock.run_for(0.5);
    Fx::pop(s.row_button, 1.2, 0.2);
    clock.run_for(0.09);
    QVERIFY(Fx::pose(s.row_button).scale > 1.25);  // both scales multiply
    clock.run_for(0.2);
    QVERIFY(s.row_button->graphicsEffect());  // the pulse still runs
    pulse.stop();
    QVERIFY(!s.row_button->graphicsEffect());
  }

  void confetti_passes_behind_the_buttons() {
    Stage s;
    auto* button = new QPushButton("Continuer", &s.root);
    button->setGeometry(150, 200, 160, 50);
    button->show();
    QCoreApplication::processEvents();
    auto* c = qobject_cast<ConfettiLayer*>(Fx::confetti(&s.root, {200, 250}, 70));
    QVERIFY(c);
    QVERIFY(c->kept_clear().contains(button->geometry()));
    // Painted over a white page, no pixel of the button's place changes.
    clock.run_for(0.4);
    QImage image(s.root.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    c->render(&image);
    for (int y = button->y(); y < button->y() + button->height(); ++y)
      for (int x = button->x(); x < button->x() + button->width(); ++x)
        QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
  }

  void confetti_of_70_fades_from_2_s_and_is_gone_at_2_6_s() {
    Stage s;
    QPointer<QWidget> layer = Fx::confetti(&s.root, {200, 250}, 70);
    QVERIFY(layer);
    auto* c = qobject_cast<ConfettiLayer*>(layer.data());
    QCOMPARE(int(c->pieces().size()), 70);
    QCOMPARE(c->geometry(), s.root.rect());
    QVERIFY(c->testAttribute(Qt::WA_TransparentForMouseEvents));
    for (const auto& p : c->pieces()) {
      QVERIFY(p.vel.y() < 0);  // the fan opens upward
      QVERIFY(p.size >= 7 && p.size <= 14);
    }
    clock.run_for(1.95);
    QCOMPARE(c->alpha(), 1.0);
    clock.run_for(0.2);
    QVERIFY(c->alpha() < 1.0 && c->alpha() > 0.0);
    clock.run_for(0.5);
    flush_deletes();
    QVERIFY(!layer);
  }

  void floating_text_grows_rises_and_goes() {
    Stage s;
    QPointer<QWidget> text = Fx::float_text(&s.root, "+25", {200, 150}, UI::GOLD, 30);
    auto* ft = qobject_cast<FloatText*>(text.data());
    QVERIFY(ft);
    QCOMPARE(ft->scale(), 0.4);
    QVERIFY(qAbs(QRectF(text->geometry()).center().y() - 150) <= 1);
    clock.run_for(0.9);
    QCOMPARE(ft->scale(), 1.0);
    QVERIFY(qAbs(QRectF(text->geometry()).center().y() - 90) <= 1.5);  // 60 px higher
    clock.run_for(0.4);
    flush_deletes();
    QVERIFY(!text);
  }

  void a_wait_whose_widget_was_freed_never_goes_on() {
    auto* w = new QWidget;
    w->show();
    bool went_on = false;
    Fx::wait(w, 0.3, [&] { went_on = true; });
    clock.run_for(0.1);
    delete w;
    clock.run_for(1.0);
    QVERIFY(!went_on);

    QWidget kept;
    kept.show();
    Fx::wait(&kept, 0.0, [&] { went_on = true; });  // at least 0.001 s: the next frame
    QVERIFY(!went_on);
    clock.advance(0.016);
    QVERIFY(went_on);
  }

  void next_frame_runs_a_keyed_request_once() {
    QWidget w;
    int a = 0, b = 0;
    Fx::next_frame(
        &w, [&] { ++a; }, "layout");
    Fx::next_frame(
        &w, [&] { ++b; }, "layout");
    QCOMPARE(a + b, 0);
    clock.advance(0.016);
    QCOMPARE(a + b, 1);
    clock.advance(0.016);
    QCOMPARE(a + b, 1);
    auto* gone = new QWidget;
    Fx::next_frame(gone, [&] { ++a; });
    delete gone;
    clock.advance(0.016);
    QCOMPARE(a + b, 1);
  }

  void transform_effect_scales_turns_and_fades_about_the_centre() {
    QWidget parent;
    parent.resize(120, 120);
    parent.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::white);
    parent.setPalette(pal);
    auto* child = new QWidget(&parent);
    child->setGeometry(40, 40, 40, 40);
    child->setAutoFillBackground(true);
    pal.setColor(QPalette::Window, Qt::red);
    child->setPalette(pal);
    parent.show();
    auto* e = TransformEffect::ensure(child);
    QVERIFY(e);
    e->setScale(2);  // 80 x 80 about the child's centre (60, 60): beyond its own rectangle
    QImage img = parent.grab().toImage();
    QCOMPARE(QColor(img.pixel(30, 60)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(10, 60)), QColor(Qt::white));
    e->setScale(1);
    e->setRotation(std::numbers::pi / 4);  // a diamond: the corners move out, the sides in
    img = parent.grab().toImage();
    QCOMPARE(QColor(img.pixel(60, 35)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(43, 43)), QColor(Qt::white));
    e->setRotation(0);
    e->setOpacity(0.5);
    img = parent.grab().toImage();
    const QColor half(img.pixel(60, 60));
    QVERIFY(half.red() == 255 && half.green() > 100 && half.green() < 155);
    e->setOpacity(1);
    TransformEffect::release(child);
    QVERIFY(!child->graphicsEffect());
  }

  void transform_effect_draws_beyond_the_widget() {
    TransformEffect e;
    e.setScale(2);
    const QRectF r(0, 0, 100, 40);
    QCOMPARE(e.boundingRectFor(r).width() >= 200, true);
    e.setScale(1);
    e.setRotation(0);
    QVERIFY(e.is_identity());
    QWidget w;
    QGraphicsEffect* other = new QGraphicsOpacityEffect;
    w.setGraphicsEffect(other);
    QVERIFY(!TransformEffect::ensure(&w));  // never a second effect
  }

  // A card fading in holds a choice that shakes at once (a quick wrong
  // answer), or a marker appearing is hovered: Qt cannot draw the inner
  // effect inside the outer one (the choice vanished and the painter
  // complained), so the outer one ends at once and the inner one shows.
  void a_reaction_inside_an_appearing_widget_is_drawn_data() {
    QTest::addColumn<QString>("reaction");
    QTest::newRow("shake") << "shake";
    QTest::newRow("pop") << "pop";
  }
  void a_reaction_inside_an_appearing_widget_is_drawn() {
    QFETCH(QString, reaction);
    QtWarnings::watch();
    QWidget root;
    root.resize(240, 240);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::white);
    root.setPalette(pal);
    root.setAutoFillBackground(true);
    auto* card = new QWidget(&root);
    card->setGeometry(20, 20, 200, 200);
    auto* column = new QVBoxLayout(card);
    auto* choice = new QWidget;
    choice->setFixedSize(120, 60);
    choice->setAutoFillBackground(true);
    pal.setColor(QPalette::Window, Qt::red);
    choice->setPalette(pal);
    column->addWidget(choice, 0, Qt::AlignCenter);
    root.show();
    int appeared = 0;
    Fx::appear(card, 0, [&] { ++appeared; });
    clock.run_for(0.12);
    QVERIFY(TransformEffect::of(card));
    if (reaction == "shake")
      Fx::shake(choice, 8);
    else
      Fx::pop(choice, 1.08);
    clock.advance(0.05);
    // The card is at rest and whole, its completion ran; the choice carries the effect.
    QVERIFY(!TransformEffect::of(card));
    QCOMPARE(Fx::pose(card).opacity, 1.0);
    QVERIFY(TransformEffect::of(choice));
    root.repaint();
    const QImage img = root.grab().toImage();
    const QPoint centre = choice->mapTo(&root, choice->rect().center());
    QCOMPARE(QColor(img.pixel(centre)), QColor(Qt::red));
    clock.advance(0.016);
    QCOMPARE(appeared, 1);
  }

  void an_effect_never_sits_inside_another() {
    QWidget root;
    root.resize(200, 200);
    auto* outer = new QWidget(&root);
    outer->setGeometry(0, 0, 200, 200);
    auto* inner = new QWidget(outer);
    inner->setGeometry(10, 10, 50, 50);
    root.show();
    QVERIFY(TransformEffect::ensure(inner));
    QVERIFY(!TransformEffect::ensure(outer));  // a descendant holds one
    QCOMPARE(TransformEffect::nested_holders(outer), QList<QWidget*>{inner});
    TransformEffect::release(inner);
    auto* e = TransformEffect::ensure(outer);
    QVERIFY(e);
    e->setScale(0.5);
    QVERIFY(!TransformEffect::ensure(inner));  // an ancestor holds one
    // A pulse on the ancestor keeps going; the inner pop then runs undrawn
    // and leaves both at rest.
    e->setScale(1);
    TransformEffect::release(outer);
    AnimHandle pulse = Fx::pulse_forever(outer, 1.05, 1.0);
    clock.run_for(0.2);
    Fx::pop(inner, 1.1, 0.2);
    clock.run_for(0.1);
    QVERIFY(TransformEffect::of(outer));
    QVERIFY(!inner->graphicsEffect());
    pulse.stop();
    clock.run_for(0.3);
    QVERIFY(!outer->graphicsEffect());
    QVERIFY(!inner->graphicsEffect());
  }
};

QTEST_MAIN(TestFx)
#include "test_fx.moc"
