#include <QtTest>

#include "clinic/child.h"
#include "core/frame_clock.h"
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
    frames(16);  // the blink due at 2 s starts on the next beat: closed, opening, open
    QVERIFY2(f.paints() - before_blink >= 3 && f.paints() - before_blink <= 6,
             qPrintable(QString::number(f.paints() - before_blink)));
    const quint64 now = f.paints();
    f.set_mood("perdu");
    QCoreApplication::processEvents();
    QCOMPARE(f.paints(), now + 1);  // a mood shows at once
  }

  // A still figure needs no frame between its beats, and figures side by side
  // share the beat, so a list of them wakes the program 20 times a second at
  // most, never once per figure.
  void figures_sleep_between_shared_beats() {
    QWidget list;
    list.resize(400, 200);
    ChildFigure a(&list), b(&list);
    a.setGeometry(0, 0, 160, 160);
    b.setGeometry(200, 0, 160, 160);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    frames(2);
    const double beat = 1.0 / ChildFigure::REDRAW_HZ;
    for (int i = 0; i < 150; ++i) {  // blinks included
      const double wait = FrameClock::instance().seconds_to_next_frame();
      const double to_beat = beat - std::fmod(FrameClock::instance().now(), beat);
      QVERIFY2(wait > 0 && std::abs(wait - to_beat) < 1e-6,
               qPrintable(QString("%1 s to the next frame, %2 s to the beat").arg(wait).arg(to_beat)));
      frames(1);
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
