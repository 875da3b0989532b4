// The per-owner scheduler and the animations: time only moves while the owner
// is on screen and not paused or set aside, freed owners never act, and an
// animation that is skipped still reports its end.
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "core/frame_clock.h"
#include "kit/anim.h"
#include "kit/scheduler.h"
#include "kit/ui_state.h"

// An owner that can be set aside, like a screen.
class Detachable : public QWidget {
  Q_OBJECT
 signals:
  // Emitted only through detach(). The test of set-aside owners expects it to stop the schedulers
  // of this widget and of the widgets below it.
  void detaching();

 public:
  void detach() { emit detaching(); }
};

// All tests share one clock, so time a test has spent stays spent for the next. Each test
// therefore builds its own widgets and measures delays from the moment it adds them.
class TestScheduler : public QObject {
  Q_OBJECT
  FrameClock& clock = FrameClock::instance();

 private slots:
  // In manual mode time moves only when a test calls run_for() or advance(), which makes the
  // checks just before and just after a deadline exact.
  void initTestCase() { clock.set_manual(true); }
  // Reduced motion is global and one row of the skipped-animation test turns it on. Without this
  // reset the animations of later tests would jump straight to their end.
  void init() { UI::set_reduced_motion(false); }

  void after_fires_once_when_its_time_is_up() {
    QWidget w;
    w.show();
    int calls = 0;
    Scheduler::of(&w)->after(0.5, [&] { ++calls; });
    // The wait is 0.5 s: at 0.45 s it is still pending, at 0.55 s it has fired, and the further
    // second shows that it does not repeat.
    clock.run_for(0.45);
    QCOMPARE(calls, 0);
    clock.run_for(0.1);
    QCOMPARE(calls, 1);
    clock.run_for(1.0);
    QCOMPARE(calls, 1);
    QCOMPARE(Scheduler::of(&w), Scheduler::of(&w));  // one scheduler per owner
  }

  void pause_keeps_the_time_left_and_resume_goes_on() {
    QWidget w;
    w.show();
    Scheduler* s = Scheduler::of(&w);
    int calls = 0;
    s->after(0.5, [&] { ++calls; });
    clock.run_for(0.3);
    s->pause();
    // The first 0.3 s leave 0.2 s to wait. The 5 s spent paused take nothing off, so after
    // resume() 0.15 s are too short and 0.1 s more pass the end.
    clock.run_for(5.0);
    QCOMPARE(calls, 0);
    s->resume();
    clock.run_for(0.15);
    QCOMPARE(calls, 0);
    clock.run_for(0.1);
    QCOMPARE(calls, 1);
  }

  void a_hidden_owner_stands_still() {
    QWidget w;  // never shown
    int calls = 0, frames = 0;
    Scheduler* s = Scheduler::of(&w);
    s->after(0.1, [&] { ++calls; });
    s->every_frame([&](double) { ++frames; });
    // Nobody paused this scheduler: a hidden owner alone makes it inactive.
    QVERIFY(!s->active());
    clock.run_for(1.0);
    QCOMPARE(calls, 0);
    QCOMPARE(frames, 0);
    w.show();
    clock.run_for(0.2);
    QCOMPARE(calls, 1);
    QVERIFY(frames > 0);
    // A visible child of a hidden parent is hidden too.
    QWidget parent;
    auto* child = new QWidget(&parent);
    child->show();
    int child_calls = 0;
    // With no delay this would be due on the very first frame, so only the hidden parent can hold
    // it back.
    Scheduler::of(child)->after(0.0, [&] { ++child_calls; });
    clock.run_for(0.5);
    QCOMPARE(child_calls, 0);
  }

  void a_freed_owner_never_acts() {
    auto* w = new QWidget;
    w->show();
    bool fired = false;
    Scheduler::of(w)->after(0.2, [&] { fired = true; });
    // A sequence must end with its owner just like a single wait. Both callbacks write to a local
    // that outlives the widget, so a late call would show as a failed check.
    Scheduler::of(w)->sequence().wait(0.1).then([&] { fired = true; }).start();
    w->deleteLater();
    // deleteLater() only posts an event and no event loop runs inside the test, so the deletion is
    // delivered by hand before time moves.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.run_for(1.0);
    QVERIFY(!fired);
  }

  void a_set_aside_owner_stops_for_good() {
    Detachable screen;
    auto* game = new QWidget(&screen);
    screen.show();
    int calls = 0;
    Scheduler::of(game)->after(0.2, [&] { ++calls; });
    Scheduler::of(&screen)->after(0.2, [&] { ++calls; });
    // The signal comes from the screen, yet the scheduler of its child has to stop as well.
    screen.detach();
    QVERIFY(Scheduler::of(game)->detached());
    clock.run_for(1.0);
    QCOMPARE(calls, 0);
    // Once detached, a scheduler takes no more work: after() returns 0 instead of an id, and the
    // callback is never kept.
    QCOMPARE(Scheduler::of(game)->after(0.1, [&] { ++calls; }), 0);

    // A widget whose scheduler was made before it went into a screen.
    auto* loose = new QWidget;
    auto* inner = new QWidget(loose);
    // Made while no Detachable is among the ancestors. The scheduler still has to hear the signal
    // of the screen that its owner's parent joins afterwards.
    Scheduler::of(inner);
    Detachable later;
    loose->setParent(&later);
    later.show();
    Scheduler::of(inner)->after(0.2, [&] { ++calls; });
    // Shows that the scheduler was running, so that what stops it below is detach() and not a
    // hidden owner.
    QVERIFY(Scheduler::of(inner)->active());
    later.detach();
    QVERIFY(Scheduler::of(inner)->detached());
    clock.run_for(1.0);
    QCOMPARE(calls, 0);
  }

  // Waits alone need no frames: the scheduler sleeps up to the first one and
  // asks nothing while paused or hidden; a wait added during a long sleep
  // counts from when it was added, and per-frame work wants every frame.
  void waits_alone_ask_the_clock_for_no_frames() {
    clock.run_for(0.1);  // what earlier tests left for the next frame
    QWidget w;
    w.show();
    Scheduler* s = Scheduler::of(&w);
    int first = 0, second = 0;
    s->after(10.0, [&] { ++first; });
    QVERIFY(qAbs(clock.seconds_to_next_frame() - 10.0) < 1e-6);
    clock.run_for(5.0);
    s->after(1.0, [&] { ++second; });
    // Added 5 s into the sleep, this wait ends at 6 s: it is pending at 5.9 s and done at 6.1 s.
    clock.run_for(0.9);
    QCOMPARE(second, 0);  // not shortened by the 5 s slept before it
    clock.run_for(0.2);
    QCOMPARE(second, 1);
    s->pause();
    QCOMPARE(clock.seconds_to_next_frame(), FrameClock::FOREVER);
    clock.run_for(30.0, 0.5);
    s->resume();
    // 6.1 s of the 10 s have passed while active, which leaves 3.9 s. The 30 s spent paused do not
    // count.
    QVERIFY(qAbs(clock.seconds_to_next_frame() - 3.9) < 0.02);
    w.hide();
    QCOMPARE(clock.seconds_to_next_frame(), FrameClock::FOREVER);
    clock.run_for(30.0, 0.5);
    w.show();
    const int frame = s->every_frame([](double) {});
    // One per-frame callback is enough to ask for a frame at once, although the wait still has 3.9
    // s to go.
    QCOMPARE(clock.seconds_to_next_frame(), 0.0);
    clock.advance(0.05);
    s->cancel(frame);
    clock.advance(0.05);
    // The two steps of 0.05 s bring 3.9 s down to 3.8 s. With the per-frame callback cancelled,
    // the wait alone sets the next frame again.
    QVERIFY(qAbs(clock.seconds_to_next_frame() - 3.8) < 0.02);
    clock.run_for(3.75);
    // 3.75 s of the 3.8 s are gone, so 0.05 s remain and the next 0.1 s pass the end.
    QCOMPARE(first, 0);
    clock.run_for(0.1);
    QCOMPARE(first, 1);
    QCOMPARE(clock.seconds_to_next_frame(), FrameClock::FOREVER);
  }

  void sequence_runs_its_steps_in_order_and_clear_stops_it() {
    QWidget w;
    w.show();
    Scheduler* s = Scheduler::of(&w);
    QStringList log;
    std::function<void()> resume_step;
    s->sequence()
        .then([&] { log << "a"; })
        .wait(0.3)
        .then([&] { log << "b"; })
        .step([&](std::function<void()> next) { resume_step = next; })
        .then([&] { log << "c"; })
        .start();
    // start() runs the steps up to the first wait right away, before the clock moves.
    QCOMPARE(log, QStringList{"a"});
    clock.run_for(0.35);
    QCOMPARE(log, (QStringList{"a", "b"}));
    resume_step();  // an asynchronous step ends
    QCOMPARE(log, (QStringList{"a", "b", "c"}));

    log.clear();
    s->sequence().wait(0.2).then([&] { log << "late"; }).start();
    // Drops the wait the sequence is standing in, and with it the steps behind that wait.
    s->clear();
    clock.run_for(1.0);
    QVERIFY(log.isEmpty());
  }

  void work_added_during_a_frame_waits_for_the_next() {
    QWidget w;
    w.show();
    Scheduler* s = Scheduler::of(&w);
    int inner = 0;
    // The inner wait is due as soon as it is added. If a frame also ran what was added during it,
    // a callback that keeps adding itself without delay would never let the frame end.
    s->after(0.0, [&] { s->after(0.0, [&] { ++inner; }); });
    clock.advance(0.016);
    QCOMPARE(inner, 0);
    clock.advance(0.016);
    QCOMPARE(inner, 1);
  }

  void anim_reaches_its_end_and_reports_it() {
    QWidget w;
    // The target needs a real size, because an animation on an empty widget is skipped.
    w.resize(10, 10);
    w.show();
    double value = -1;
    int done = 0;
    AnimHandle h = Anim(&w, [&](double v) { value = v; }).from(2).to(4).duration(0.5).done([&] { ++done; }).start();
    // The start value is applied inside start(), before any frame: the -1 is already gone.
    QCOMPARE(value, 2.0);
    QVERIFY(h.running());
    clock.run_for(0.25);
    QVERIFY(value > 2.5 && value < 3.5);
    clock.run_for(0.3);
    QCOMPARE(value, 4.0);
    QCOMPARE(done, 1);
    QVERIFY(!h.running());
  }

  void anim_counts_a_long_frame_as_a_short_one() {
    QWidget w;
    w.resize(10, 10);
    w.show();
    double value = 0;
    // Without from() and to() the value goes from 0 to 1. Over one second it therefore equals the
    // time counted, and a stall of 3 s adds no more than MAX_DT.
    Anim(&w, [&](double v) { value = v; }).duration(1.0).start();
    clock.advance(3.0);  // a stall
    QVERIFY(qAbs(value - Anim::MAX_DT) < 1e-9);
  }

  void skipped_anim_jumps_to_the_end_and_still_completes_data() {
    // Each row has exactly one reason to skip the animation, so a failure names the reason that
    // broke.
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("size");
    QTest::newRow("reduced motion") << true << true << QSize(10, 10);
    QTest::newRow("hidden target") << false << false << QSize(10, 10);
    QTest::newRow("zero size") << false << true << QSize(0, 0);
  }
  void skipped_anim_jumps_to_the_end_and_still_completes() {
    QFETCH(bool, reduced);
    QFETCH(bool, shown);
    QFETCH(QSize, size);
    UI::set_reduced_motion(reduced);
    QWidget parent;
    parent.resize(100, 100);
    auto* w = new QWidget(&parent);
    w->setFixedSize(size);
    if (shown) parent.show();
    bool busy = false;
    double value = 0;
    AnimHandle h = Anim(w, [&](double v) { value = v; }).to(7).duration(0.4).done([&] { busy = false; }).start();
    busy = true;  // the caller raises its flag after starting: it must still come down
    QCOMPARE(value, 7.0);
    QVERIFY(!h.running());
    // The value jumps inside start(), but the end is reported on the next clock frame. Reported
    // inside start(), it would come before the caller's flag goes up, and the flag would stay up.
    // The hidden target gets its report too, although its scheduler stands still.
    clock.advance(0.016);
    QVERIFY(!busy);
  }

  void anim_of_a_freed_target_ends_quietly() {
    QWidget parent;
    parent.show();
    auto* w = new QWidget(&parent);
    w->resize(10, 10);
    w->show();
    Scheduler* shared = Scheduler::of(&parent);  // runs on the parent's scheduler
    int done = 0, sets = 0;
    // The parent's scheduler goes on after the target is deleted, so the animation itself has to
    // notice that its target is gone. It then makes no further set call and reports no end.
    Anim(w, [&](double) { ++sets; }).duration(0.5).on(shared).done([&] { ++done; }).start();
    clock.run_for(0.1);
    delete w;
    const int before = sets;
    clock.run_for(1.0);
    QCOMPARE(sets, before);
    QCOMPARE(done, 0);
  }

  void anim_on_a_paused_scheduler_waits_and_finish_jumps() {
    QWidget w;
    w.resize(10, 10);
    w.show();
    // A second scheduler on the same widget, separate from the one Scheduler::of() returns.
    // Declared after the widget, it is destroyed before it.
    Scheduler game(&w);
    double value = 0;
    int done = 0;
    AnimHandle h = Anim(&w, [&](double v) { value = v; }).duration(0.5).on(&game).done([&] { ++done; }).start();
    game.pause();
    clock.run_for(2.0);
    QCOMPARE(value, 0.0);
    // finish() works on a paused scheduler and without a frame: it sets the end value and reports
    // the end at once. A second call does nothing.
    h.finish();
    QCOMPARE(value, 1.0);
    QCOMPARE(done, 1);
    h.finish();
    QCOMPARE(done, 1);
  }
};

QTEST_MAIN(TestScheduler)
#include "test_scheduler.moc"
