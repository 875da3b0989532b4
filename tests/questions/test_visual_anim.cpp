// Question illustrations, animated scenes on the manual frame clock: the
// counting timeline and its ticks, durations, the end of `playing`, the
// replay key, reduced motion jumping to the end, a hidden illustration
// standing still and a freed one never running on; the counted marks of
// the "ad" and "er" scenarios, checked on pixels.
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "core/frame_clock.h"
#include "kit/key_button.h"
#include "kit/ui_factory.h"
#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"
#include "kit/ui_state.h"
#include "questions/visual.h"

namespace {

QJsonObject record(const char* json) { return QJsonDocument::fromJson(json).object(); }

// Whether the small "counted" mark (white, ringed in GOOD) sits by dot i.
bool marked(const QImage& img, const QString& scenario, int i) {
  const QPointF f = Visual::counting_scenarios()[scenario].points[i];
  const QPointF dot(30 + f.x() * (img.width() - 60), 30 + f.y() * (img.height() - 70));
  const QPointF mark = dot + QPointF(14, -14);
  int green = 0;
  for (QPointF on : {QPointF(8, 0), QPointF(0, -8), QPointF(5.66, -5.66)}) {
    const QColor c = img.pixelColor((mark + on).toPoint());
    if (c.green() > c.red() + 40 && c.green() > c.blue() + 20) ++green;
  }
  return green >= 2;
}

}  // namespace

class TestVisualAnim : public QObject {
  Q_OBJECT
  FrameClock& clock = FrameClock::instance();

  // A shown illustration in the card's size.
  std::unique_ptr<Visual> shown(const char* json) {
    auto v = std::make_unique<Visual>(record(json));
    v->resize(640, 230);
    v->show();
    return v;
  }
  QImage grab(Visual& v) {
    QImage img(v.size(), QImage::Format_ARGB32);
    v.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
  }

 private slots:
  void initTestCase() { clock.set_manual(true); }
  void init() { UI::set_reduced_motion(false); }

  void durations_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("seconds");
    QTest::newRow("jetons 8")
        << QByteArray(R"({"type":"jetons","seq":["rond","rond","rond","rond","rond","rond","rond","rond"]})")
        << 0.35 * 8 + 0.5;
    QTest::newRow("jetons none") << QByteArray(R"({"type":"jetons"})") << 0.5;
    QTest::newRow("comptage pd") << QByteArray(R"({"type":"comptage"})") << 0.85 * 6 + 1.4;
    QTest::newRow("comptage er") << QByteArray(R"({"type":"comptage","scenario":"er"})") << 0.85 * 7 + 1.4;
    QTest::newRow("comptage r") << QByteArray(R"({"type":"comptage","scenario":"r"})") << 0.85 + 1.4;
    QTest::newRow("comptage unknown is pd") << QByteArray(R"({"type":"comptage","scenario":"zz"})") << 0.85 * 6 + 1.4;
    QTest::newRow("manip") << QByteArray(R"({"type":"manip","scenario":"sub_ok"})") << 3.2;
  }
  void durations() {
    QFETCH(QByteArray, json);
    QFETCH(double, seconds);
    auto v = shown(json.constData());
    QSignalSpy finished(v.get(), &Visual::finished);
    QCOMPARE(v->duration(), seconds);
    QVERIFY(v->playing());
    clock.run_for(seconds - 0.05);
    QVERIFY(v->playing());
    QCOMPARE(finished.count(), 0);
    clock.run_for(0.1);
    QVERIFY(!v->playing());
    QCOMPARE(finished.count(), 1);
    clock.run_for(1.0);
    QCOMPARE(finished.count(), 1);
  }

  void counting_timeline_and_ticks() {
    auto v = shown(R"({"type":"comptage","scenario":"pd","couleur":"vert"})");
    QSignalSpy ticks(v.get(), &Visual::step_ticked);
    QCOMPARE(v->counting_step(), -1);
    clock.run_for(0.38);
    QCOMPARE(v->counting_step(), -1);
    clock.run_for(0.05);  // 0.43 s: the first step shows, silently
    QCOMPARE(v->counting_step(), 0);
    QCOMPARE(ticks.count(), 0);
    clock.run_for(0.85);
    QCOMPARE(v->counting_step(), 1);
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(ticks.at(0).at(0).toInt(), 1);
    clock.run_for(5.45 - 1.28);  // just before 5.5 s: still the last step
    QCOMPARE(v->counting_step(), 5);
    clock.run_for(0.1);  // the final text from 5.5 s on, without a tick of its own
    QCOMPARE(v->counting_step(), 6);
    QCOMPARE(ticks.count(), 5);
    for (int i = 0; i < 5; ++i) QCOMPARE(ticks.at(i).at(0).toInt(), i + 1);
    QVERIFY(v->playing());
    clock.run_for(1.0);
    QVERIFY(!v->playing());

    // The final bubble: ACCENT fill, 34 px above the bottom, centred.
    const QImage img = grab(*v);
    const double w = QFontMetricsF(UI::font_px(18, true)).horizontalAdvance("Six !") + 28;
    const QColor inside = img.pixelColor(QPoint(int(320 - w / 2 + 6), 230 - 34 - 2));
    QCOMPARE(inside.name(), UI::ACCENT.name());

    // "↻ Revoir" runs it again from the start, ticks included.
    QTest::mouseClick(v->replay_button(), Qt::LeftButton);
    QCOMPARE(v->t(), 0.0);
    QVERIFY(v->playing());
    QCOMPARE(v->counting_step(), -1);
    clock.run_for(1.4);
    QCOMPARE(ticks.count(), 6);
    clock.run_for(6.0);
    QVERIFY(!v->playing());
  }

  void counted_marks_ad_never_er_keeps() {
    auto ad = shown(R"({"type":"comptage","scenario":"ad"})");
    for (double t : {0.5, 1.0, 2.0}) {
      clock.run_for(t - ad->t());
      const QImage img = grab(*ad);
      for (int i = 0; i < 7; ++i) QVERIFY(!marked(img, "ad", i));
    }
    auto pd = shown(R"({"type":"comptage","scenario":"pd"})");
    clock.run_for(0.5);
    QImage img = grab(*pd);
    QVERIFY(marked(img, "pd", 0));
    QVERIFY(!marked(img, "pd", 1));
    clock.run_for(6.0);
    img = grab(*pd);
    for (int i = 0; i < 6; ++i) QVERIFY(marked(img, "pd", i));

    // "er": dot 1 again at step 3 (t = 0.4 + 3 x 0.85); its mark stays, dot 3 not yet.
    auto er = shown(R"({"type":"comptage","scenario":"er"})");
    clock.run_for(0.4 + 3 * 0.85 + 0.1);
    QCOMPARE(er->counting_step(), 3);
    img = grab(*er);
    QVERIFY(marked(img, "er", 0) && marked(img, "er", 1) && marked(img, "er", 2));
    QVERIFY(!marked(img, "er", 3));
  }

  void jetons_appear_one_by_one() {
    auto v = shown(R"({"type":"jetons","seq":["carre:rouge","rond:vert"]})");
    const QImage before = grab(*v);
    clock.run_for(0.2);
    const QImage first = grab(*v);
    QVERIFY(first != before);
    clock.run_for(0.3);  // 0.5 s: the second token has begun
    QVERIFY(grab(*v) != first);
    clock.run_for(1.0);
    QVERIFY(!v->playing());
  }

  void reduced_motion_jumps_to_the_end() {
    UI::set_reduced_motion(true);
    auto v = shown(R"({"type":"comptage","scenario":"pd"})");
    QSignalSpy ticks(v.get(), &Visual::step_ticked);
    QVERIFY(!v->playing());
    QCOMPARE(v->t(), v->duration());
    QCOMPARE(v->counting_step(), 6);  // the final text at once
    QTest::mouseClick(v->replay_button(), Qt::LeftButton);
    QVERIFY(!v->playing());
    QCOMPARE(v->t(), v->duration());
    clock.run_for(1.0);
    QCOMPARE(ticks.count(), 0);

    // Reduced motion switched on while a scene plays: the next frame ends it.
    UI::set_reduced_motion(false);
    auto m = shown(R"({"type":"manip","scenario":"div_ok"})");
    QSignalSpy finished(m.get(), &Visual::finished);
    clock.run_for(0.5);
    QVERIFY(m->playing());
    UI::set_reduced_motion(true);
    clock.advance(1.0 / 60);
    QVERIFY(!m->playing());
    QCOMPARE(m->t(), 3.2);
    QCOMPARE(finished.count(), 1);
  }

  void replay_key_sits_top_right_and_follows_resizes() {
    auto v = shown(R"({"type":"manip"})");
    UI::KeyButton* key = v->replay_button();
    // 10 px from the right edge whatever its text's width, a finger high.
    QCOMPARE(key->geometry().right(), 640 - 10 - 1);
    QCOMPARE(key->geometry().top(), 6);
    QCOMPARE(key->height(), UI::TOUCH_PX);
    QVERIFY(key->width() >= 110);
    QVERIFY(key->isVisible());
    v->resize(900, 230);
    QCOMPARE(key->geometry().right(), 900 - 10 - 1);
    clock.run_for(4.0);
    QVERIFY(!v->playing());
    QTest::mouseClick(key, Qt::LeftButton);
    QVERIFY(v->playing());
    QCOMPARE(v->t(), 0.0);
    clock.run_for(1.0);
    QVERIFY(v->t() > 0.9);
  }

  void a_hidden_illustration_stands_still() {
    auto v = std::make_unique<Visual>(record(R"({"type":"manip"})"));  // never shown
    clock.run_for(5.0);
    QCOMPARE(v->t(), 0.0);
    QVERIFY(v->playing());
    v->show();
    clock.run_for(1.0);
    QVERIFY(v->t() > 0.9);
    v->hide();
    const double at = v->t();
    clock.run_for(3.0);
    QCOMPARE(v->t(), at);
  }

  void a_freed_illustration_never_runs_on() {
    QWidget host;
    host.show();
    auto* v = new Visual(record(R"({"type":"comptage","scenario":"er"})"), &host);
    v->show();
    QPointer<Visual> alive = v;
    int ticks = 0, ends = 0;
    QObject watcher;
    QObject::connect(v, &Visual::step_ticked, &watcher, [&] { ++ticks; });
    QObject::connect(v, &Visual::finished, &watcher, [&] { ++ends; });
    clock.run_for(1.5);
    QCOMPARE(ticks, 1);
    delete v;
    QVERIFY(!alive);
    clock.run_for(10.0);  // nothing of it is left on the frame clock
    QCOMPARE(ticks, 1);
    QCOMPARE(ends, 0);
  }

  void still_kinds_run_nothing_per_frame() {
    auto v = shown(R"({"type":"fleurs","groupes":[{"f":"mmR","titre":"x"}]})");
    QVERIFY(!v->playing());
    clock.run_for(0.5);
    QCOMPARE(v->t(), 0.0);
    // Ended scenes drop their per-frame work too.
    auto m = shown(R"({"type":"manip"})");
    clock.run_for(3.5);
    QVERIFY(!m->playing());
    const double at = m->t();
    clock.run_for(1.0);
    QCOMPARE(m->t(), at);
  }
};

QTEST_MAIN(TestVisualAnim)
#include "test_visual_anim.moc"
