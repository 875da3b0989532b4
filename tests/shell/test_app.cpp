/*
 * Drives the application root with screens that merely record what happens to them, to pin down
 * navigation, keys, settings, toasts and saving. The tests call go, replace, back or home on the
 * App, which makes the probe screens by name; these report into one global record and into the
 * argument dictionary that stays with a stack entry. Time is manual: toasts and the autosave
 * advance when a test calls run_for, and deferred deletions happen when a test sends them. The
 * record is reset before each start, because starting already builds home.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <QKeyEvent>
#include <QLineEdit>

#include "app_harness.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "kit/tts.h"
#include "kit/ui_palette.h"
#include "manual_clock.h"
#include "progress/badges.h"
#include "progress/save.h"
#include "shell/app.h"
#include "shell/base.h"
#include "shell/screens.h"
#include "test_env.h"

namespace {
// A screen that records what the root did to it.
struct Probe {
  // Counts over all probe screens together, not for one screen: after a start followed by two go()
  // calls, remembered is 2.
  int built = 0, remembered = 0, detached = 0;
  // Set by a test to make the current screen swallow a back request, or the Escape key for the
  // flag below.
  bool consume_back = false;
  bool consume_keys = false;
};
// Global because the App makes the screens itself and frees them on leaving, so a test has no
// lasting object to ask. init() resets it.
Probe g_probe;

// Overrides each hook that the root calls on a screen. Results that must outlive the screen object
// go into the arguments, the rest into g_probe.
class ProbeScreen : public ScreenBase {
 public:
  void setup(QVariantMap& args) override {
    keyboard_nav = true;
    // Counted in the dictionary and not in the object: a screen rebuilt on return starts from the
    // count its predecessor left, so a total of 2 proves that the dictionary was kept.
    args["setups"] = args.value("setups").toInt() + 1;
  }
  void build() override { ++g_probe.built; }
  void remember_state() override {
    ++g_probe.remembered;
    // Written through args() as the screen is left, to show that a late change still reaches the
    // dictionary kept on the stack.
    args()["remembered"] = true;
  }
  bool on_back() override { return g_probe.consume_back; }
  bool handle_key(QKeyEvent* e) override { return g_probe.consume_keys && e->key() == Qt::Key_Escape; }
  void detach() override {
    ++g_probe.detached;
    // The base must run too, since it is what makes detached() true, and a test relies on that.
    ScreenBase::detach();
  }
};

void register_probes() {
  // "stats" is left out on purpose: the test of unknown screens needs a real name that has no
  // screen behind it.
  for (const QString& name : QStringList{"home", "map", "chapter", "quiz", "results"})
    Screens::add(name, [] { return new ProbeScreen; });
}

// Delivers the key at once to the given widget, whatever has the focus. A key that the widget
// ignores goes on to its parents, which is how Escape in a text field reaches the root.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &e);
}
}  // namespace

class TestApp : public QObject {
  Q_OBJECT
  AppHarness h;
  // These two refer to the harness's own pointers, so they follow each begin() and start() without
  // being set again. They must stay declared after h, which has to exist before they are bound.
  std::unique_ptr<TestEnv>& env = h.env;
  std::unique_ptr<App>& app = h.app;

  App& started(const QByteArray& save = QByteArray()) { return h.start(save); }

 private slots:
  void initTestCase() {
    Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });  // no real speech in tests
    register_probes();
    // From here on time stands still until a test calls run_for, so no test waits for real
    // seconds.
    FrameClock::instance().set_manual(true);
  }
  void init() {
    g_probe = Probe();
    h.begin();
  }
  void cleanup() { h.end(); }

  void starts_on_home_and_builds_it() {
    App& a = started();
    QCOMPARE(a.current_name(), QString("home"));
    // The current screen is not on the stack, which holds what lies below it; on a fresh start it
    // is therefore empty.
    QCOMPARE(a.stack_depth(), 0);
    QCOMPARE(g_probe.built, 1);
    QVERIFY(a.findChild<QWidget*>("Screens"));
    // The overlay lies above the screens and must let the mouse through, or it would take their
    // clicks.
    QVERIFY(a.findChild<QWidget*>("Overlay")->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  // Starting the speech service costs memory and the first frames' time: the
  // program leaves it to the first screen that can read aloud.
  void start_leaves_the_speech_engine_unmade() {
    int made = 0;
    Tts::set_engine_factory([&made] {
      ++made;
      return std::unique_ptr<SpeechEngine>();
    });
    App& a = started();
    a.go("map");
    QCOMPARE(made, 0);
    // Asking whether speech is available is what makes the engine; the start and a change of
    // screen must not have done so.
    Tts::available();
    QCOMPARE(made, 1);
    // Puts the plain factory back, because the one above keeps a reference to a local counter that
    // ends with this test.
    Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
  }

  void back_on_home_with_empty_stack_does_nothing() {
    App& a = started();
    ScreenBase* home = a.current();
    a.on_back_request();
    QCOMPARE(a.current(), home);
    a.back();  // back() itself on home with an empty stack: nothing either
    QCOMPARE(a.current(), home);
  }

  void screen_on_back_consumes_the_request() {
    App& a = started();
    a.go("map");
    ScreenBase* map = a.current();
    g_probe.consume_back = true;
    // The screen is asked first and can keep the request for itself; once it declines, the same
    // call goes back to home.
    a.on_back_request();
    QCOMPARE(a.current(), map);
    g_probe.consume_back = false;
    a.on_back_request();
    QCOMPARE(a.current_name(), QString("home"));
  }

  void back_with_empty_stack_from_another_screen_shows_home() {
    App& a = started();
    // Replacing home leaves nothing underneath, so back has no entry to take and must fall back on
    // home.
    a.replace("map");
    QCOMPARE(a.stack_depth(), 0);
    a.back();
    QCOMPARE(a.current_name(), QString("home"));
  }

  void same_name_twice_pushes_first_with_its_shared_dictionary() {
    App& a = started();
    a.go("chapter", {{"id", "seriation"}});
    // args() gives access to the live dictionary, so this value goes onto the stack with the
    // chapter when the next one opens.
    a.current()->args()["_scroll"] = 240;
    a.go("chapter", {{"id", "inclusion"}});
    // Home and the first chapter lie below the second: two screens of the same name keep separate
    // entries. Each was asked to remember its state on being left, hence the two calls counted
    // next.
    QCOMPARE(a.stack_depth(), 2);
    QCOMPARE(g_probe.remembered, 2);
    a.back();
    QCOMPARE(a.current_name(), QString("chapter"));
    const QVariantMap& args = a.current()->args();
    QCOMPARE(args.value("id").toString(), QString("seriation"));
    QCOMPARE(args.value("_scroll").toInt(), 240);
    QVERIFY(args.value("remembered").toBool());
    QCOMPARE(args.value("setups").toInt(), 2);  // set up anew on return, same dictionary
  }

  void replace_leaves_the_stack_and_returns_below() {
    App& a = started();
    a.go("map");
    a.go("quiz");
    a.replace("results");
    // Home and the map are still below. The quiz was current when it was replaced, so it was never
    // stacked, and back goes straight to the map.
    QCOMPARE(a.stack_depth(), 2);
    a.back();
    QCOMPARE(a.current_name(), QString("map"));
    a.home();
    QCOMPARE(a.stack_depth(), 0);
    QCOMPARE(a.current_name(), QString("home"));
  }

  void previous_screen_is_detached_hidden_and_freed() {
    App& a = started();
    // A QPointer becomes null when its object is destroyed, so it can tell a screen that is hidden
    // from one that is freed.
    QPointer<ScreenBase> home = a.current();
    a.go("map");
    QVERIFY(home);
    QVERIFY(home->detached());
    QVERIFY(!home->isVisible());
    // The old screen outlives go() and is freed by a deferred delete. No event loop runs inside a
    // test, so that event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!home);
  }

  void unknown_screen_is_logged_and_ignored() {
    App& a = started();
    ScreenBase* home = a.current();
    a.go("nulle-part");
    a.replace("stats");  // a real name whose screen is not registered here
    QCOMPARE(a.current(), home);
    // A failed go() must not push the current screen, or back would later return to it once too
    // often.
    QCOMPARE(a.stack_depth(), 0);
    QVERIFY(env->logged("Écran inconnu : nulle-part"));
    QVERIFY(env->logged("Écran inconnu : stats"));
    // Registering a name outside the table is a programmer error, said loudly.
    Screens::add("salle-secrete", [] { return new ScreenBase; });
    QVERIFY(!Screens::known("salle-secrete"));
    QVERIFY(env->logged("Écran hors de la table des écrans : « salle-secrete »"));
  }

  void escape_goes_back_unless_the_screen_takes_it() {
    App& a = started();
    a.go("map");
    // The screen sees the key before the root does, so taking it prevents the navigation.
    g_probe.consume_keys = true;
    press(&a, Qt::Key_Escape);
    QCOMPARE(a.current_name(), QString("map"));
    g_probe.consume_keys = false;
    press(&a, Qt::Key_Escape);
    QCOMPARE(a.current_name(), QString("home"));
  }

  void escape_from_a_text_field_reaches_the_root() {
    App& a = started();
    a.go("map");
    auto* field = new QLineEdit(a.current());
    field->show();
    press(field, Qt::Key_A);  // typed into the field, no navigation
    QCOMPARE(a.current_name(), QString("map"));
    press(field, Qt::Key_Escape);  // ignored by the field, travels up
    QCOMPARE(a.current_name(), QString("home"));
  }

  void f11_switches_full_screen() {
    App& a = started();
    // Compared with the state found at the start, so the test holds whether the window opens full
    // screen or not.
    const bool before = a.windowState() & Qt::WindowFullScreen;
    press(&a, Qt::Key_F11);
    QCOMPARE(bool(a.windowState() & Qt::WindowFullScreen), !before);
  }

  // Out of range values go to the nearest limit (7 gives 2, -1 gives 0, a volume of 5 gives 1.0),
  // a fraction is cut off (1.9 gives 1), and an unknown font falls back to the default.
  void settings_are_clamped_with_fallbacks_data() {
    QTest::addColumn<QByteArray>("reglages");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("volume");
    QTest::newRow("défauts") << QByteArray("{}") << "lexend" << 0 << 0.6;
    QTest::newRow("taille 7") << QByteArray(R"({"taille": 7})") << "lexend" << 2 << 0.6;
    QTest::newRow("taille -1") << QByteArray(R"({"taille": -1})") << "lexend" << 0 << 0.6;
    QTest::newRow("taille 1.9") << QByteArray(R"({"taille": 1.9})") << "lexend" << 1 << 0.6;
    QTest::newRow("police inconnue") << QByteArray(R"({"police": "comic"})") << "lexend" << 0 << 0.6;
    QTest::newRow("police atkinson") << QByteArray(R"({"police": "atkinson"})") << "atkinson" << 0 << 0.6;
    QTest::newRow("volume 5") << QByteArray(R"({"volume": 5})") << "lexend" << 0 << 1.0;
    QTest::newRow("volume -2") << QByteArray(R"({"volume": -2})") << "lexend" << 0 << 0.0;
  }
  void settings_are_clamped_with_fallbacks() {
    QFETCH(QByteArray, reglages);
    QFETCH(QString, font);
    QFETCH(int, scale);
    QFETCH(double, volume);
    // The column is pasted into the save as it is, so each row has to hold a complete JSON object.
    App& a = started("{\"version\": 1, \"reglages\": " + reglages + "}");
    QCOMPARE(a.font_key(), font);
    QCOMPARE(a.text_scale_index(), scale);
    QCOMPARE(a.music_volume(), volume);
  }

  void three_toasts_play_one_after_another() {
    App& a = started();
    auto& clock = FrameClock::instance();
    a.toast("un");
    a.toast("deux", "check");
    a.toast("trois");
    QVERIFY(a.toast_shown());
    QCOMPARE(a.toast_shown()->record().text, QString("un"));
    // The first toast is shown at once and no longer counts as waiting.
    QCOMPARE(a.toasts_waiting(), 2);
    // Starts just off the right edge at y = 96, then slides in.
    const QRect start = a.toast_shown()->geometry();
    // The toast's widget is 14 px larger than its visible panel on each side measured here, so 14
    // is added at the left and top and taken off at the right.
    QVERIFY(start.left() + 14 >= a.width());
    clock.run_for(1.0);
    const int panel_right = a.toast_shown()->geometry().right() - 14;
    // At rest the panel ends 28 px from the window's right edge; the 2 px allow for rounding and
    // for QRect::right(), which is one less than left plus width.
    QVERIFY(qAbs(panel_right - (a.width() - 28)) <= 2);
    QCOMPARE(a.toast_shown()->geometry().top() + 14, 96);
    QStringList seen{"un"};
    for (int i = 0; i < 2; ++i) {
      // With the first second counted, the looks fall at 4.25 s and 7.5 s, once in the second
      // toast and once in the third; at 10.8 s all three must be gone.
      clock.run_for(3.25);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(a.toast_shown());
      seen << a.toast_shown()->record().text;
    }
    QCOMPARE(seen, (QStringList{"un", "deux", "trois"}));
    clock.run_for(3.3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a.toast_shown());
    QCOMPARE(a.toasts_waiting(), 0);
  }

  void the_same_toast_is_never_queued_twice() {
    App& a = started();
    for (int i = 0; i < 61; ++i) a.toast("Bientôt disponible", "bulb");
    QCOMPARE(a.toast_shown()->record().text, QString("Bientôt disponible"));
    QCOMPARE(a.toasts_waiting(), 0);  // the one showing says it already
    a.toast("Badge : Bien lancé");
    // Dropped against the queue this time, not against the toast on show: the badge is already
    // waiting. With the star toast below, that leaves two.
    a.toast("Badge : Bien lancé");
    a.toast("Bientôt disponible", "star");  // another icon is another toast
    QCOMPARE(a.toasts_waiting(), 2);
  }

  // A toast rests where it covers no button of the screen.
  void a_toast_covers_no_control() {
    App& a = started();
    auto* button = new QPushButton("Refaire mes erreurs", a.current());
    // Covers the usual resting place: the button spans 300 px up to 20 px from the right edge and
    // goes from 90 to 150 in height, while a toast rests at 96.
    button->setGeometry(a.width() - 320, 90, 300, 60);
    button->show();
    a.toast("Badge : Bien lancé");
    QVERIFY(a.toast_shown());
    // Compares the place where the toast will come to rest, because its geometry is still off the
    // right edge when it starts to slide.
    QVERIFY(!a.toast_shown()->resting_rect().intersects(button->geometry()));
    QVERIFY(a.toast_shown()->top() > Toast::TOP);
  }

  void badge_won_is_toasted_at_the_next_screen_change() {
    App& a = started();
    Save::give_badge("combo5");
    Save::new_badges().append("inconnu");  // an id nobody knows is dropped
    // Winning a badge just puts it in a list; the toast waits for the next change of screen.
    QVERIFY(!a.toast_shown());
    a.go("map");
    QVERIFY(a.toast_shown());
    QCOMPARE(a.toast_shown()->record().text, QString("Badge : Bien lancé"));
    QCOMPARE(a.toast_shown()->record().icon, QString("flame"));
    QCOMPARE(a.toast_shown()->record().color, QColor(UI::GOLD));
    // The unknown id made no toast of its own, and the list is emptied below, so the badge is not
    // announced again.
    QCOMPARE(a.toasts_waiting(), 0);
    QVERIFY(Save::new_badges().isEmpty());
  }

  void autosaves_every_20_seconds_when_dirty() {
    App& a = started();
    Q_UNUSED(a);
    auto& clock = FrameClock::instance();
    clock.run_for(20.5);  // not dirty: nothing written
    QVERIFY(!QFile::exists(env->save_path()));
    Save::data()["xp"] = 5;
    // A direct write to data() is followed by mark_dirty() in these tests, since the autosave acts
    // on the flag.
    Save::mark_dirty();
    clock.run_for(19.0, 0.5);
    QVERIFY(!QFile::exists(env->save_path()) || Save::dirty());
    // Brings the time since the change to 20.5 s, past the 20 s interval, so the save must have
    // happened by now.
    clock.run_for(1.5, 0.5);
    QVERIFY(!Save::dirty());
    QVERIFY(env->read("dazidez_kvz.json").contains("\"xp\": 5"));
  }

  // Nothing wakes a program left alone with animations and music off while
  // its progress has not changed; a change arms the autosave, which writes it
  // 20 s later and then sleeps again.
  void at_rest_nothing_waits_but_an_armed_autosave() {
    started(R"({"version": 1, "reglages": {"vu_aide": true, "animations": false, "musique": false}})");
    auto& clock = FrameClock::instance();
    clock.run_for(2.0);                      // the first screen fades in
    if (Save::dirty()) clock.run_for(20.5);  // what the start itself changed
    QVERIFY(!Save::dirty());
    QVERIFY2(clock.seconds_to_next_frame() >= FrameClock::FOREVER,
             qPrintable(QString::number(clock.seconds_to_next_frame())));
    // Lets idle time go by first, so that the wait measured below is shown to run from the change:
    // close to 20 s, not the 15 s left of an older interval.
    clock.run_for(5.0);
    Save::data()["xp"] = 3;
    Save::mark_dirty();
    const double wait = clock.seconds_to_next_frame();
    QVERIFY2(wait > 19.9 && wait <= 20.0 + 1e-6, qPrintable(QString::number(wait)));
    clock.run_for(20.5, 0.5);
    QVERIFY(!Save::dirty());
    QVERIFY(env->read("dazidez_kvz.json").contains("\"xp\": 3"));
    // Once written, the autosave asks for no further frame until progress changes again.
    QVERIFY(clock.seconds_to_next_frame() >= FrameClock::FOREVER);
  }

  void saves_on_screen_change_when_dirty() {
    App& a = started();
    Save::data()["xp"] = 7;
    Save::mark_dirty();
    a.go("map");
    // No time has passed on the clock, so it is the change of screen that saved, not the autosave.
    QVERIFY(!Save::dirty());
    QVERIFY(env->read("dazidez_kvz.json").contains("\"xp\": 7"));
  }

  void close_saves_even_when_clean() {
    App& a = started();
    QVERIFY(!Save::dirty());
    // Nothing has changed since the start, yet closing must still leave a file behind.
    a.close();
    QVERIFY(QFile::exists(env->save_path()));
  }

  void close_in_read_only_mode_writes_nothing() {
    // A save from a higher version than this program writes opens as read-only, so that data it
    // may not understand is not overwritten.
    const QByteArray newer = R"({"version": 2, "xp": 99})";
    App& a = started(newer);
    QVERIFY(Save::readonly());
    QVERIFY(a.toast_shown());  // the read-only message
    QCOMPARE(a.toast_shown()->record().icon, QString("bulb"));
    // Marked as changed so that both ways of saving have a reason to write: the change of screen
    // and the closing. The file must still match byte for byte, and no backup may appear.
    Save::mark_dirty();
    a.go("map");
    a.close();
    QCOMPARE(env->read("dazidez_kvz.json"), newer);
    QVERIFY(!QFile::exists(env->save_path() + ".bak"));
  }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
