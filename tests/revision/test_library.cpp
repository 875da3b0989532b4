/*
 * Drives the library screen in a running app and checks its search, bookmarks, glossary and scroll
 * position. install() writes content in which the number of matches for a word is known, open()
 * starts the app on it and goes to "library", then a test types, presses keys or clicks, and reads
 * back the tiles, the labels and the arguments of the screen that opened. The order is fixed:
 * content, app, screen. Going back gives another LibraryScreen, so pointers into the former one
 * are fetched again after back(). A search runs after a pause in the typing, or at once on Enter,
 * on a key that leaves the field, or through run_search().
 */
#include <QtTest>

#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "../content/rules_fixture.h"
#include "app_harness.h"
#include "content/search.h"
#include "revision/home.h"
#include "revision/library.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
// An empty screen registered as "fiche". The tests need just the name and the arguments the
// library opened it with, so nothing of a real sheet is built.
class FicheProbe : public ScreenBase {};

// Twelve chapters; the first holds sections, a card and questions about
// "jetons", a word the other chapters never use.
void install(const TestEnv& env, int sections = 3, int questions = 2) {
  // The uniform chapters go in first, because the file of the first one is overwritten further
  // down.
  RulesFixture::install(env, RulesFixture::uniform(12));
  QJsonArray fiche, qs;
  fiche.append(QJsonObject{{"titre", "Cœur de l'épreuve"}, {"contenu", "Les jetons rouges."}, {"source", "Diapo 82"}});
  // Starts at 1 because the section appended above is number 0. "Section 2" is thus at index 2,
  // the number the tests expect in the "section" argument.
  for (int i = 1; i < sections; ++i)
    fiche.append(QJsonObject{{"titre", QString("Section %1").arg(i)}, {"contenu", "Des jetons encore."}});
  for (int i = 0; i < questions; ++i)
    qs.append(QJsonObject{{"id", QString("q%1").arg(i)},
                          {"t", "vf"},
                          {"n", 1},
                          {"q", QString("Question %1").arg(i)},
                          {"e", "Compter les jetons."},
                          {"s", "Support"},
                          {"rubrique_index", 1}});
  // Two questions without a link: the first shares a title word with the
  // first section ("épreuve", once folded), the other shares nothing.
  qs.append(QJsonObject{
      {"id", "qa"}, {"t", "vf"}, {"n", 1}, {"q", "Quelle épreuve ?"}, {"e", "Les tulipes."}, {"s", "Support"}});
  // With no link and no word in common with a section title, a hit on this question opens the
  // chapter with no "section" argument.
  qs.append(QJsonObject{
      {"id", "qb"}, {"t", "vf"}, {"n", 1}, {"q", "Autre chose ?"}, {"e", "Les carottes."}, {"s", "Support"}});
  QJsonObject chapter{{"id", "ch1"},
                      {"titre", "Chapitre ch1"},
                      {"fiche", fiche},
                      {"questions", qs},
                      {"cartes", QJsonArray{QJsonObject{{"id", "c1"}, {"recto", "Jetons"}, {"verso", "Ronds"}}}}};
  env.write("content/chapitres/" + Data::CHAPTER_FILES.first() + ".json", QJsonDocument(chapter).toJson());
  // Drops what an earlier test loaded, so that ensure_loaded() reads the files just written.
  Data::reload();
  Data::ensure_loaded();
}
}  // namespace

// Each test builds its own app through the harness; the class itself keeps no other state between
// tests.
class TestLibrary : public QObject {
  Q_OBJECT
  AppHarness h;

  // Gives the library screen on the default content, or null if another screen came up. It
  // installs the content itself, so a test that needs other counts has to do these steps by hand,
  // and a test that adds a file has to write it before calling this.
  LibraryScreen* open(const QByteArray& save = R"({"version": 1, "reglages": {"vu_aide": true}})",
                      QSize size = {1280, 800}) {
    install(*h.env);
    h.start(save, size);
    h.app->go("library");
    return qobject_cast<LibraryScreen*>(h.app->current());
  }
  // Where a key the user presses goes: the widget with the keyboard focus, else the window.
  QWidget* user_target() const {
    // Looked up again on each call, because a key may move the focus: the target of one key is not
    // always that of the next.
    QWidget* focus = h.app->focusWidget();
    return focus ? focus : h.app.get();
  }
  QString count_text(QWidget* screen) {
    // A missing label gives an empty string, so a comparison with the expected text fails with a
    // readable message instead of crashing on null.
    auto* l = screen->findChild<QLabel*>("NombreResultats");
    return l ? l->text() : QString();
  }

 private slots:
  // Qt Test runs this once, before the first test. The factories make a new screen on each visit,
  // which is why a test can find a different object after going back.
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new HomeScreen; });
    Screens::add("library", [] { return new LibraryScreen; });
    Screens::add("fiche", [] { return new FicheProbe; });
  }
  // Qt Test runs init() and cleanup() around each test, and around each row of a data-driven one.
  // h.env must exist from here on, since the tests write content before they start the app.
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  void one_character_keeps_the_bookmarks_and_chapters() {
    LibraryScreen* library = open(R"({"version": 1, "marques": ["ch1|Section 2"], "reglages": {"vu_aide": true}})");
    QVERIFY(library->findChild<QWidget*>("MarquesTitre")->isVisible());
    // The spaces around the letter don't count: " j " is three characters typed but one to search
    // for, too few for a search.
    QTest::keyClicks(library->field(), " j ");
    // Half a second is longer than the pause the search waits for, so a search that was going to
    // start would have shown its tiles by now.
    AppHarness::frames(0.5);
    QVERIFY(library->findChild<QWidget*>("Chapitres")->isVisible());
    QVERIFY(library->findChild<QWidget*>("Marques")->isVisible());
    QVERIFY(library->result_tiles().isEmpty());
    // A bookmark opens its section.
    auto* mark = library->findChild<QWidget*>("Marques")->findChild<QAbstractButton*>();
    QCOMPARE(mark->findChild<QLabel*>()->text(), QString("1. Section 2"));
    QTest::mouseClick(mark, Qt::LeftButton);
    // The bookmark is saved by title, "ch1|Section 2", and opens by position: that title is at
    // index 2, after the first section and "Section 1".
    QCOMPARE(h.app->current()->args(), (QVariantMap{{"id", "ch1"}, {"section", 2}}));
  }

  void the_search_waits_for_the_last_key_then_shows_its_hits() {
    LibraryScreen* library = open();
    QTest::keyClicks(library->field(), "JETONS");
    QVERIFY(library->search_pending());
    AppHarness::frames(0.1);
    QVERIFY(library->result_tiles().isEmpty());
    // Leaves "JETON". By the next check 0.3 s have passed since the first word but 0.2 s since
    // this key, so results there would mean the countdown had not restarted. The 0.1 s after that
    // completes the wait.
    QTest::keyClick(library->field(), Qt::Key_Backspace);  // restarts the countdown
    AppHarness::frames(0.2);
    QVERIFY(library->result_tiles().isEmpty());
    AppHarness::frames(0.1);
    QVERIFY(!library->search_pending());
    // The label repeats the query as typed, capitals included, while the match ignores case and
    // accepts part of a word: "JETON" finds the six texts with "jetons".
    QCOMPARE(count_text(library), QString("6 résultats pour « JETON »"));
    QCOMPARE(library->result_tiles().size(), 6);
    QVERIFY(!library->findChild<QWidget*>("Chapitres")->isVisible());
  }

  void enter_opens_the_first_hit_at_its_section_data() {
    // The maps are compared whole, so a row without "section" also checks that no such argument is
    // passed, not even a default of 0.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantMap>("where");
    QTest::newRow("fiche") << "rouges" << QVariantMap{{"id", "ch1"}, {"section", 0}};
    // Both linked questions carry "rubrique_index" 1, and that index is passed on as the section.
    QTest::newRow("question, section liée") << "compter" << QVariantMap{{"id", "ch1"}, {"section", 1}};
    QTest::newRow("carte, sans section") << "ronds" << QVariantMap{{"id", "ch1"}};
    // The word is in the explanation of the unlinked question "qa". Its wording shares "épreuve"
    // with the title of section 0, and that picks the section.
    QTest::newRow("question, section par ses mots") << "tulipes" << QVariantMap{{"id", "ch1"}, {"section", 0}};
    QTest::newRow("question sans section") << "carottes" << QVariantMap{{"id", "ch1"}};
    // Matches the "source" of the first section, not its title or its text.
    QTest::newRow("diapo") << "diapo 82" << QVariantMap{{"id", "ch1"}, {"section", 0}};
  }
  void enter_opens_the_first_hit_at_its_section() {
    QFETCH(QString, query);
    QFETCH(QVariantMap, where);
    LibraryScreen* library = open();
    QTest::keyClicks(library->field(), query);
    AppHarness::key(library->field(), Qt::Key_Return);  // no wait: the search runs at once
    QCOMPARE(h.app->current_name(), QString("fiche"));
    QCOMPARE(h.app->current()->args(), where);
  }

  void hits_mark_the_words_found() {
    LibraryScreen* library = open();
    // The words are typed in the opposite order to the text, and both must be present: just the
    // first section has "rouges" as well as "jetons", hence one tile.
    QTest::keyClicks(library->field(), "rouge jeton");
    library->run_search();
    QCOMPARE(library->result_tiles().size(), 1);
    auto* excerpt = library->result_tiles().first()->findChild<QLabel*>("extrait");
    // The marks cover the letters typed and leave the plural "s" outside. The pattern accepts
    // whatever attributes the span has, so a change of colour doesn't break the test.
    QVERIFY(excerpt->text().contains(QRegularExpression("Les <span[^>]*>jeton</span>s <span[^>]*>rouge</span>s\\.")));
    // The accessible name holds the sentence without markup, so a screen reader doesn't read out
    // the tags.
    QCOMPARE(excerpt->accessibleName(), QString("Les jetons rouges."));
  }

  void a_near_miss_offers_the_course_s_term() {
    LibraryScreen* library = open();
    QTest::keyClicks(library->field(), "jettons");
    library->run_search();
    QCOMPARE(count_text(library), QString("0 résultat pour « jettons »"));
    auto* offer = library->findChild<QAbstractButton*>("Suggestion");
    QVERIFY(offer);
    QCOMPARE(offer->findChild<QLabel*>()->text(), QString("Tu voulais dire « jetons » ?"));
    AppHarness::key(library->field(), Qt::Key_Return);  // Enter still presses no result
    QCOMPARE(h.app->current_name(), QString("library"));
    // The same button as before Enter: searching again for an unchanged query must leave it alive
    // for this click.
    QTest::mouseClick(offer, Qt::LeftButton);
    QCOMPARE(library->field()->text(), QString("jetons"));
    QCOMPARE(library->result_tiles().size(), 6);
    // findChild() also returns hidden widgets, so the offer has to be gone from the screen, not
    // just out of sight.
    QVERIFY(!library->findChild<QAbstractButton*>("Suggestion"));
  }

  void the_glossary_shows_while_browsing_and_opens_its_section() {
    // Written before open(), whose install() reloads the data. Written later, the entry would not
    // be there when the screen is built.
    h.env->write("content/glossaire.json",
                 QJsonDocument(QJsonObject{{"sigles", QJsonArray{QJsonObject{{"sigle", "PD"},
                                                                             {"sens", "Pointage digital"},
                                                                             {"chap", "ch1"},
                                                                             {"rubrique", "Section 1"}}}}})
                     .toJson());
    LibraryScreen* library = open();
    auto* glossary = library->findChild<QWidget*>("Sigles");
    QVERIFY(glossary && glossary->isVisible());
    auto* pd = glossary->findChild<QAbstractButton*>("sigle_PD");
    QCOMPARE(pd->findChild<QLabel*>()->text(), QString("PD · Pointage digital"));
    QTest::keyClicks(library->field(), "pd");
    library->run_search();
    QVERIFY(!glossary->isVisible());
    QCOMPARE(library->result_tiles().size(), 1);  // the sigle alone: no text holds "pd"
    QTest::mouseClick(library->result_tiles().first(), Qt::LeftButton);
    // The entry names its section by title, "Section 1", which is at index 1 in the first chapter.
    QCOMPARE(h.app->current()->args(), (QVariantMap{{"id", "ch1"}, {"section", 1}}));
    h.app->back();
    library = qobject_cast<LibraryScreen*>(h.app->current());
    // Going back restores the query "pd", which keeps the glossary hidden. Clearing the field and
    // searching brings it back, so that its button can be clicked.
    library->field()->clear();
    library->run_search();
    pd = library->findChild<QAbstractButton*>("sigle_PD");
    QTest::mouseClick(pd, Qt::LeftButton);
    QCOMPARE(h.app->current()->args(), (QVariantMap{{"id", "ch1"}, {"section", 1}}));
  }

  void nothing_found_shows_zero_and_enter_presses_nothing() {
    LibraryScreen* library = open();
    QTest::keyClicks(library->field(), "zzz");
    AppHarness::key(library->field(), Qt::Key_Return);
    QCOMPARE(count_text(library), QString("0 résultat pour « zzz »"));
    QVERIFY(library->result_tiles().isEmpty());
    // Compares the objects, not the names: the very same screen must still be there.
    QCOMPARE(h.app->current(), library);
  }

  // Down, Up, Tab and Shift+Tab from the field run the pending search at
  // once and put the ring on the first result, or on the first chapter tile
  // when there is no query; Enter then opens it. The keys travel as the
  // user's would: to the widget with the keyboard focus, else the window.
  void keys_leave_the_field_for_the_first_tile_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariantMap>("opened");
    const QVariantMap first_hit{{"id", "ch1"}, {"section", 0}}, first_chapter{{"id", "ch1"}};
    QTest::newRow("Bas") << "jetons" << int(Qt::Key_Down) << first_hit;
    QTest::newRow("Haut") << "jetons" << int(Qt::Key_Up) << first_hit;
    QTest::newRow("Tab") << "jetons" << int(Qt::Key_Tab) << first_hit;
    QTest::newRow("Maj+Tab") << "jetons" << int(Qt::Key_Backtab) << first_hit;
    QTest::newRow("Tab sans requête") << "" << int(Qt::Key_Tab) << first_chapter;
    // One letter is too short for a search, so the ring goes to the first chapter just as with an
    // empty field.
    QTest::newRow("Bas, un caractère") << "j" << int(Qt::Key_Down) << first_chapter;
  }
  void keys_leave_the_field_for_the_first_tile() {
    QFETCH(QString, query);
    QFETCH(int, key);
    QFETCH(QVariantMap, opened);
    LibraryScreen* library = open();
    QCOMPARE(h.app->focusWidget(), library->field());  // the student can type at once
    if (!query.isEmpty()) QTest::keyClicks(user_target(), query);
    // From two characters on, the search must still be waiting here. Otherwise the next check
    // could not show that the key had run it.
    QVERIFY(query.size() < 2 || library->search_pending());
    QTest::keyClick(user_target(), Qt::Key(key));
    QVERIFY(!library->search_pending());
    QVERIFY(h.app->focusWidget() != library->field());
    QCOMPARE(library->field()->text(), query);  // the key was consumed, not typed
    // Lets a few frames go by before the ring is looked for.
    AppHarness::frames(0.05);
    QVERIFY(library->ring_target());
    if (query.size() >= 2)
      QCOMPARE(library->ring_target(), library->result_tiles().first());
    else
      QCOMPARE(library->ring_target()->objectName(), QString("chapitre_ch1"));
    QTest::keyClick(user_target(), Qt::Key_Return);
    QCOMPARE(h.app->current_name(), QString("fiche"));
    QCOMPARE(h.app->current()->args(), opened);
  }

  void typing_away_from_the_field_goes_back_to_it() {
    LibraryScreen* library = open();
    // Part of a word is enough for hits, so Down has a tile to move to.
    QTest::keyClicks(user_target(), "jeto");
    QTest::keyClick(user_target(), Qt::Key_Down);
    AppHarness::frames(0.05);
    QVERIFY(library->ring_target());
    // The target is worked out once for both letters. The "n" brings the focus back to the field,
    // and the "s", still sent to the former target, must end up there too.
    QTest::keyClicks(user_target(), "ns");
    QCOMPARE(library->field()->text(), QString("jetons"));
    QCOMPARE(h.app->focusWidget(), library->field());
    QTest::keyClick(user_target(), Qt::Key_Backspace);
    QCOMPARE(library->field()->text(), QString("jeton"));
  }

  // A quick Enter after more typing opens a hit of the new query, never one
  // of the results still on screen from the previous search.
  void enter_never_opens_a_hit_of_the_previous_query() {
    LibraryScreen* library = open();
    QTest::keyClicks(user_target(), "jetons");
    // Long enough for the six tiles of "jetons" to be on screen before more is typed.
    AppHarness::frames(0.3);
    QCOMPARE(library->result_tiles().size(), 6);
    QTest::keyClicks(user_target(), " rouges");
    QTest::keyClick(user_target(), Qt::Key_Return);
    QCOMPARE(h.app->current_name(), QString("fiche"));
    QCOMPARE(h.app->current()->args(), (QVariantMap{{"id", "ch1"}, {"section", 0}}));
    h.app->back();
    auto* again = qobject_cast<LibraryScreen*>(h.app->current());
    // Section 0 is the first hit of both queries, so the opened section can't tell them apart. The
    // count can: "jetons rouges" gives 1 tile, "jetons" gives 6.
    QCOMPARE(again->result_tiles().size(), 1);
  }

  void the_clear_button_brings_the_chapters_back_and_the_field_its_focus() {
    LibraryScreen* library = open();
    QTest::keyClicks(user_target(), "jetons");
    // Takes the focus out of the field first, so that finding it there after the click is the work
    // of the button.
    QTest::keyClick(user_target(), Qt::Key_Tab);
    auto* clear = library->findChild<QAbstractButton*>("EffacerRecherche");
    QVERIFY(clear->height() >= 44 && clear->width() >= 44);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(library->field()->text().isEmpty());
    QCOMPARE(h.app->focusWidget(), library->field());
    QVERIFY(library->result_tiles().isEmpty());
    QVERIFY(library->findChild<QWidget*>("Chapitres")->isVisible());
  }

  void back_from_a_result_brings_the_query_and_its_results_back() {
    LibraryScreen* library = open();
    QTest::keyClicks(library->field(), "jetons");
    AppHarness::key(library->field(), Qt::Key_Return);
    h.app->back();
    auto* again = qobject_cast<LibraryScreen*>(h.app->current());
    QVERIFY(again && again != library);
    QCOMPARE(again->field()->text(), QString("jetons"));
    QCOMPARE(again->result_tiles().size(), 6);
  }

  void many_hits_show_the_first_forty() {
    // Doesn't use open(), which would install the default counts: 45 sections, 20 questions and
    // the card make the 66 hits.
    install(*h.env, 45, 20);
    h.start(R"({"version": 1, "reglages": {"vu_aide": true}})");
    h.app->go("library");
    auto* library = qobject_cast<LibraryScreen*>(h.app->current());
    library->field()->setText("jetons");
    library->run_search();
    QCOMPARE(count_text(library), QString("66 résultats pour « jetons »"));
    // The whole page at once, in the frame of the search.
    QCOMPARE(library->result_tiles().size(), 40);
    QVERIFY(library->findChild<QWidget*>("Resultats")->isVisible());
    QCOMPARE(library->findChild<QLabel*>("Premiers")->text(),
             QString("40 premiers affichés : précise ta recherche pour voir le reste."));
  }

  // Back from the last of forty tiles, the list is still at the offset the
  // student left it at.
  void back_from_a_late_tile_brings_the_list_back_where_it_was() {
    install(*h.env, 45, 20);
    h.start(R"({"version": 1, "reglages": {"vu_aide": true}})");
    h.app->go("library");
    auto* library = qobject_cast<LibraryScreen*>(h.app->current());
    QTest::keyClicks(user_target(), "jetons");
    AppHarness::frames(0.5);
    // Delivers the layout requests still queued, so that the bar's maximum covers the forty tiles
    // before it is read.
    QCoreApplication::sendPostedEvents();
    QScrollBar* bar = library->main_scroll_area()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Kept as a number because the bar belongs to a screen that is left behind; the comparison
    // below is with the bar of another one.
    const int offset = bar->value();
    // Makes sure the list is long enough for the test to mean something: near the top, a list that
    // lost its place could pass.
    QVERIFY(offset > 2000);
    QTest::mouseClick(library->result_tiles().last(), Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("fiche"));
    h.app->back();
    auto* again = qobject_cast<LibraryScreen*>(h.app->current());
    AppHarness::frames(0.2);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(again->result_tiles().size(), 40);
    QCOMPARE(again->main_scroll_area()->verticalScrollBar()->value(), offset);
  }

  void fits_every_width_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("800x1280") << QSize(800, 1280);
    QTest::newRow("480x800") << QSize(480, 800);
  }
  void fits_every_width() {
    QFETCH(QSize, size);
    LibraryScreen* library =
        open(R"({"version": 1, "marques": ["ch1|Section 1"], "reglages": {"vu_aide": true}})", size);
    // Applies the pending layout now, so that the minimum width below takes the content into
    // account. The bookmark in the save makes that section part of it.
    library->layout()->activate();
    QVERIFY(library->minimumSizeHint().width() <= size.width());
    AppHarness::shot(library, QString("library_%1x%2").arg(size.width()).arg(size.height()));
    library->field()->setText("jetons");
    library->run_search();
    AppHarness::shot(library, QString("library_search_%1x%2").arg(size.width()).arg(size.height()));
  }
};

// Supplies main(). The .moc include after it is needed because a class with Q_OBJECT is declared
// in a source file, not in a header.
QTEST_MAIN(TestLibrary)
#include "test_library.moc"
