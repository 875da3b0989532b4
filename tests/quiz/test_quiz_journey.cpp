/*
 * Plays one level-1 quiz from the home screen to the results and back, through the same clicks and
 * keys a student would use, then reads the save file to see what was kept. The screens are found
 * by object name and the current screen is checked after each move, so a failure points at the
 * step that broke. Time moves only when the test advances the frame clock, which is switched to
 * manual before the app exists.
 */
#include <QtTest>

#include <QJsonDocument>

#include "../content/rules_fixture.h"
#include "core/frame_clock.h"
#include "kit/tts.h"
#include "manual_clock.h"
#include "questions/qcm.h"
#include "quiz/quiz.h"
#include "quiz/results.h"
#include "screens.h"
#include "shell/app.h"

// The student's way through the real screens: home, the map, a chapter, its
// level-1 quiz answered by keyboard, the results, then back to the chapter
// and home; the star and the XP are in the save file on disk.
class TestQuizJourney : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    FrameClock::instance().set_manual(true);
    Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
    register_all_screens();
  }

  void home_map_chapter_quiz_results_and_back() {
    TestEnv env;
    ManualClock clock;
    RulesFixture::install(env, RulesFixture::uniform(12, 10, 2, 1));
    env.write("dazidez_kvz.json", R"({"version": 1, "reglages": {"vu_aide": true, "animations": false}})");
    App app;
    // The path is set before start(), so the app works on the test environment's save: the file
    // written above is the one read back at the end.
    app.save_path = env.save_path();
    app.resize(1280, 800);
    app.show();
    app.start();
    auto frames = [](int n) {
      for (int i = 0; i < n; ++i) FrameClock::instance().advance(1.0 / 60);
    };
    frames(3);
    QCOMPARE(app.current_name(), QString("home"));
    QTest::mouseClick(app.current()->findChild<QAbstractButton*>("course_tile"), Qt::LeftButton);
    QCOMPARE(app.current_name(), QString("map"));
    frames(3);
    auto* marker = app.current()->findChild<QWidget*>("marker_ch2");
    QVERIFY(marker);
    QTest::mouseClick(marker->findChild<QAbstractButton*>("chapter_button"), Qt::LeftButton);
    QCOMPARE(app.current_name(), QString("chapter"));
    frames(3);
    QTest::mouseClick(app.current()->findChild<QAbstractButton*>("quiz_1"), Qt::LeftButton);
    QCOMPARE(app.current_name(), QString("quiz"));
    auto* quiz = qobject_cast<QuizScreen*>(app.current());
    QCOMPARE(quiz->questions().size(), 8);
    for (int i = 0; i < 8; ++i) {
      // The widget is fetched again on each turn because each question has its own. Qt numbers the
      // letter keys in a row, so a correct index of 2 gives Key_A + 2, the C key.
      auto* w = qobject_cast<QcmQuestion*>(quiz->widget());
      QVERIFY(w);
      QTest::keyClick(&app, Qt::Key(Qt::Key_A + w->correct_index()));
      frames(2);
      QTest::keyClick(&app, Qt::Key_Return);
    }
    QCOMPARE(app.current_name(), QString("results"));
    auto* results = qobject_cast<ResultsScreen*>(app.current());
    const int xp = results->args().value("xp").toInt() + results->bonus();
    QVERIFY(results->star_won());

    const QJsonObject saved = QJsonDocument::fromJson(env.read("dazidez_kvz.json")).object();
    QCOMPARE(saved.value("chap").toObject().value("ch2").toObject().value("etoiles").toArray().at(0), QJsonValue(true));
    QVERIFY(saved.value("xp").toInteger() >= xp);  // badges add their own XP on top
    QVERIFY(saved.value("badges").toArray().contains(QJsonValue("sans_faute")));

    // "Continuer" by the keyboard ring: Tab to it, then Enter.
    auto* next = results->findChild<QAbstractButton*>("continue");
    // The limit of 20 Tabs turns a button the ring never reaches into a failed comparison below
    // instead of an endless loop.
    for (int i = 0; i < 20 && results->ring_target() != next; ++i) QTest::keyClick(&app, Qt::Key_Tab);
    QCOMPARE(results->ring_target(), next);
    QTest::keyClick(&app, Qt::Key_Return);
    QCOMPARE(app.current_name(), QString("chapter"));
    QCOMPARE(app.current()->args().value("id").toString(), QString("ch2"));
    frames(3);
    QTest::keyClick(&app, Qt::Key_Escape);
    QCOMPARE(app.current_name(), QString("map"));
    QTest::keyClick(&app, Qt::Key_Escape);
    QCOMPARE(app.current_name(), QString("home"));
    // Objects released with deleteLater wait for this event, so sending it here frees them while
    // app, clock and env still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

QTEST_MAIN(TestQuizJourney)
#include "test_quiz_journey.moc"
