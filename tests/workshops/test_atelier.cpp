/*
 * Drives the workshop screen with a small fake game registered under test keys, and checks what
 * the student sees against what the save holds. A screen test starts its own harness on a list of
 * entries, opens or plays one by its index, moves time on with run() and lets clicks and screen
 * changes settle with frames(). The fake game's counters are static, so they can be read once its
 * screen is gone. A second class tries the game helpers directly, with a recording host or with
 * none. main() runs both classes under one QApplication and joins their results.
 */
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QtTest>

#include <QAccessible>
#include <memory>

#include <QApplication>
#include "app_harness.h"
#include "content/workshop_types.h"
#include "core/log.h"
#include "kit/mascot.h"
#include "workshops/games/entry_checks.h"

#include "kit/anim.h"
#include "kit/icons.h"
#include "kit/scheduler.h"
#include "kit/ui.h"
#include "progress/achievements.h"
#include "workshop_harness.h"
#include "workshops/games.h"

// The workshop screen with a small game of its own: the intro card, the
// clock, the quit dialog that suspends the game, the end of a game with its
// stars, XP and result card, and entries the host must refuse.
namespace {

// A game with one timed step at 1 s, work every frame, an animation and a
// key of its own; it ends when told.
class FakeGame : public Game {
 public:
  // Static, unlike the two members below, so a test can still read them after the screen and its
  // game are gone, as quitting_records_nothing does. start() sets them back to 0, so the tests do
  // not depend on their order.
  static inline int steps_run = 0;
  static inline int keys = 0;
  int frames_seen = 0;
  double anim_value = 0;
  UI::KeyButton* button = nullptr;
  // Puts the timed step, the per-frame work and the animation on the game's scheduler, so that one
  // suspension has all three to stop. The animation lasts 4 s: it is still moving when a test
  // opens the quit dialog at 0.5 s, and a value that stays the same then proves a freeze rather
  // than a finished animation.
  void start() override {
    steps_run = 0;
    keys = 0;
    after(1.0, [] { ++steps_run; });
    scheduler()->every_frame([this](double) { ++frames_seen; });
    Anim(this, [this](double v) { anim_value = v; }).from(0).to(1).duration(4.0).on(scheduler()).skip(false).start();
    auto* box = new QVBoxLayout(this);
    button = choice_button("Fini", [this] { end_game(9, 12); });
    button->setObjectName("fake_finish");
    box->addWidget(button);
  }
  // Claims the A key and returns false for others, which leaves Escape to the host: the quit
  // dialog tests rely on that.
  bool handle_key(QKeyEvent* event) override {
    if (event->key() != Qt::Key_A) return false;
    ++keys;
    return true;
  }
};

// The type must match the key that init() registers; with another one the host refuses to open the
// entry.
QJsonObject fake_entry(const QString& title = "Le faux atelier") {
  return {{"type", "faux_jeu"}, {"titre", title}, {"consigne", "Joue."}};
}

}  // namespace

class TestAtelier : public QObject {
  Q_OBJECT

  QLabel* time_label(ws::Harness& h) { return h.host()->findChild<QLabel*>("time_label"); }
  // Searches the current screen afresh at each call and gives null when nothing has that name.
  // Tests use the null to check that a card or a button is absent, and should look a widget up
  // again after a screen change.
  QWidget* find(ws::Harness& h, const char* name) { return h.app->current()->findChild<QWidget*>(name); }

 private slots:
  void initTestCase() {
    ws::register_screens();
    // Quiet concerns the output alone: entries_the_host_refuses still finds its messages through
    // the harness's log.
    Log::set_quiet(true);
  }
  // QtTest runs this before each test function and each data row, and cleanup() after it even when
  // the test failed, so the fake types do not leak from one test to the next.
  void init() {
    Games::set_test_row({"faux_jeu", [] { return new FakeGame; }, nullptr});
    // A check returns an empty string to accept an entry, or the reason for refusing it. This one
    // refuses an entry without "items"; the row above has no check at all, so its entries are
    // taken as they come.
    Games::set_test_row(
        {"faux_refus", [] { return new FakeGame; },
         [](const QJsonObject& e) { return e.contains("items") ? QString() : QString("« items » manquant"); }});
  }
  void cleanup() { Games::clear_test_rows(); }

  // The game table, the entry checks and the content's list of workshop types
  // are read from one list: each key has its game and its check, in the same order.
  void game_table_covers_every_workshop_type() {
    // The fake rows are registered while this runs, and "faux_jeu" has no check, so the test
    // passes only if table() leaves test rows out.
    QStringList games;
    for (const Games::Row& row : Games::table()) {
      games.append(row.key);
      QVERIFY2(row.make, qPrintable(row.key));
      QVERIFY2(row.check, qPrintable(row.key));
      QVERIFY2(EntryChecks::find(row.key), qPrintable(row.key));
      // The game is built without parent, host or setup and is not started, so the constructors
      // have to work on their own. The pointer owns it and frees it at the end of the turn.
      std::unique_ptr<Game> game(row.make());
      QVERIFY2(game, qPrintable(row.key));
    }
    QVERIFY(!games.isEmpty());
    QCOMPARE(games, Data::workshop_type_keys());
    // The comparison above would accept a key doubled in both lists; the set drops doubles, so
    // equal sizes mean that the keys are distinct.
    QCOMPARE(QSet<QString>(games.begin(), games.end()).size(), games.size());
    QVERIFY(!EntryChecks::find("inconnu"));
    QCOMPARE(Games::icon("usine"), QString("usine"));
    QCOMPARE(Games::icon("inconnu"), QString("puzzle"));
  }

  void intro_card_shows_the_entry() {
    ws::Harness h;
    h.start({fake_entry(), QJsonObject{{"type", "usine"}}});
    AtelierScreen* screen = h.open(0);
    QVERIFY(screen);
    QCOMPARE(screen->state(), AtelierScreen::State::Intro);
    QCOMPARE(screen->title_label->text(), QString("Le faux atelier"));
    QCOMPARE(qobject_cast<QLabel*>(find(h, "intro_title"))->text(), QString("Le faux atelier"));
    QCOMPARE(qobject_cast<QLabel*>(find(h, "intro_consigne"))->text(), QString("Joue."));
    QVERIFY(!find(h, "intro_record"));        // never played
    QVERIFY(find(h, "Ecouter")->isHidden());  // no speech in tests
    QCOMPARE(time_label(h)->text(), QString("0:00"));
    QCOMPARE(screen->music_name, QString("atelier"));
    QCOMPARE(screen->tint, QColor("#2a9d8f"));
    // Back from the intro leaves at once, recording nothing.
    h.key(Qt::Key_Escape);
    // The screen does not go away within the key press itself; these frames let the change finish
    // before the host is looked up.
    h.frames(2);
    QVERIFY(!h.host());
    // -1 means that nothing is recorded for this workshop. It differs from 0, which stands for a
    // game played without earning a star, as empty_game_counts_as_played shows.
    QCOMPARE(h.saved_stars("ch1", 0), -1);
  }

  // Seconds are cut, not rounded (7.9 gives 0:07), and padded to two digits (65 is 1 min 5 s, so
  // 1:05). Minutes are not padded: 750 = 12 × 60 + 30 gives 12:30.
  void clock_counts_whole_seconds_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "0:00";
    QTest::newRow("7.9") << 7.9 << "0:07";
    QTest::newRow("65") << 65.0 << "1:05";
    QTest::newRow("750") << 750.0 << "12:30";
  }
  void clock_counts_whole_seconds() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(AtelierScreen::clock_text(seconds), text);
  }

  // The top bar's clock turns at each whole second of play, and the time of
  // the quit dialog is left out of it.
  void clock_turns_at_whole_seconds_of_play() {
    ws::Harness h;
    h.start({fake_entry()});
    QVERIFY(h.play(0));
    // The play time adds up to 0.9, then 1.1 s (0:01). The 30 s behind the dialog do not count, so
    // one more second gives about 2.1 (0:02) and 59 more about 61.1 (1:01). Staying a tenth away
    // from the whole seconds keeps the few frames around the clicks from changing the text.
    h.run(0.9);
    QCOMPARE(time_label(h)->text(), QString("0:00"));
    h.run(0.2);
    QCOMPARE(time_label(h)->text(), QString("0:01"));
    h.key(Qt::Key_Escape);
    const double at_dialog = h.host()->elapsed();
    h.run(30.0);
    QCOMPARE(time_label(h)->text(), QString("0:01"));
    h.click(find(h, "dialog_no"));
    h.frames(2);
    h.run(1.0);
    QCOMPARE(time_label(h)->text(), QString("0:02"));
    // The tolerance leaves room for the frames run while the dialog closes.
    QVERIFY(qAbs(h.host()->elapsed() - (at_dialog + 1.0)) < 0.1);
    h.run(59.0);
    QCOMPARE(time_label(h)->text(), QString("1:01"));
  }

  // The quit dialog stops the game entirely; "Annuler" picks it up where it stood.
  void quit_dialog_suspends_the_game() {
    ws::Harness h;
    h.start({fake_entry()});
    // FakeGame has no Q_OBJECT macro, so qobject_cast cannot be used on it.
    auto* game = dynamic_cast<FakeGame*>(h.play(0));
    QVERIFY(game);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Playing);
    h.run(0.5);
    const int frames_before = game->frames_seen;
    const double anim_before = game->anim_value;
    QVERIFY(frames_before > 0);
    QVERIFY(anim_before > 0);
    h.key(Qt::Key_Escape);
    QVERIFY(h.host()->modal_open());
    QCOMPARE(h.host()->state(), AtelierScreen::State::Suspended);
    const double elapsed = h.host()->elapsed();
    h.run(10.0);
    // The step was due at 1 s and half a second had been played. Ten more seconds would have fired
    // it if its delay had gone on behind the dialog.
    QCOMPARE(FakeGame::steps_run, 0);
    QCOMPARE(game->frames_seen, frames_before);
    QCOMPARE(game->anim_value, anim_before);
    QCOMPARE(h.host()->elapsed(), elapsed);
    QCOMPARE(time_label(h)->text(), QString("0:00"));
    // Keys do not reach the suspended game.
    h.key(Qt::Key_A);
    QCOMPARE(FakeGame::keys, 0);
    h.click(find(h, "dialog_no"));
    h.frames(2);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Playing);
    // The step keeps the half second it had left: 0.5 + 0.4 = 0.9 s of play is still too early,
    // and 0.2 more makes 1.1 s and fires it once. A delay that started over on resuming would fail
    // the second check.
    h.run(0.4);
    QCOMPARE(FakeGame::steps_run, 0);
    h.run(0.2);
    QCOMPARE(FakeGame::steps_run, 1);
    QVERIFY(game->frames_seen > frames_before);
    h.key(Qt::Key_A);
    QCOMPARE(FakeGame::keys, 1);
    QVERIFY(h.host()->elapsed() > elapsed);
  }

  void quitting_records_nothing() {
    ws::Harness h;
    h.start({fake_entry()});
    QVERIFY(h.play(0));
    h.run(0.5);
    h.key(Qt::Key_Escape);
    h.click(find(h, "dialog_yes"));
    h.frames(2);
    QVERIFY(!h.host());
    // Runs well past the 1 s at which the step was due, to show that nothing of the abandoned game
    // is still scheduled. The counter can be read here because it is static.
    h.run(5.0);
    QCOMPARE(FakeGame::steps_run, 0);
    QCOMPARE(h.saved_stars("ch1", 0), -1);
    // Looks at the save itself: the chapter must hold no record under index 0, not even an empty
    // one.
    QVERIFY(!Save::chap("ch1").value("ateliers").toObject().contains("0"));
  }

  // Escape while the dialog is open closes it and resumes the game.
  void escape_closes_the_dialog() {
    ws::Harness h;
    h.start({fake_entry()});
    QVERIFY(h.play(0));
    h.key(Qt::Key_Escape);
    QVERIFY(h.host()->modal_open());
    h.key(Qt::Key_Escape);
    h.frames(2);
    QVERIFY(h.host());
    QVERIFY(!h.host()->modal_open());
    QCOMPARE(h.host()->state(), AtelierScreen::State::Playing);
  }

  void end_of_game_gives_stars_xp_and_the_result_card() {
    ws::Harness h;
    h.start({fake_entry(), fake_entry("Deuxième")});
    auto* game = dynamic_cast<FakeGame*>(h.play(0));
    QVERIFY(game);
    // The spy has to be connected before the click, since the signal is sent while the game ends.
    QSignalSpy over(game, &Game::game_over);
    game->add_points(40);
    h.run(2.0);
    h.click(game->button);
    game->end_game(12, 12);  // a second end counts for nothing
    QCOMPARE(over.count(), 1);
    QVERIFY(game->over());
    // Recorded at once, on disk.
    QCOMPARE(h.saved_stars("ch1", 0), 2);
    QCOMPARE(h.host()->stars(), 2);
    QCOMPARE(h.host()->xp(), 65);
    QVERIFY(h.host()->first_time());
    QVERIFY(h.saved_xp() >= 65);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Ending);
    // The result card comes after a short pause in the Ending state: absent at 0.5 s, present at
    // 0.7 s. The recording above does not wait for it, so leaving during the pause loses nothing.
    h.run(0.5);
    QVERIFY(!find(h, "result_card"));
    h.run(0.2);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QVERIFY(find(h, "result_card"));
    // The game goes away through the event loop, so this polls instead of checking once. Past this
    // line `game` may point to a deleted object; use the host's own values.
    QTRY_VERIFY(!h.host()->game());
    // 9 and 12 come from the button, 40 from add_points() and 2 s from the run before the click.
    // The refused second end would have shown 12 / 12.
    QCOMPARE(qobject_cast<QLabel*>(find(h, "result_summary"))->text(), QString("9 / 12 réussis · score 40 · 2 s"));
    QCOMPARE(qobject_cast<QLabel*>(find(h, "result_xp"))->text(), QString("+65 XP (première fois : +20)"));
    QCOMPARE(qobject_cast<QLabel*>(find(h, "result_message"))->text(), QString("Très bien joué !"));
    // The stars light one after another, even with reduced motion.
    h.run(0.3);
    auto star = [&](int i) { return h.host()->findChild<Icon*>(QString("result_star%1").arg(i)); };
    QCOMPARE(star(0)->color(), UI::GOLD);
    QVERIFY(star(1)->color() != UI::GOLD);
    h.run(0.3);
    QCOMPARE(star(1)->color(), UI::GOLD);
    // With two stars earned, the third must stay unlit however long one waits; the extra second
    // rules out one that is merely late.
    h.run(1.0);
    QVERIFY(star(2)->color() != UI::GOLD);
    QVERIFY(find(h, "result_next"));
    // The clock stopped with the game.
    const double elapsed = h.host()->elapsed();
    h.run(3.0);
    QCOMPARE(h.host()->elapsed(), elapsed);
    // Back on the result card leaves at once.
    h.key(Qt::Key_Escape);
    h.frames(2);
    QVERIFY(!h.host());
  }

  // "Rejouer" and "Atelier suivant" replace the screen: "Retour" still
  // returns to the chapter.
  void replay_and_next_replace_the_screen() {
    ws::Harness h;
    h.start({fake_entry(), fake_entry("Deuxième")});
    QVERIFY(h.play(0));
    // The depth with the workshop on top of the chapter. Replay and next must leave it unchanged,
    // or going back would pass through the finished workshops first.
    const int depth = h.app->stack_depth();
    // Found by its object name because each replay builds a new game, which makes a button pointer
    // kept from the previous one useless.
    h.click(h.host()->game()->findChild<QWidget*>("fake_finish"));
    h.run(1.0);
    h.click(find(h, "result_replay"));
    h.frames(2);
    QCOMPARE(h.host()->index(), 0);
    QCOMPARE(h.app->stack_depth(), depth);
    QVERIFY(find(h, "intro_record"));  // played once now
    h.click(find(h, "start_button"));
    h.frames(2);
    h.click(h.host()->game()->findChild<QWidget*>("fake_finish"));
    h.run(1.0);
    h.click(find(h, "result_next"));
    h.frames(2);
    QCOMPARE(h.host()->index(), 1);
    QCOMPARE(h.app->stack_depth(), depth);
    QCOMPARE(h.host()->title_label->text(), QString("Deuxième"));
    h.click(find(h, "start_button"));
    h.frames(2);
    h.click(h.host()->game()->findChild<QWidget*>("fake_finish"));
    h.run(1.0);
    QVERIFY(!find(h, "result_next"));  // the chapter's last workshop
    h.click(find(h, "result_back"));
    h.frames(2);
    QVERIFY(!h.host());
    QCOMPARE(h.app->current_name(), QString("chapter"));
  }

  // A game with 0 successes out of 0 still counts as played; its record row
  // then shows no star lit, and the first star later brings the bonus.
  void empty_game_counts_as_played() {
    ws::Harness h;
    h.start({fake_entry()});
    Game* game = h.play(0);
    QVERIFY(game);
    // 0 out of 0 has no ratio to turn into stars. The expected outcome is 0 stars and 0 XP, with 0
    // in the save rather than -1: that record is what brings up the intro's record row after the
    // replay.
    game->end_game(0, 0);
    h.run(1.0);
    QCOMPARE(h.host()->stars(), 0);
    QCOMPARE(h.host()->xp(), 0);
    QCOMPARE(qobject_cast<QLabel*>(find(h, "result_xp"))->text(), QString("+0 XP"));
    QCOMPARE(qobject_cast<QLabel*>(find(h, "result_message"))->text(), QString("Recommence pour viser une étoile !"));
    QCOMPARE(h.saved_stars("ch1", 0), 0);
    h.click(find(h, "result_replay"));
    h.frames(2);
    QVERIFY(find(h, "intro_record"));
    game = h.play(0);
    game->end_game(5, 10);
    h.run(1.0);
    QCOMPARE(h.host()->xp(), 50);
    QCOMPARE(qobject_cast<QLabel*>(find(h, "result_xp"))->text(), QString("+50 XP (première fois : +20)"));
  }

  // The index is a QVariant so that a row can pass text in place of a number. An empty `logged`
  // marks the row that must open and play; in the others it is the message expected in the log.
  // `title` is what the top bar shows before the start button is pressed, "Atelier" when the entry
  // gives none.
  void entries_the_host_refuses_data() {
    QTest::addColumn<QJsonArray>("entries");
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("title");
    QTest::newRow("unknown type") << QJsonArray{QJsonObject{{"type", "inconnu"}, {"titre", "X"}}} << QVariant(0)
                                  << "Atelier inconnu : inconnu"
                                  << "X";
    QTest::newRow("missing type") << QJsonArray{QJsonObject{{"titre", "X"}}} << QVariant(0) << "Atelier inconnu : "
                                  << "X";
    // With one entry, index 1 is just past the end. It reads as an empty entry, hence the empty
    // type at the end of the message and the default title.
    QTest::newRow("index past the list") << QJsonArray{fake_entry()} << QVariant(1) << "Atelier inconnu : "
                                         << "Atelier";
    QTest::newRow("negative index") << QJsonArray{fake_entry()} << QVariant(-1) << "Atelier inconnu : "
                                    << "Atelier";
    // Two entries with different titles, so that "Premier" proves the text was read as index 0.
    QTest::newRow("index not a number") << QJsonArray{fake_entry("Premier"), fake_entry()} << QVariant("deux") << ""
                                        << "Premier";
    QTest::newRow("entry not an object") << QJsonArray{42} << QVariant(0) << "Atelier inconnu : "
                                         << "Atelier";
    // The type is known but its check fails: the message carries the check's own reason in
    // brackets.
    QTest::newRow("invalid entry") << QJsonArray{QJsonObject{{"type", "faux_refus"}}} << QVariant(0)
                                   << "Atelier invalide : faux_refus (« items » manquant)"
                                   << "Atelier";
  }
  void entries_the_host_refuses() {
    QFETCH(QJsonArray, entries);
    QFETCH(QVariant, index);
    QFETCH(QString, logged);
    QFETCH(QString, title);
    ws::Harness h;
    h.start(entries);
    // The chapter is opened first so that a refused workshop has a screen to fall back on, which
    // is checked below.
    h.app->go("chapter", {{"id", "ch1"}});
    h.app->go("atelier", {{"id", "ch1"}, {"index", index}});
    h.frames(2);
    QVERIFY(h.host());
    QCOMPARE(h.host()->title_label->text(), title);
    // The refusal comes at the start button, not on opening: until then the host is there with its
    // intro card, even for an entry it cannot play.
    h.click(find(h, "start_button"));
    h.frames(2);
    if (logged.isEmpty()) {  // a malformed index reads as 0, a playable entry
      QVERIFY(h.host() && h.host()->game());
      return;
    }
    QVERIFY(!h.host());
    QCOMPARE(h.app->current_name(), QString("chapter"));
    QVERIFY2(h.env->logged(logged), qPrintable(h.env->log().join('\n')));
    // Said to the student too, not only to the log.
    QVERIFY(h.app->toast_shown());
    QCOMPARE(h.app->toast_shown()->record().text, QString("Cet atelier ne peut pas s'ouvrir."));
  }

  // The refusal as the student sees it, on a wide and a narrow window.
  void a_refused_workshop_says_so_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280×800") << QSize(1280, 800);
    QTest::newRow("480×800") << QSize(480, 800);
  }
  void a_refused_workshop_says_so() {
    QFETCH(QSize, size);
    ws::Harness h;
    h.start(QJsonArray{QJsonObject{{"type", "faux_refus"}}}, false, size);
    h.app->go("chapter", {{"id", "ch1"}});
    h.app->go("atelier", {{"id", "ch1"}, {"index", 0}});
    h.frames(2);
    h.click(find(h, "start_button"));
    h.frames(2);
    QVERIFY(h.app->toast_shown());
    const QRect toast = h.app->toast_shown()->resting_rect();
    // The whole toast must lie inside the window, not just touch it; the 480 px row is the tight
    // one for the width.
    QVERIFY(QRect(QPoint(0, 0), size).contains(toast));
    // The width in the name keeps the two rows' pictures apart, one ending in 1280 and the other
    // in 480.
    AppHarness::shot(h.app.get(), QStringLiteral("trust-atelier-refused-%1").arg(size.width()));
  }

  // Without a chapter there is no entry either: the top bar falls back to "Atelier" while the
  // card's title stays empty. Qt compares a null and an empty string as equal, so QString()
  // matches both.
  void unknown_chapter_gives_the_default_tint() {
    ws::Harness h;
    h.start({fake_entry()});
    AtelierScreen* screen = h.open(0, "nulle_part");
    QCOMPARE(screen->tint, UI::color_of(Data::chapter_color("nulle_part")));
    QCOMPARE(screen->title_label->text(), QString("Atelier"));
    QCOMPARE(qobject_cast<QLabel*>(find(h, "intro_title"))->text(), QString());
  }

  // What a screen reader hears without moving: the game's verdict and the
  // mascot's words as one sentence, a new question, the status line; the
  // mascot is an alert that says it.
  void feedback_is_read_out() {
    ws::Harness h;
    h.start({fake_entry()});
    Game* game = h.play(0);
    QVERIFY(game);
    game->good_feedback();
    game->say("Tu as isolé la couleur.");
    // Announcements are checked after two frames, not straight after the calls; that delay is what
    // lets the verdict and the words said right behind it come out as one sentence.
    h.frames(2);
    QCOMPARE(UI::last_announcement(), QString("Bravo ! Tu as isolé la couleur."));
    QCOMPARE(QAccessible::queryAccessibleInterface(h.host()->mascot())->role(), QAccessible::AlertMessage);
    game->bad_feedback();
    h.frames(2);
    QCOMPARE(UI::last_announcement(), QString("Pas tout à fait…"));
    game->tell("Combien de carottes ?");
    h.frames(2);
    QCOMPARE(UI::last_announcement(), QString("Combien de carottes ?"));
    game->status("Étape 2 : comparer");
    h.frames(2);
    QCOMPARE(UI::last_announcement(), QString("Étape 2 : comparer"));
  }

  // The ring reaches "C'est parti !" and the game's buttons; Enter presses them.
  void keyboard_alone_plays_to_the_result() {
    ws::Harness h;
    h.start({fake_entry()});
    // Stops at the intro, so that the start button is itself pressed through the ring.
    h.open(0);
    QVERIFY(h.ring_press(find(h, "start_button")));
    h.frames(2);
    QVERIFY(h.host()->game());
    QVERIFY(h.ring_press(h.host()->game()->findChild<QWidget*>("fake_finish")));
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QVERIFY(h.ring_press(find(h, "result_back")));
    h.frames(2);
    QVERIFY(!h.host());
  }
};

// The helpers of the contract, on a game with a fake host.
class TestGameContract : public QObject {
  Q_OBJECT
 private slots:
  void points_never_go_below_zero() {
    Game game;
    ws::FakeHost host;
    game.shell = &host;
    // An invalid colour makes the game fall back to the accent colour, checked on the next line.
    game.setup({}, QColor());
    QCOMPARE(game.color(), UI::ACCENT);
    QSignalSpy changed(&game, &Game::score_changed);
    game.add_points(30);
    // 30 - 50 would be -20; the score stops at 0 and the change is still signalled.
    game.add_points(-50);
    QCOMPARE(game.score(), 0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 0);
    // Adding 0 signals too, so a listener cannot take a signal as proof that the score moved.
    game.add_points(0);
    QCOMPARE(changed.count(), 3);
    game.good_feedback();
    QCOMPARE(game.score(), 100);
    // A wrong answer costs no points: the 100 from the good one remain, and the host just receives
    // the other mood.
    game.bad_feedback();
    QCOMPARE(game.score(), 100);
    QCOMPARE(host.moods, (QStringList{"bravo", "oups"}));
    game.say("Bonjour");
    QCOMPARE(host.said, QStringList{"Bonjour"});
  }

  // Neither the host nor setup() is given here. The feedback and the words have nobody to reach,
  // yet the good answer still earns its 100 points.
  void no_host_is_fine() {
    Game game;
    game.good_feedback();
    game.bad_feedback(&game);
    game.say("personne");
    QCOMPARE(game.score(), 100);
  }

  void flashed_button_keeps_its_color_when_disabled() {
    Game game;
    game.setup({}, QColor("#2a9d8f"));
    UI::KeyButton* b = game.choice_button("Autant", {});
    QCOMPARE(b->looks().text, UI::INK);
    game.flash_button(b, true);
    // Disabling comes after the flash on purpose: a disabled button would normally take its greyed
    // look, and the verdict's colour has to win over it. The second flash checks that a button
    // already disabled can still change from good to bad.
    b->setEnabled(false);
    QCOMPARE(b->current_style().bg, UI::button_looks(UI::GOOD).normal.bg);
    game.flash_button(b, false);
    QCOMPARE(b->current_style().bg, UI::button_looks(UI::BAD).normal.bg);
    QCOMPARE(b->text_color(), UI::text_on(UI::BAD));
  }

  // The child's scheduler is paused by its own owner before the game is suspended. resume() must
  // restart just what suspend() stopped; waking everything below the game would set the child
  // running against that earlier pause.
  void suspend_leaves_other_pauses_alone() {
    Game game;
    auto* child = new QWidget(&game);
    Scheduler* mine = game.scheduler();
    Scheduler* other = Scheduler::of(child);
    other->pause();
    game.suspend();
    QVERIFY(mine->paused());
    game.resume();
    QVERIFY(!mine->paused());
    QVERIFY(other->paused());
  }
};

// Written out because QTEST_MAIN takes a single test class. qExec returns 0 when a class passes,
// so combining the values with OR keeps a failure of the first class when the second passes. The
// result tells success from failure but is not a count: 1 and 3 failures give 3.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  {
    TestAtelier t;
    status |= QTest::qExec(&t, argc, argv);
  }
  {
    TestGameContract t;
    status |= QTest::qExec(&t, argc, argv);
  }
  return status;
}
#include "test_atelier.moc"
