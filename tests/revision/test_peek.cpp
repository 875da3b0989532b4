/*
 * Checks the panel that shows, over a screen, the section of a chapter sheet that best fits a
 * question. A small chapter is written to the test content and loaded before the app starts; a
 * minimal screen then opens the panel through the same ScreenBase calls for each test. The tests
 * follow the choice of section, the ways to close the panel, the keyboard ring held inside it, the
 * jump to the full sheet and resizing. Closing may leave the panel alive for a while, so some
 * tests flush deferred deletions or accept one marked as leaving.
 */
#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QScrollArea>

#include <QVBoxLayout>
#include "../content/rules_fixture.h"
#include "app_harness.h"
#include "core/frame_clock.h"

#include "kit/labels.h"
#include "kit/tts.h"
#include "kit/ui_factory.h"
#include "revision/fiche_blocks.h"
#include "revision/quick_peek.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
// A screen that opens the peek as the results screen does, and closes it first on back.
class Probe : public ScreenBase {
 public:
  // Without keyboard navigation the Tab presses in these tests would have no ring to move.
  void setup(QVariantMap&) override { keyboard_nav = true; }
  void build() override {
    build_frame("Sonde");
    auto* row = UI::hbox(12);
    row->addWidget(UI::button("Un", {}));
    row->addWidget(UI::button("Deux", {}));
    content->addLayout(row);
    content->addStretch();
  }
  // Returns true when a peek was there to close, which uses up the back request; otherwise the app
  // goes on with its own back.
  bool on_back() override { return close_peek(); }
};

// sendEvent delivers the key before it returns, so the result can be checked on the next line.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &e);
}

// Four sections, numbered from 0, and three questions, one for each case: q_index names section 2
// and has unrelated words, q_words has no index but shares "cotation" with the title of section 1,
// and q_none has neither.
QJsonObject chapter() {
  QJsonArray fiche;
  for (const char* t : {"Repères", "Cotation des réponses", "Les classes de fleurs", "Dernière rubrique"})
    fiche.append(QJsonObject{{"titre", t}, {"contenu", "Un texte simple."}, {"source", "Diapo 4"}});
  QJsonArray questions{
      QJsonObject{{"id", "q_index"},
                  {"t", "qcm"},
                  {"n", 1},
                  {"q", "Sans rapport"},
                  {"rubrique_index", 2},
                  {"c", QJsonArray{"a", "b"}}},
      QJsonObject{
          {"id", "q_words"}, {"t", "qcm"}, {"n", 1}, {"q", "Comment faire la cotation ?"}, {"c", QJsonArray{"a", "b"}}},
      QJsonObject{{"id", "q_none"}, {"t", "qcm"}, {"n", 1}, {"q", "Pingouin banquise"}, {"c", QJsonArray{"a", "b"}}},
  };
  return {{"id", "inclusion"},      {"titre", "L'inclusion"}, {"couleur", "#e05aa0"},   {"fiche", fiche},
          {"questions", questions}, {"cartes", QJsonArray{}}, {"atelier", QJsonArray{}}};
}
}  // namespace

class TestPeek : public QObject {
  Q_OBJECT
  AppHarness h;
  // These refer to the harness's own pointers, so they follow each new session. They must stay
  // declared after h, since members are initialised in that order.
  std::unique_ptr<TestEnv>& env = h.env;
  std::unique_ptr<App>& app = h.app;

  // The order matters: the rules first, then the chapter in the first chapter file, then the
  // reload that makes the data read it, and the app last.
  ScreenBase* start() {
    RulesFixture::install(*env, {});
    env->write("content/chapitres/" + Data::CHAPTER_FILES.at(0) + ".json", QJsonDocument(chapter()).toJson());
    Data::reload();
    Data::ensure_loaded();
    h.start();
    return app->current();
  }
  // Gives null when no section matched and so no peek was opened.
  QuickPeek* open(ScreenBase* screen, const QString& id, bool with_open = true) {
    screen->open_peek(Data::question(id).toVariantMap(), with_open);
    return qobject_cast<QuickPeek*>(screen->peek());
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    // Both names build the same simple screen, so the jump to the sheet can be checked by name and
    // arguments alone.
    Screens::add("home", [] { return new Probe; });
    Screens::add("fiche", [] { return new Probe; });
    // Gives ScreenBase its way to open a peek; done once, as it does not depend on a running app.
    QuickPeek::install();
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  void opens_on_the_best_matching_section() {
    ScreenBase* screen = start();
    QVERIFY(ScreenBase::has_peek_opener());
    QuickPeek* peek = open(screen, "q_index");
    QVERIFY(peek);
    QCOMPARE(peek->chap_id(), QString("inclusion"));
    QCOMPARE(peek->section(), 2);
    QVERIFY(peek->isVisible());
    QCOMPARE(peek->geometry(), screen->rect());
    QCOMPARE(peek->findChild<QLabel*>("peek_title")->text(), QString("Dans la fiche : L'inclusion"));
    auto blocks = peek->findChildren<QWidget*>("fiche_block");
    // Only the matching section is shown, not the whole sheet.
    QCOMPARE(blocks.size(), 1);
    QCOMPARE(blocks.first()->findChild<QLabel*>("block_title")->text(), QString("Les classes de fleurs"));
    QVERIFY(peek->scroll()->minimumHeight() >= 420);
    QVERIFY(peek->findChild<QAbstractButton*>("peek_open"));
    // The block scrolls inside the peek, and is no screen's main list.
    QVERIFY(screen->main_scroll_area() != peek->scroll());
    // A second request while one is open changes nothing.
    screen->open_peek(Data::question("q_words").toVariantMap());
    // The pointer is unchanged, so the request for q_words neither replaced nor stacked a panel.
    QCOMPARE(screen->peek(), peek);
    QCOMPARE(screen->findChildren<QuickPeek*>().size(), 1);

    screen->close_peek();
    // Deferred deletions wait for the event loop, which does not run here; they are carried out
    // now so that the next peek starts without the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    peek = open(screen, "q_words", false);
    QVERIFY(peek);
    QCOMPARE(peek->section(), 1);  // the title word "cotation"
    QVERIFY(!peek->findChild<QAbstractButton*>("peek_open"));
  }

  void nothing_opens_without_a_matching_section() {
    ScreenBase* screen = start();
    QVERIFY(!QuickPeek::show_for(screen, Data::question("q_none")));
    // The word would fit a title, but without a chapter there is no sheet to search.
    QVERIFY(!QuickPeek::show_for(screen, QJsonObject{{"q", "Cotation"}}));  // no chapter
    QVERIFY(!open(screen, "q_none"));
    QVERIFY(!screen->peek());
    QVERIFY(screen->findChildren<QuickPeek*>().isEmpty());
  }

  void ring_stays_in_the_peek_and_keys_close_it() {
    ScreenBase* screen = start();
    QuickPeek* peek = open(screen, "q_index");
    QSignalSpy closed(peek, &QuickPeek::closed);
    const auto candidates = screen->ring_candidates();
    QCOMPARE(candidates.size(), 3);  // the close icon, "Fermer", "Ouvrir toute la fiche"
    for (auto* b : candidates) QVERIFY(peek->isAncestorOf(b));
    // Five steps over three buttons wrap round at least once, so a ring that slipped back to the
    // screen behind would be caught.
    for (int i = 0; i < 5; ++i) {
      press(app.get(), Qt::Key_Tab);
      QVERIFY(peek->isAncestorOf(screen->ring_target()));
    }
    // Escape is a back request: the screen closes the peek and stays.
    QPointer<QuickPeek> guard = peek;
    // QPointer turns null when its object is deleted, which shows below that the peek is really
    // gone and not just hidden.
    press(app.get(), Qt::Key_Escape);
    QCOMPARE(app->current_name(), QString("home"));
    QVERIFY(!screen->peek());
    QCOMPARE(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);

    // Enter on "Fermer" under the ring closes it the same way.
    peek = open(screen, "q_index");
    QSignalSpy closed2(peek, &QuickPeek::closed);
    auto* fermer = peek->findChild<QAbstractButton*>("peek_fermer");
    screen->ring_to(fermer);
    press(app.get(), Qt::Key_Return);
    // Moves the animation clock on by hand, because the press acts only once the squeeze is over.
    FrameClock::instance().advance(0.3);  // the ring's press squeeze
    QCoreApplication::processEvents();
    // The peek may still be on its way out, so being marked as leaving counts as closed.
    QVERIFY(!screen->peek() || screen->peek()->property("_removing").toBool());
    QCOMPARE(closed2.count(), 1);
  }

  void clicks_outside_the_card_close_it_inside_do_not() {
    ScreenBase* screen = start();
    QuickPeek* peek = open(screen, "q_index");
    QSignalSpy closed(peek, &QuickPeek::closed);
    const QRect card = peek->card()->geometry();
    // The event goes straight to the peek, not to a child under the point, so the peek itself must
    // tell card from surroundings by position.
    QTest::mouseClick(peek, Qt::LeftButton, {}, card.center());
    QCOMPARE(closed.count(), 0);
    // The same point as the next click, to show that the button decides and not the place.
    QTest::mouseClick(peek, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(closed.count(), 0);
    QTest::mouseClick(peek, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(closed.count(), 1);
    QVERIFY(!screen->peek() || screen->peek()->property("_removing").toBool());
    // The object still exists here because no deferred deletion has been run, and a second call
    // must not send the signal again.
    peek->dismiss();  // at most once
    QCOMPARE(closed.count(), 1);

    // Opening must work even while the previous peek is still leaving.
    peek = open(screen, "q_index");
    QSignalSpy closed2(peek, &QuickPeek::closed);
    peek->findChild<QAbstractButton*>("peek_close")->click();
    QCOMPARE(closed2.count(), 1);
  }

  void open_whole_sheet_goes_to_the_section() {
    ScreenBase* screen = start();
    QuickPeek* peek = open(screen, "q_index");
    QSignalSpy full(peek, &QuickPeek::open_full);
    // One click both sends the signal and moves to the sheet, with the same chapter and section in
    // each.
    peek->findChild<QAbstractButton*>("peek_open")->click();
    QCOMPARE(full.count(), 1);
    QCOMPARE(full.first().at(0).toString(), QString("inclusion"));
    QCOMPARE(full.first().at(1).toInt(), 2);
    QCOMPARE(app->current_name(), QString("fiche"));
    QCOMPARE(app->current()->args().value("id").toString(), QString("inclusion"));
    QCOMPARE(app->current()->args().value("section").toInt(), 2);
    app->back();
    QCOMPARE(app->current_name(), QString("home"));
    QVERIFY(!app->current()->peek());  // the screen comes back without its peek
  }

  void follows_the_screen_size() {
    ScreenBase* screen = start();
    QuickPeek* peek = open(screen, "q_index");
    app->resize(700, 560);
    QCoreApplication::processEvents();
    QCOMPARE(peek->geometry(), screen->rect());
    // The card keeps at least 40 pixels of the screen's width free, so at a width of 700 it may
    // take 660 at most.
    QVERIFY(peek->card()->width() <= screen->width() - 40);
  }
};

QTEST_MAIN(TestPeek)
#include "test_peek.moc"
