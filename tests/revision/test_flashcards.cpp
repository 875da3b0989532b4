/*
 * Drives a whole flashcard review through key presses, mouse gestures and hand-advanced frames,
 * and compares what the screen shows with what the save holds in memory and on disk. A test starts
 * with open(), which installs a small generated course, starts the app on a prepared save document
 * and puts the review above a bare chapter screen. The helpers key(), swipe() and frames() then
 * act on it, and animations progress as frames are advanced. Tests about timing send their events
 * directly, because key() also advances three frames.
 */
#include <QtTest>

#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>

#include "../content/rules_fixture.h"
#include "app_harness.h"
#include "core/frame_clock.h"
#include "kit/transform_effect.h"
#include "kit/tts.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/save.h"
#include "progress/srs.h"
#include "revision/flashcards.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
// A bare screen registered under the names home, chapter and quiz, so navigation can be checked by
// name without building the real screens.
class Probe : public ScreenBase {};

// A French voice that writes down what it reads.
class FakeSpeech final : public SpeechEngine {
 public:
  // The list is borrowed, not owned: it has to outlive every engine built on it.
  explicit FakeSpeech(QStringList* said) : _said(said) {}
  bool usable() const override { return true; }
  bool choose_french_voice() override { return true; }
  // Only the text is kept, in call order; the three numbers are ignored, so a test can compare the
  // whole list with what should have been read.
  void say(const QString& text, double, double, double) override { _said->append(text); }
  void stop() override {}

 private:
  QStringList* _said;
};

// Gives an empty string when no label has that name, so a missing label fails the comparison
// instead of crashing the test.
QString text_of(QWidget* root, const QString& name) {
  if (auto* l = root->findChild<QLabel*>(name)) return l->text();
  return QString();
}
}  // namespace

class TestFlashcards : public QObject {
  Q_OBJECT
  AppHarness h;
  // References to the harness's own pointers, not copies: when the harness replaces an object for
  // the next test, these names follow. They are declared after h because members are initialised
  // in that order.
  std::unique_ptr<TestEnv>& env = h.env;
  std::unique_ptr<ManualClock>& clock = h.clock;
  std::unique_ptr<App>& app = h.app;

  // An app over the chapters, reduced motion and no sound, with the extra
  // save keys; then the chapter probe with the review over it.
  FlashcardsScreen* open(const QList<RulesFixture::Chapter>& chapters, const QVariantMap& args,
                         const QJsonObject& extra = {}, QSize size = {1280, 800}, bool motion = false) {
    // The content and the save document are both ready before the app starts; the review is opened
    // last, with the chapter screen already below it for the tests that go back.
    RulesFixture::install(*env, chapters);
    QJsonObject doc{
        {"version", 1},
        {"reglages", QJsonObject{{"vu_aide", true}, {"animations", motion}, {"sons", false}, {"musique", false}}}};
    // insert() replaces a key that exists, without merging: an extra "reglages" would drop the
    // four settings above, motion and sound included.
    for (auto it = extra.begin(); it != extra.end(); ++it) doc.insert(it.key(), it.value());
    h.start(QJsonDocument(doc).toJson(), size);
    app->go("chapter", {{"id", "ch1"}});
    app->go("cards", args);
    frames(3);
    return screen();
  }
  // Null as soon as another kind of screen is on top, which is why the first test checks the
  // pointer before using it.
  FlashcardsScreen* screen() const { return qobject_cast<FlashcardsScreen*>(app->current()); }
  // One step is 1/60 s of animation time: frames(3) is 0.05 s, frames(30) half a second.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) FrameClock::instance().advance(1.0 / 60);
  }
  // The key goes to the app window rather than to the card, so the way the app hands keys to its
  // current screen is tested as well.
  void key(int k) {
    QTest::keyClick(app.get(), Qt::Key(k));
    frames(3);  // skipped animations finish on the next frames
  }
  // dx is the full distance from press to release, and its sign gives the direction. The single
  // move goes only half way: swipe(s, 130) passes through 65 and lets go at 130, so the answer has
  // to come from the release point.
  void swipe(FlashcardsScreen* s, int dx) {
    QWidget* card = s->card();
    const QPoint at = card->rect().center();
    QTest::mousePress(card, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(card, at + QPoint(dx / 2, 0));
    QTest::mouseRelease(card, Qt::LeftButton, Qt::NoModifier, at + QPoint(dx, 0));
    frames(3);
  }
  // The document as it is on disk, while Save::data() is the one in memory; comparing the two
  // shows when a save really happened. A file that cannot be parsed gives an empty object.
  QJsonObject saved() const { return QJsonDocument::fromJson(env->read("dazidez_kvz.json")).object(); }
  // One chapter with the given number of cards, whose ids run ch1_c0, ch1_c1 and so on; the tests
  // that prepare card entries rely on this form.
  static QList<RulesFixture::Chapter> one_chapter(int cards) { return {{"ch1", {1}, cards, 0, {"A"}}}; }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new Probe; });
    Screens::add("chapter", [] { return new Probe; });
    Screens::add("quiz", [] { return new Probe; });
    Screens::add("cards", [] { return new FlashcardsScreen; });
  }
  // Qt Test calls init() and cleanup() around each test function and around each row of a data
  // table, so rows do not inherit each other's app.
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  // Walks through two cards. Right on the front changes nothing; after a turn it moves the first
  // card from box 0 to box 1. Left on the second card appends a copy, so the deck grows from 2 to
  // 3 and the counter goes from "2 / 2" to "3 / 3".
  void keys_turn_and_answer_only_the_back() {
    FlashcardsScreen* s = open(one_chapter(2), {{"mode", "chap"}, {"id", "ch1"}});
    QVERIFY(s);
    QCOMPARE(s->deck().size(), 2);
    QCOMPARE(text_of(s, "counter"), QString("1 / 2"));
    QVERIFY(!s->findChild<QWidget*>("known")->isEnabled());
    // The id is read from the deck, so the test does not depend on the order of the cards, and
    // before any answer moves the index on.
    const QString first = s->deck().at(0).value("id").toString();

    key(Qt::Key_Right);  // the front: nothing is recorded
    QCOMPARE(s->index(), 0);
    QCOMPARE(Save::card_box(first), 0);
    // Box 0 alone would not prove it: card_box() gives 0 for a card without an entry and for a
    // missed card alike.
    QVERIFY(!Save::data().value("c").toObject().contains(first));

    key(Qt::Key_Space);
    QVERIFY(s->back_shown());
    // With animations off, the turn is over within the three frames of key().
    QVERIFY(!s->animating());
    QVERIFY(s->findChild<QWidget*>("known")->isEnabled());
    key(Qt::Key_Space);  // not used on the back: it stays turned
    QVERIFY(s->back_shown());

    key(Qt::Key_Right);
    QCOMPARE(Save::card_box(first), 1);
    QCOMPARE(s->known_count(), 1);
    QCOMPARE(text_of(s, "known_count"), QString("1"));
    QCOMPARE(s->index(), 1);
    QVERIFY(!s->back_shown());
    QCOMPARE(text_of(s, "counter"), QString("2 / 2"));
    // The new card must not stay faded after the old one left; no effect at all counts as fully
    // opaque.
    QVERIFY(!TransformEffect::of(s->card()) || TransformEffect::of(s->card())->opacity() == 1.0);

    key(Qt::Key_Enter);
    QVERIFY(s->back_shown());
    key(Qt::Key_Left);
    QCOMPARE(s->again_count(), 1);
    QCOMPARE(s->deck().size(), 3);  // the card comes back once at the end
    QCOMPARE(text_of(s, "counter"), QString("3 / 3"));
    QVERIFY(s->deck().at(2).value("_again").toBool());
  }

  // Ctrl+Z or "Annuler" takes back the last answer: the document is as it was
  // before it, the counters too, and the card shows again. One step only.
  void undo_takes_back_the_last_answer_only() {
    // The first answer is kept on purpose: the undo has to stop in the middle of the review, at
    // index 1 with one card known, and not go back to its start.
    FlashcardsScreen* s = open(one_chapter(3), {{"mode", "chap"}, {"id", "ch1"}});
    auto* undo = s->findChild<QWidget*>("undo");
    QVERIFY(undo);
    QVERIFY(!undo->isEnabled());  // nothing to take back yet
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    // A copy of the document by value, which later answers do not change.
    const QJsonObject before = Save::data();
    key(Qt::Key_Space);
    key(Qt::Key_Left);  // "À revoir": box, XP, counters and the deck change
    QVERIFY(Save::data() != before);
    QCOMPARE(s->deck().size(), 4);
    QVERIFY(undo->isEnabled());

    QTest::keyClick(app.get(), Qt::Key_Z, Qt::ControlModifier);
    frames(3);
    QCOMPARE(Save::data(), before);
    // Only 12 frames, 0.2 s, have passed since the first answer, yet the file must already hold
    // that answer and not the second one.
    QCOMPARE(saved().value("c"), before.value("c"));  // and so is the file
    QCOMPARE(s->index(), 1);
    QCOMPARE(s->again_count(), 0);
    QCOMPARE(s->known_count(), 1);
    QCOMPARE(s->deck().size(), 3);
    QVERIFY(!s->back_shown());
    QVERIFY(!undo->isEnabled());
    // undo() itself reports false when no answer is left to take back.
    QVERIFY(!s->undo());  // one step back only

    // A new answer makes undo possible again, and the button has to lead to the same document as
    // the shortcut did.
    key(Qt::Key_Space);
    key(Qt::Key_Right);  // answered again, differently
    QCOMPARE(s->known_count(), 2);
    QTest::mouseClick(undo, Qt::LeftButton);
    frames(3);
    QCOMPARE(Save::data(), before);
    QCOMPARE(s->known_count(), 1);
  }

  // The answer that ends the review can be taken back too: from the end
  // panel, by "Annuler" or Ctrl+Z, the card comes back and is answered anew.
  void undo_takes_back_the_answer_that_ended_the_review_data() {
    QTest::addColumn<bool>("by_key");
    QTest::newRow("Ctrl+Z") << true;
    QTest::newRow("Annuler") << false;
  }
  void undo_takes_back_the_answer_that_ended_the_review() {
    QFETCH(bool, by_key);
    FlashcardsScreen* s = open(one_chapter(1), {{"mode", "chap"}, {"id", "ch1"}});
    // Taken before the only card is answered, so the undo has to remove its entry altogether.
    const QJsonObject before = Save::data();
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    QVERIFY(s->ended());
    auto* undo = s->findChild<QWidget*>("undo");
    QVERIFY(undo);
    QVERIFY(undo->isVisible());
    QVERIFY(undo->isEnabled());
    if (by_key)
      QTest::keyClick(app.get(), Qt::Key_Z, Qt::ControlModifier);
    else
      QTest::mouseClick(undo, Qt::LeftButton);
    frames(3);
    QVERIFY(!s->ended());
    QCOMPARE(Save::data().value("c"), before.value("c"));
    QCOMPARE(s->known_count(), 0);
    QCOMPARE(s->index(), 0);
    QVERIFY(s->card() && s->card()->isVisible());
    auto* end = s->findChild<QWidget*>("end_panel");
    // The end panel may be destroyed or merely hidden; both are accepted.
    QVERIFY(!end || !end->isVisible());
    QVERIFY(!undo->isEnabled());
    key(Qt::Key_Space);
    key(Qt::Key_Left);  // answered anew, the other way: it comes back once more
    QVERIFY(!s->ended());
    QCOMPARE(s->again_count(), 1);
    // This answers the copy. It ends the review but does not count as known: the totals stay at 0
    // known and 1 to review.
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    QVERIFY(s->ended());
    QCOMPARE(s->known_count(), 0);
    QCOMPARE(s->again_count(), 1);
    QVERIFY(s->findChild<QWidget*>("undo")->isEnabled());  // and this last answer too can be taken back
  }

  // With one card, the first Left makes the deck 2 and the "cartes" counter 1. Left on the copy
  // leaves both as they are and adds no XP, so the end line still says "+1 XP", earned by the
  // first answer.
  void a_repeat_records_nothing_and_comes_back_no_more() {
    FlashcardsScreen* s = open(one_chapter(1), {{"mode", "chap"}, {"id", "ch1"}});
    key(Qt::Key_Space);
    key(Qt::Key_Left);
    QCOMPARE(s->deck().size(), 2);
    QCOMPARE(Save::counter("stats", "cartes"), 1);
    key(Qt::Key_Space);
    key(Qt::Key_Left);  // the copy, "À revoir" again
    QCOMPARE(s->deck().size(), 2);
    QCOMPARE(s->again_count(), 1);
    QCOMPARE(Save::counter("stats", "cartes"), 1);
    QVERIFY(s->ended());
    QCOMPARE(text_of(s, "end_line"), QString("0 sues · 1 à revoir · +1 XP"));
  }

  // The rows surround the two limits: 4 and 5 px still count as a tap, 100 px is too short for an
  // answer and 130 px is enough. On the front even 200 px answers nothing, because the answer has
  // not been seen yet.
  void swipes_data() {
    QTest::addColumn<bool>("turned");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("answered");  // 1 known, -1 to review, 0 none
    QTest::addColumn<bool>("back_after");
    QTest::newRow("100 px snaps back") << true << 100 << 0 << true;
    QTest::newRow("130 px right: known") << true << 130 << 1 << false;
    QTest::newRow("130 px left: to review") << true << -130 << -1 << false;
    QTest::newRow("a tap on the back turns it") << true << 4 << 0 << false;
    QTest::newRow("a tap on the front turns it") << false << 5 << 0 << true;
    QTest::newRow("a swipe on the front does nothing") << false << 200 << 0 << false;
  }
  // An answer raises exactly one counter and moves the index: -130 on the back gives 0 known, 1 to
  // review, index 1 and a new card showing its front.
  void swipes() {
    QFETCH(bool, turned);
    QFETCH(int, dx);
    QFETCH(int, answered);
    QFETCH(bool, back_after);
    FlashcardsScreen* s = open(one_chapter(2), {{"mode", "chap"}, {"id", "ch1"}});
    if (turned) key(Qt::Key_Space);
    QCOMPARE(s->back_shown(), turned);
    swipe(s, dx);
    QCOMPARE(s->known_count(), answered == 1 ? 1 : 0);
    QCOMPARE(s->again_count(), answered == -1 ? 1 : 0);
    QCOMPARE(s->index(), answered ? 1 : 0);
    QCOMPARE(s->back_shown(), back_after);
    // Without an answer the same card stays, so it must return to its place; 20 frames are 0.33 s,
    // longer than the snap back.
    if (!answered) {
      frames(20);  // the snap back takes 0.2 s
      auto* e = TransformEffect::of(s->card());
      QVERIFY(!e || (e->offset().isNull() && e->rotation() == 0));
    }
  }

  // No frame is advanced between the move and the checks: the card is placed by the mouse event
  // itself, not by an animation. The tilt is the offset divided by 2000, here 80 / 2000 = 0.04.
  void a_held_card_follows_the_pointer_on_the_back() {
    FlashcardsScreen* s = open(one_chapter(2), {{"mode", "chap"}, {"id", "ch1"}});
    key(Qt::Key_Space);
    QWidget* card = s->card();
    const QPoint at = card->rect().center();
    QTest::mousePress(card, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(card, at + QPoint(80, 0));
    auto* e = TransformEffect::of(card);
    QVERIFY(e);
    QCOMPARE(e->offset().x(), 80.0);
    QCOMPARE(e->rotation(), 80 / 2000.0);
    // Lets go below the answering distance, so no drag is left open when the harness closes the
    // app.
    QTest::mouseRelease(card, Qt::LeftButton, Qt::NoModifier, at + QPoint(80, 0));
  }

  // 25 is more than SESSION_MAX allows in due mode, so a limit applied here by mistake would show.
  void chapter_mode_shows_every_card_due_first_uncut() {
    // 25 cards, the first three answered and not due for a long time.
    QJsonObject c;
    for (int i = 0; i < 3; ++i) c.insert(QString("ch1_c%1").arg(i), QJsonObject{{"b", 3}, {"d", 9999999}, {"n", 2}});
    FlashcardsScreen* s = open(one_chapter(25), {{"mode", "chap"}, {"id", "ch1"}}, {{"c", c}});
    QCOMPARE(s->deck().size(), 25);
    // 25 different ids in 25 places: no card is missing and none is doubled.
    QSet<QString> ids;
    for (int i = 0; i < 25; ++i) ids.insert(s->deck().at(i).value("id").toString());
    QCOMPARE(ids.size(), 25);
    // The three cards not yet due fill the last places, 22 to 24; their order among themselves is
    // left free.
    for (int i = 22; i < 25; ++i) QVERIFY(c.contains(s->deck().at(i).value("id").toString()));
    QCOMPARE(s->title_label->text(), QString("Cartes · Chapitre ch1"));
  }

  void due_mode_takes_at_most_twenty_due_cards() {
    // 23 cards answered before and due, one not due.
    QJsonObject c{{"ch1_c0", QJsonObject{{"b", 3}, {"d", 9999999}, {"n", 2}}}};
    // Two cards in each of chapters 2 to 12 make 22, and ch1_c1 below makes 23. All 24 cards of
    // the course now have an entry, so no new card can slip into the session.
    for (int i = 1; i < 12; ++i)
      for (int k = 0; k < 2; ++k)
        c.insert(QString("ch%1_c%2").arg(i + 1).arg(k), QJsonObject{{"b", 1}, {"d", 0}, {"n", 1}});
    c.insert("ch1_c1", QJsonObject{{"b", 2}, {"d", 0}, {"n", 1}});
    FlashcardsScreen* s = open(RulesFixture::uniform(12, 1, 2, 0), {{"mode", "due"}}, {{"c", c}});
    QCOMPARE(s->deck().size(), FlashcardsScreen::SESSION_MAX);
    for (const QJsonObject& card : s->deck()) QVERIFY(card.value("id").toString() != "ch1_c0");
    QCOMPARE(s->title_label->text(), QString("Révision express"));
    QCOMPARE(s->tint, QColor(0x3f, 0xa7, 0xf5));
  }

  // The only card is due far in the future, so the deck is empty and the screen opens straight on
  // its end panel, where the keyboard must still find a way out.
  void nothing_due_ends_at_once() {
    QJsonObject c{{"ch1_c0", QJsonObject{{"b", 3}, {"d", 9999999}, {"n", 2}}}};
    FlashcardsScreen* s = open(one_chapter(1), {{"mode", "due"}}, {{"c", c}});
    QVERIFY(s->ended());
    QCOMPARE(text_of(s, "end_title"), QString("Rien à revoir aujourd'hui !"));
    // No quiz is offered here, unlike at the end of a chapter review.
    QVERIFY(!s->findChild<QWidget*>("end_quiz"));
    QVERIFY(s->keyboard_nav);
    // An empty review leaves no change waiting to be written.
    QVERIFY(!Save::dirty());
    QVERIFY(saved().contains("version"));
    // The ring reaches "Retour", which goes back.
    auto* back = s->findChild<QAbstractButton*>("end_back");
    QVERIFY(s->ring_candidates().contains(back));
    // At most three Tabs: a ring that never reaches the button fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 3 && s->ring_target() != back; ++i) key(Qt::Key_Tab);
    QCOMPARE(s->ring_target(), back);
    key(Qt::Key_Return);
    QCOMPARE(app->current_name(), QString("chapter"));
  }

  // The first answer brings the counter from 49 to 50. Of the 31 XP shown, 25 come from the badge,
  // which leaves 6 for the two known cards; the end line therefore includes badge XP.
  void the_end_counts_badge_xp_and_offers_the_quiz() {
    // 49 card reviews so far: this review earns "cartes50" and its 25 XP.
    FlashcardsScreen* s =
        open(one_chapter(2), {{"mode", "chap"}, {"id", "ch1"}}, {{"stats", QJsonObject{{"cartes", 49}}}});
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    QVERIFY(s->ended());
    QVERIFY(Save::has_badge("cartes50"));
    QCOMPARE(text_of(s, "end_line"), QString("2 sues · 0 à revoir · +31 XP"));
    QVERIFY(env->read("dazidez_kvz.json").contains("\"cartes50\""));  // saved at the end
    // Another toast may be on screen first, so one still waiting in the queue is accepted.
    QVERIFY(app->toast_shown() || app->toasts_waiting() > 0);
    key(Qt::Key_Right);  // the review is over: keys do nothing
    auto* quiz = s->findChild<QAbstractButton*>("end_quiz");
    QVERIFY(quiz);
    QTest::mouseClick(quiz, Qt::LeftButton);
    frames(2);
    QCOMPARE(app->current_name(), QString("quiz"));
    // The quiz is opened at level 1 for the chapter just reviewed.
    QCOMPARE(app->current()->args().value("niveau").toInt(), 1);
    QCOMPARE(app->current()->args().value("id").toString(), QString("ch1"));
    app->back();  // replace: back leads below the review
    QCOMPARE(app->current_name(), QString("chapter"));
  }

  // Before an answer on_back() returns false and the app may leave. After one, Escape opens the
  // dialog, a second Escape closes it, a third opens it again, and only "Arrêter" leaves the
  // review.
  void back_asks_only_once_a_card_was_answered() {
    FlashcardsScreen* s = open(one_chapter(3), {{"mode", "chap"}, {"id", "ch1"}});
    QVERIFY(!s->on_back());  // nothing answered: straight back
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    QTest::keyClick(app.get(), Qt::Key_Escape);
    frames(2);
    QVERIFY(s->modal_open());
    QCOMPARE(app->current_name(), QString("cards"));
    key(Qt::Key_Right);  // no answer while the dialog is open
    QCOMPARE(s->index(), 1);
    QTest::keyClick(app.get(), Qt::Key_Escape);  // closes the dialog
    frames(2);
    QVERIFY(!s->modal_open());
    QTest::keyClick(app.get(), Qt::Key_Escape);
    frames(2);
    QAbstractButton* stop = nullptr;
    // The button is found by its text, so a new wording in the dialog has to be followed here.
    for (auto* b : s->modal()->findChildren<QAbstractButton*>())
      if (b->text() == "Arrêter") stop = b;
    QVERIFY(stop);
    QTest::mouseClick(stop, Qt::LeftButton);
    frames(2);
    QCOMPARE(app->current_name(), QString("chapter"));
    QCOMPARE(Save::counter("stats", "cartes"), 1);  // the card answered stays recorded
  }

  // A review killed mid-way loses at most the last answer: each one is on
  // disk within two seconds, the answers of a burst in one save.
  void each_answer_reaches_the_disk_within_two_seconds() {
    FlashcardsScreen* s = open(one_chapter(4), {{"mode", "chap"}, {"id", "ch1"}});
    for (int n = 1; n <= 3; ++n) {
      // Read before answering, because the index then moves to the next card.
      const QString id = s->deck().at(s->index()).value("id").toString();
      key(Qt::Key_Space);
      key(Qt::Key_Right);
      QVERIFY(!saved().value("c").toObject().contains(id));  // not on the frame of the answer
      FrameClock::instance().run_for(2.0, 1.0 / 60);
      QVERIFY2(saved().value("c").toObject().contains(id), qPrintable(id));
      // The counter on disk follows each round, 1, then 2, then 3, so the statistics are saved
      // together with the card.
      QCOMPARE(Save::_count(saved().value("stats").toObject().value("cartes")), n);
    }
  }

  // When the disk refuses the save, the stop dialog says so instead of
  // claiming the cards are kept.
  void the_stop_dialog_never_claims_a_save_that_fails_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280×800") << QSize(1280, 800);
    QTest::newRow("480×800") << QSize(480, 800);
  }
  void the_stop_dialog_never_claims_a_save_that_fails() {
    if (!QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
    QFETCH(QSize, size);
    FlashcardsScreen* s = open(one_chapter(3), {{"mode", "chap"}, {"id", "ch1"}}, {}, size);
    // Writing to /dev/full fails as on a full disk. The link takes the place of the temporary save
    // file, and only after open(), so that the app starts normally and the failure concerns the
    // answer.
    QVERIFY(QFile::link("/dev/full", Save::temp_path()));
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    // Waits until the delayed save has been tried; before that there would be no failure to
    // report.
    FrameClock::instance().run_for(2.0, 1.0 / 60);
    QCOMPARE(Save::failure(), QStringLiteral("le disque est plein"));
    QTest::keyClick(app.get(), Qt::Key_Escape);
    frames(2);
    QVERIFY(s->modal_open());
    QStringList texts;
    for (auto* l : s->modal()->findChildren<QLabel*>()) texts << l->text();
    QVERIFY2(texts.contains(
                 "Arrêter la séance ? Les cartes déjà vues ne peuvent pas être enregistrées pour l'instant : le disque "
                 "est plein."),
             qPrintable(texts.join(" | ")));
    // The usual sentence must be gone, not just joined by the warning.
    QVERIFY(!texts.join(" ").contains("sont enregistrées"));
    // The width is part of the name, so the two rows do not overwrite each other's picture.
    AppHarness::shot(app.get(), QStringLiteral("trust-cards-stop-%1").arg(size.width()));
  }

  // The stars follow the save: box 3 before the answer, then 0 on the copy, which must not keep
  // the value the first showing had.
  void the_back_shows_the_box() {
    QJsonObject c{{"ch1_c0", QJsonObject{{"b", 3}, {"d", 0}, {"n", 4}}}};
    FlashcardsScreen* s = open(one_chapter(1), {{"mode", "chap"}, {"id", "ch1"}}, {{"c", c}});
    QCOMPARE(s->findChild<QWidget*>("box_stars")->property("box").toInt(), 3);
    key(Qt::Key_Space);
    key(Qt::Key_Left);  // back to box 0; its copy shows the new box
    QCOMPARE(Save::card_box("ch1_c0"), 0);
    QCOMPARE(s->deck().size(), 2);
    QCOMPARE(s->index(), 1);
    key(Qt::Key_Space);
    // The card may hold more than one "box_stars" widget, so the visible one is looked for.
    QWidget* shown = nullptr;
    for (auto* w : s->card()->findChildren<QWidget*>("box_stars"))
      if (w->isVisible()) shown = w;
    QVERIFY(shown);
    QCOMPARE(shown->property("box").toInt(), 0);
  }

  void l_reads_the_face_that_shows() {
    QStringList said;
    // Set before open(), so the engine is already there when the review is built.
    Tts::set_engine_factory([&said] { return std::make_unique<FakeSpeech>(&said); });
    RulesFixture::Chapter ch{"ch1", {1}, 1, 0, {"A"}};
    FlashcardsScreen* s = open({ch}, {{"mode", "chap"}, {"id", "ch1"}});
    QVERIFY(s->findChild<QWidget*>("Ecouter")->isVisible());
    key(Qt::Key_L);
    key(Qt::Key_Space);
    key(Qt::Key_L);
    // "r" is the text of the fixture's front and "v" that of its back: one reading for each press,
    // in that order.
    QCOMPARE(said, QStringList({"r", "v"}));
    // The first factory refers to the local list, which ends with this function, so one that gives
    // no engine takes its place.
    Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
  }

  // The turn lasts a little over 17 frames. After 4 the card is narrowing; after 16 the back
  // already shows but Right is still refused; after 36 the turn is over and Right counts. Keys are
  // sent without key(), whose extra frames would shift these numbers.
  void no_answer_while_the_card_turns() {
    // With motion: the turn takes 0.29 s, and the arrows do nothing meanwhile.
    FlashcardsScreen* s = open(one_chapter(2), {{"mode", "chap"}, {"id", "ch1"}}, {}, {1280, 800}, true);
    // Half a second for the screen's own entrance to finish, so it is not mistaken for the turn.
    frames(30);
    QTest::keyClick(app.get(), Qt::Key_Space);
    frames(4);
    QVERIFY(s->animating());
    auto* e = TransformEffect::of(s->card());
    QVERIFY(e && e->scaleX() < 1.0);
    QTest::keyClick(app.get(), Qt::Key_Space);  // a second turn is ignored too
    frames(12);
    QVERIFY(s->back_shown());
    QTest::keyClick(app.get(), Qt::Key_Right);
    QCOMPARE(s->known_count(), 0);
    frames(20);
    QVERIFY(!s->animating());
    QVERIFY(s->back_shown());
    QTest::keyClick(app.get(), Qt::Key_Right);
    // The answer counts at once, but index() moves only when the card has flown off: between the
    // two, the deck still points at the answered card.
    QCOMPARE(s->known_count(), 1);
    frames(5);
    QVERIFY(s->animating());  // flying off
    QCOMPARE(s->index(), 0);
    frames(20);
    QCOMPARE(s->index(), 1);
    QVERIFY(!s->animating());  // growing in does not block
  }

  void narrow_window_keeps_the_row_inside() {
    FlashcardsScreen* s = open(one_chapter(2), {{"mode", "chap"}, {"id", "ch1"}}, {}, {800, 1280});
    // Works out any pending layout now, so the sizes measured below are the final ones.
    s->layout()->activate();
    QVERIFY(s->minimumSizeHint().width() <= 800);
    for (const char* name : {"again", "flip", "known"}) {
      auto* b = s->findChild<QWidget*>(name);
      // The button's right edge in the screen's coordinates, since its own x is relative to its
      // parent.
      QVERIFY(b->mapTo(s, QPoint(b->width(), 0)).x() <= 800);
    }
    QVERIFY(s->card()->width() <= 800 - 88);
  }
};

QTEST_MAIN(TestFlashcards)
#include "test_flashcards.moc"
