// The mascot: moods and their timing, reduced motion, eyes that follow the
// pointer, and the speech bubble's time and placement.
#include <QPointer>
#include <QTest>

#include "core/frame_clock.h"
#include "core/log.h"
#include "kit/mascot.h"
#include "kit/typography.h"
#include "kit/ui_state.h"

class TestMascot : public QObject {
  Q_OBJECT
  FrameClock& clock = FrameClock::instance();

 private slots:
  void initTestCase() { clock.set_manual(true); }
  void init() { UI::set_reduced_motion(false); }

  void bravo_jumps_once_then_smiles_again_after_1_6_s() {
    QWidget root;
    root.resize(400, 400);
    auto* m = new Mascot(&root);
    root.show();
    QCOMPARE(m->minimumSize(), QSize(120, 120));
    m->set_mood("bravo");
    QCOMPARE(m->jump_level(), 1.0);
    clock.run_for(0.5);
    QCOMPARE(m->jump_level(), 0.0);  // a jump lasts about 0.45 s
    QCOMPARE(m->mood(), QString("bravo"));
    clock.run_for(1.2);
    QCOMPARE(m->mood(), QString("content"));
  }

  void oups_squashes_and_wow_jumps() {
    QWidget root;
    auto* m = new Mascot(&root, 64);
    root.show();
    QCOMPARE(m->size(), QSize(64, 64));
    m->set_mood("oups", 0.5);
    QCOMPARE(m->squash_level(), 1.0);
    QCOMPARE(m->jump_level(), 0.0);
    m->set_mood("wow");
    QCOMPARE(m->jump_level(), 1.0);
  }

  void reduced_motion_keeps_the_face_but_stills_the_body() {
    UI::set_reduced_motion(true);
    QWidget root;
    root.resize(400, 400);
    auto* m = new Mascot(&root);
    m->setGeometry(100, 100, 120, 120);
    m->set_pointer_source([] { return QPoint(60 + 500, 60); });  // far to the right
    root.show();
    const double t0 = m->time();
    m->set_mood("bravo");
    QCOMPARE(m->jump_level(), 0.0);
    m->set_mood("oups");
    QCOMPARE(m->squash_level(), 0.0);
    m->jump();
    QCOMPARE(m->jump_level(), 0.0);
    double max_blink = 0;
    for (int i = 0; i < 6 * 60; ++i) {
      clock.advance(1.0 / 60);
      max_blink = std::max(max_blink, m->blink_level());
    }
    QCOMPARE(m->time(), t0);        // no breathing, no sway
    QCOMPARE(max_blink, 0.0);       // no blink: at rest nothing is redrawn
    QVERIFY(m->look().x() > 0.95);  // but it follows the pointer
    QCOMPARE(m->mood(), QString("content"));
  }

  void eyes_follow_the_pointer_within_220_px_and_look_up_when_thinking() {
    QWidget root;
    root.resize(600, 600);
    auto* m = new Mascot(&root, 120);
    m->move(200, 200);
    QPoint pointer(60 + 110, 60);  // half the range to the right of the centre
    m->set_pointer_source([&] { return pointer; });
    root.show();
    clock.run_for(1.0);
    QVERIFY(qAbs(m->look().x() - 0.5) < 0.01);
    QVERIFY(qAbs(m->look().y()) < 0.01);
    pointer = QPoint(60, 60 - 1000);  // far above: clamped to the range
    clock.run_for(1.0);
    QVERIFY(qAbs(m->look().y() + 1.0) < 0.01);
    m->set_mood("reflexion", 5);
    clock.run_for(1.0);
    QVERIFY(qAbs(m->look().x() - 0.5) < 0.01);
    QVERIFY(qAbs(m->look().y() + 0.9) < 0.01);
  }

  // At rest the mascot sleeps until its next blink; a pointer move over the
  // window wakes its eyes, which glide to the pointer and rest again.
  void at_rest_it_sleeps_and_a_pointer_move_wakes_its_eyes() {
    UI::set_reduced_motion(true);  // no breathing, no blink: only the pointer wakes it
    QWidget root;
    root.resize(600, 600);
    auto* m = new Mascot(&root, 120);
    m->move(240, 240);  // centred on (300, 300)
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    QTest::mouseMove(&root, QPoint(300, 300));
    clock.run_for(1.0);
    QCOMPARE(m->seconds_to_next_step(), FrameClock::FOREVER);  // nothing to wait for
    QTest::mouseMove(&root, QPoint(300 + 250, 300));           // beyond the 220 px range, to the right
    QCOMPARE(m->seconds_to_next_step(), 0.0);
    clock.run_for(1.0);
    QVERIFY(qAbs(m->look().x() - 1.0) < 1e-9);
    QVERIFY(qAbs(m->look().y()) < 1e-9);
    QVERIFY(m->seconds_to_next_step() > 0);
  }

  // Breathing is looked at a few times a second and drawn only when the body
  // moved by half a pixel: far fewer repaints than frames.
  void breathing_repaints_a_few_times_a_second() {
    QWidget root;
    root.resize(300, 300);
    auto* m = new Mascot(&root, 120);
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    clock.run_for(0.5);
    QCoreApplication::processEvents();
    const quint64 before = m->paints(), sprites_before = m->sprites_drawn();
    for (int i = 0; i < 4 * 60; ++i) {
      clock.advance(1.0 / 60);
      QCoreApplication::processEvents();
    }
    const quint64 paints = m->paints() - before;
    // BREATH_HZ a second at most, and a blink (about 5 steps) every 2 to 5 s.
    QVERIFY2(paints > 0 && paints <= 4 * Mascot::BREATH_HZ + 2 * 6, qPrintable(QString::number(paints)));
    // Breathing copies the body's sprite: only blinks draw it again.
    const quint64 sprites = m->sprites_drawn() - sprites_before;
    QVERIFY2(sprites <= 2 * 6 && sprites < paints, qPrintable(QString("%1 / %2").arg(sprites).arg(paints)));
  }

  // At rest the body takes a few dozen poses, by half pixels, over and over:
  // each is drawn once into a frame, and later breaths only copy frames.
  void breathing_copies_the_frames_of_poses_drawn_before_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("small") << 76;
    QTest::newRow("large: more heights of the bob and steps of the sway") << 120;
  }
  void breathing_copies_the_frames_of_poses_drawn_before() {
    QFETCH(int, size);
    QWidget root;
    root.resize(300, 300);
    auto* m = new Mascot(&root, size);
    m->set_pointer_source([] { return QPoint(38, 38); });
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    auto run = [&](double seconds) {
      for (int i = 0; i < seconds * 60; ++i) {
        clock.advance(1.0 / 60);
        QCoreApplication::processEvents();
      }
    };
    run(90);  // every pose of a breath and a sway (blinks are drawn as they come)
    const quint64 paints = m->paints(), frames = m->frames_drawn();
    run(20);
    QVERIFY(m->paints() - paints > 40);
    QVERIFY2(m->frames_drawn() - frames <= 2,  // a rare pose not met yet
             qPrintable(QString("%1 frames for %2 paints").arg(m->frames_drawn() - frames).arg(m->paints() - paints)));
  }

  void a_bubble_shows_for_its_time_and_a_new_say_restarts_it() {
    QWidget root;
    root.resize(600, 600);
    auto* m = new Mascot(&root, 120);
    m->move(240, 300);
    root.show();
    m->say("Bonjour !", 1.0);
    QVERIFY(m->bubble());
    QVERIFY(m->bubble()->isVisible());
    QVERIFY(m->bubble()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(m->bubble()->parentWidget(), &root);
    QVERIFY(m->bubble()->panel_rect().width() >= 220 + 28);
    clock.run_for(0.3);
    QCOMPARE(m->bubble()->opacity(), 1.0);  // faded in over 0.2 s
    clock.run_for(0.5);
    m->say("Encore toi ?", 1.0);
    QCOMPARE(m->bubble()->text(), QString("Encore toi ?"));
    // Drawn as French is printed: the "?" stays with its word.
    QCOMPARE(m->bubble()->shown_text(), UI::french_typography("Encore toi ?"));
    QVERIFY(m->bubble()->shown_text() != m->bubble()->text());
    clock.run_for(0.8);
    QVERIFY(m->bubble()->isVisible());
    clock.run_for(0.3);
    QVERIFY(!m->bubble()->isVisible());
    QPointer<SpeechBubble> bubble = m->bubble();
    delete m;
    QVERIFY(!bubble);  // the bubble goes with its mascot
  }

  void bubble_placement_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("where");
    QTest::newRow("middle: above, centred") << "auto" << QPoint(240, 300) << "above";
    QTest::newRow("top of the window: to the right") << "auto" << QPoint(240, 0) << "right";
    QTest::newRow("left edge: moved in") << "auto" << QPoint(0, 300) << "left-clamped";
    QTest::newRow("below: right-aligned") << "below" << QPoint(500, 10) << "below";
  }
  void bubble_placement() {
    QFETCH(QString, side);
    QFETCH(QPoint, at);
    QFETCH(QString, where);
    QWidget root;
    root.resize(600, 600);
    auto* m = new Mascot(&root, where == "below" ? 64 : 120);
    m->bubble_side = side;
    m->move(at);
    root.show();
    m->say("Une bulle assez longue pour être large", 3);
    const QRect me = m->geometry();
    const QRect panel = m->bubble()->panel_rect().translated(m->bubble()->pos());
    if (where == "above") {
      QCOMPARE(panel.bottom() + 1 + 8, me.top());
      QVERIFY(qAbs(panel.center().x() - me.center().x()) <= 1);
    } else if (where == "right") {
      QCOMPARE(panel.left(), me.right() + 1 + 6);
      QVERIFY(panel.top() >= 6);
    } else if (where == "left-clamped") {
      QCOMPARE(panel.left(), 6);
    } else {
      QCOMPARE(panel.top(), me.bottom() + 1 + 4);
      QCOMPARE(panel.right(), me.right());
    }
  }

  void every_mood_draws_and_an_unknown_one_looks_content() {
    Mascot m(nullptr, 120);
    Log::clear_recent();
    m.set_mood("n'importe quoi");
    QCOMPARE(m.face(), QString("content"));
    QVERIFY(Log::recent().join('\n').contains("Humeur de la mascotte inconnue : « n'importe quoi »"));
    const QImage blank = [] {
      QImage i(120, 120, QImage::Format_ARGB32_Premultiplied);
      i.fill(Qt::transparent);
      return i;
    }();
    for (const QString& mood : Mascot::MOODS()) {
      m.set_mood(mood);
      QCOMPARE(m.face(), mood);
      const QImage img = m.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QVERIFY(img != blank);
      // The body color shows on the forehead, above the eyes.
      QCOMPARE(QColor(img.pixel(60, 60 - 26)).name(), QColor(0x3f, 0x8e, 0xf0).name());
    }
  }
};

QTEST_MAIN(TestMascot)
#include "test_mascot.moc"
