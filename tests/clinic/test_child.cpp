#include <QtTest>

#include "clinic/child.h"
#include "core/frame_clock.h"
#include "kit/accessibility.h"
#include "kit/ui_state.h"

class TestChild : public QObject {
  Q_OBJECT
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      FrameClock::instance().advance(1.0 / 60);
      QCoreApplication::processEvents();
    }
  }

 private slots:
  void initTestCase() { FrameClock::instance().set_manual(true); }
  void cleanup() { UI::set_reduced_motion(false); }

  void a_wide_low_figure_is_sized_by_its_height() {
    ChildFigure f;
    f.resize(300, 100);
    QCOMPARE(f.head_radius(), 26.0);
    QCOMPARE(f.head_centre().x(), 150.0);
    QVERIFY(std::abs(f.head_centre().y() - 42.0) <= 1.0);
  }

  void blinks_first_after_two_seconds_then_every_two_to_four_and_a_half() {
    ChildFigure f;
    f.resize(120, 120);
    f.show();
    QCOMPARE(f.next_blink(), 2.0);
    double t = 0, last = -1;
    QList<double> gaps;
    for (int i = 0; i < 60 * 30; ++i) {
      f.step(1.0 / 60);
      t += 1.0 / 60;
      if (f.blink() > 0.99) {
        if (last >= 0)
          gaps << t - last;
        else
          QVERIFY(std::abs(t - 2.0) < 0.02);
        last = t;
      }
    }
    QVERIFY(gaps.size() >= 5);
    for (double g : gaps) QVERIFY2(g >= 2.0 - 0.02 && g <= 4.5 + 0.02, qPrintable(QString::number(g)));
    // A blink falls by 7 per second.
    while (f.blink() < 0.99) f.step(1.0 / 60);
    f.step(0.1);
    QVERIFY(std::abs(f.blink() - 0.3) < 1e-6);
  }

  void redraws_at_most_twenty_times_a_second_blinks_included() {
    ChildFigure f;
    f.resize(160, 160);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    frames(2);
    const quint64 before = f.paints();
    frames(60);  // the first second: no blink yet
    QVERIFY2(f.paints() - before <= 21, qPrintable(QString::number(f.paints() - before)));
    QVERIFY(f.paints() - before >= 1);  // it still breathes
    frames(54);
    QVERIFY(f.blink() == 0);
    const quint64 before_blink = f.paints();
    frames(30);  // the blink due at 2 s starts on the next backdrop beat: closed, opening, open
    QVERIFY2(f.paints() - before_blink >= 3 && f.paints() - before_blink <= 6,
             qPrintable(QString::number(f.paints() - before_blink)));
    const quint64 now = f.paints();
    f.set_mood("perdu");
    QCoreApplication::processEvents();
    QCOMPARE(f.paints(), now + 1);  // a mood shows at once
  }

  // A still figure needs no frame between its beats, and figures side by side
  // share them: breathing on the backdrop's beat (Backdrop::SHAPE_HZ a second), a blink on the
  // finer one (20 a second) while it runs, so a list of them wakes the program
  // on those beats only, never once per figure.
  void figures_sleep_between_shared_beats() {
    QWidget list;
    list.resize(400, 200);
    ChildFigure a(&list), b(&list);
    a.setGeometry(0, 0, 160, 160);
    b.setGeometry(200, 0, 160, 160);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    frames(2);
    FrameClock& clock = FrameClock::instance();
    auto on_beat = [&](double hz) {
      const double beats = clock.now() * hz;
      return std::abs(beats - std::round(beats)) < 1e-3;
    };
    int wakes = 0, fine = 0;
    bool blinked = false;
    for (double gone = 0; gone < 3; ++wakes) {  // both blink once, at 2 s
      const double wait = clock.seconds_to_next_frame();
      QVERIFY2(wait > 0 && wait <= 1.0 / ChildFigure::REST_HZ + 1e-6, qPrintable(QString::number(wait)));
      const bool was_blinking = a.blink() > 0 || b.blink() > 0;
      clock.advance(wait);
      QCoreApplication::processEvents();
      gone += wait;
      blinked = blinked || a.blink() > 0.99;
      if (on_beat(ChildFigure::REST_HZ)) continue;
      QVERIFY2(on_beat(ChildFigure::REDRAW_HZ), qPrintable(QString("a wake at %1 s").arg(clock.now())));
      // The finer beat only while a blink runs, or for the drawing that ends it.
      QVERIFY2(was_blinking, qPrintable(QString("a wake at %1 s").arg(clock.now())));
      ++fine;
    }
    QVERIFY(blinked);
    QVERIFY2(fine >= 2 && fine <= 8, qPrintable(QString::number(fine)));
    QVERIFY2(wakes <= 3 * ChildFigure::REST_HZ + 2 + fine, qPrintable(QString::number(wakes)));
  }

  // Figures resting in a list sleep until one of them blinks; every wake falls
  // on the backdrop's beat, and a blink is one closed drawing, then the open
  // one; breathing and glances stand still.
  void resting_figures_wake_only_to_blink_on_the_backdrop_beat() {
    QWidget list;
    list.resize(600, 130);
    QList<ChildFigure*> figures;
    for (int i = 0; i < 5; ++i) {
      auto* tile = new QWidget(&list);
      tile->setGeometry(20 + i * 110, 10, 100, 100);  // away from the pointer
      auto* f = new ChildFigure(tile);
      f->setGeometry(2, 2, 96, 96);
      f->wake_with(tile);
      QVERIFY(!f->awake());
      figures << f;
    }
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    frames(2);
    QList<double> times;
    QList<quint64> paints;
    QList<int> blinks(figures.size(), 0);
    for (ChildFigure* f : figures) times << f->time(), paints << f->paints();
    FrameClock& clock = FrameClock::instance();
    int wakes = 0;
    auto blinking = [&] { return std::any_of(figures.begin(), figures.end(), [](auto* f) { return f->blink() > 0; }); };
    for (double gone = 0; gone < 30 || blinking(); ++wakes) {
      const double wait = clock.seconds_to_next_frame();
      QVERIFY2(wait > 0 && wait <= ChildFigure::REST_BLINK_MAX + 0.2, qPrintable(QString::number(wait)));
      clock.advance(wait);
      QCoreApplication::processEvents();
      gone += wait;
      const double beats = clock.now() * ChildFigure::REST_HZ;
      QVERIFY2(std::abs(beats - std::round(beats)) < 1e-3, qPrintable(QString::number(beats)));
      for (int i = 0; i < figures.size(); ++i) blinks[i] += figures[i]->blink() > 0.99;
    }
    // Each blinks every 6 to 14 s (the first within its first 14 s): 2 to 6
    // blinks in 30 s, woken twice for each.
    QVERIFY2(wakes <= 2 * 6 * figures.size(), qPrintable(QString::number(wakes)));
    for (int i = 0; i < figures.size(); ++i) {
      QCOMPARE(figures[i]->time(), times[i]);
      QVERIFY2(blinks[i] >= 2 && blinks[i] <= 6, qPrintable(QString::number(blinks[i])));
      QCOMPARE(figures[i]->paints() - paints[i], quint64(2 * blinks[i]));
    }
  }

  // The figure of the tile under the pointer, or of the tile holding the
  // keyboard ring, breathes; the others rest.
  void its_tile_under_the_pointer_or_the_ring_wakes_it() {
    QWidget list;
    list.resize(400, 200);
    QWidget* tiles[2];
    ChildFigure* figures[2];
    for (int i = 0; i < 2; ++i) {
      tiles[i] = new QWidget(&list);
      tiles[i]->setGeometry(i * 200, 0, 160, 160);
      figures[i] = new ChildFigure(tiles[i]);
      figures[i]->setGeometry(0, 0, 160, 160);
      figures[i]->wake_with(tiles[i]);
    }
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    frames(2);
    struct Case {
      const char* what;
      std::function<void()> act;
      bool first, second;
    };
    const QList<Case> cases{
        {"pointer on the first", [&] { QTest::mouseMove(&list, QPoint(80, 80)); }, true, false},
        {"pointer on the second", [&] { QTest::mouseMove(&list, QPoint(280, 80)); }, false, true},
        {"pointer off both", [&] { QTest::mouseMove(&list, QPoint(180, 190)); }, false, false},
        {"ring on the first", [&] { UI::announce_focus(tiles[0]); }, true, false},
        {"ring on the second", [&] { UI::announce_focus(tiles[1]); }, false, true},
        {"ring away", [&] { UI::announce_focus(&list); }, false, false},
    };
    for (const Case& c : cases) {
      c.act();
      QCoreApplication::processEvents();
      const double t0 = figures[0]->time(), t1 = figures[1]->time();
      const quint64 p0 = figures[0]->paints(), p1 = figures[1]->paints();
      frames(180);
      QVERIFY2(figures[0]->awake() == c.first && figures[1]->awake() == c.second, c.what);
      QVERIFY2((figures[0]->time() > t0 + 2.9) == c.first && (figures[1]->time() > t1 + 2.9) == c.second, c.what);
      // Awake, three seconds of breathing (a whole breath) show in many
      // drawings; a resting figure may blink once: two.
      QVERIFY2((figures[0]->paints() - p0 >= 5) == c.first && (figures[1]->paints() - p1 >= 5) == c.second,
               qPrintable(QString("%1: %2 and %3 drawings")
                              .arg(c.what)
                              .arg(figures[0]->paints() - p0)
                              .arg(figures[1]->paints() - p1)));
    }
  }

  void stands_still_when_hidden_or_with_reduced_motion() {
    {
      ChildFigure f;
      f.resize(100, 100);  // never shown
      const double t = f.time();
      frames(30);
      QCOMPARE(f.time(), t);
    }
    UI::set_reduced_motion(true);
    ChildFigure f;
    f.resize(100, 100);
    f.show();
    const double t = f.time();
    frames(30);
    QCOMPARE(f.time(), t);
  }

  void colors_from_the_record() {
    ChildFigure f;
    f.dress(QJsonObject{{"cheveux", "#102030"}, {"pull", "bleu"}});
    QCOMPARE(f.hair(), QColor("#102030"));
    QCOMPARE(f.sweater(), QColor("#3fa7f5"));
    f.set_mood("n'importe quoi");
    QCOMPARE(f.mood(), QString("n'importe quoi"));
  }
};

QTEST_MAIN(TestChild)
#include "test_child.moc"
