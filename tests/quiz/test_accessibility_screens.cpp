/*
 * Checks the home and results screens through Qt's accessibility interfaces, the way a screen
 * reader reaches them, rather than through the widgets alone. The frame clock's manual mode, the
 * speech factory and the screen registry are set once for the run, while each test gets its own
 * environment, clock and started app. Frames advance by hand through frames(), and both tests
 * share one helper that walks the buttons of the current screen.
 */
#include <QtTest>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <QJsonDocument>
#include "accessible_tree.h"

#include "../content/rules_fixture.h"
#include "core/frame_clock.h"
#include "kit/key_button.h"
#include "kit/tts.h"
#include "manual_clock.h"
#include "quiz/results.h"
#include "screens.h"
#include "shell/app.h"

// What a screen reader finds on the real screens: every button of home and
// of the results is named and pressable, pressing through the interface
// works as a click, and the button under the keyboard ring is the focused one.
class TestAccessibilityScreens : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;
  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<App> app;

  void frames(int n) {
    // Fixed steps of 1/60 s, so frames(3) moves the frame clock by 0.05 s.
    for (int i = 0; i < n; ++i) FrameClock::instance().advance(1.0 / 60);
  }

  static void all_named_and_pressable(QWidget* screen) {
    const QList<QAccessibleInterface*> buttons = accessible_buttons(screen);
    // Without a minimum, an empty list would skip the loop and pass with nothing checked.
    QVERIFY(buttons.size() >= 3);
    for (QAccessibleInterface* b : buttons) {
      // Identifies the button in a failure message, since its accessible name may be the very
      // thing that is empty.
      const QString what = b->object()->objectName() + " / " + b->object()->metaObject()->className();
      QVERIFY2(!b->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
      // A disabled button still needs a name, but is not required to offer the press action.
      if (!b->state().disabled)
        QVERIFY2(b->actionInterface() &&
                     b->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(what));
    }
  }

 private slots:
  void initTestCase() {
    FrameClock::instance().set_manual(true);
    Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
    register_all_screens();
  }
  void init() {
    env = std::make_unique<TestEnv>();
    clock = std::make_unique<ManualClock>();
    RulesFixture::install(*env, RulesFixture::uniform(12, 10, 2, 1));
    // Written before the app is built and started, so the settings are already in place at
    // start-up.
    env->write("dazidez_kvz.json", R"({"version": 1, "reglages": {"vu_aide": true, "animations": false}})");
    app = std::make_unique<App>();
    app->save_path = env->save_path();
    app->resize(1280, 800);
    app->show();
    app->start();
    frames(3);
  }
  void cleanup() {
    // The app goes first, so that the clock and the environment holding its save path outlive its
    // destructor.
    app.reset();
    clock.reset();
    env.reset();
  }

  void home_buttons_are_named_and_press_like_a_click() {
    QCOMPARE(app->current_name(), QString("home"));
    all_named_and_pressable(app->current());
    auto* tile = app->current()->findChild<UI::KeyButton*>("course_tile");
    QVERIFY(tile);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(tile);
    QCOMPARE(i->role(), QAccessible::Button);
    QVERIFY2(i->text(QAccessible::Name).contains("Le parcours"), qPrintable(i->text(QAccessible::Name)));
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // No frame is advanced after the press, so the screen change has to happen within doAction()
    // itself.
    QCOMPARE(app->current_name(), QString("map"));
  }

  void results_are_named_and_the_ring_moves_the_focus() {
    app->go("quiz", {{"mode", "chap"}, {"id", "ch1"}, {"niveau", 1}});
    // No question is played: the score, 5 of 8, comes in as arguments with an empty answer list.
    app->replace(
        "results",
        {{"mode", "chap"}, {"id", "ch1"}, {"niveau", 1}, {"total", 8}, {"correct", 5}, {"answers", QVariantList()}});
    frames(3);
    QCOMPARE(app->current_name(), QString("results"));
    all_named_and_pressable(app->current());
    QTest::keyClick(app.get(), Qt::Key_Tab);
    QAbstractButton* first = app->current()->ring_target();
    QVERIFY(first);
    QVERIFY(QAccessible::queryAccessibleInterface(first)->state().focused);
    QTest::keyClick(app.get(), Qt::Key_Tab);
    QAbstractButton* second = app->current()->ring_target();
    QVERIFY(second && second != first);
    QVERIFY(QAccessible::queryAccessibleInterface(second)->state().focused);
    // The old button is asked again, to catch a ring that moves on but leaves the focused state
    // behind.
    QVERIFY(!QAccessible::queryAccessibleInterface(first)->state().focused);
  }
};

QTEST_MAIN(TestAccessibilityScreens)
#include "test_accessibility_screens.moc"
