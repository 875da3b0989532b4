/*
 * Checks what the results screen records and shows once a run is over: bonus XP, records, stars,
 * badges, the daily streak, the rank and the corrections. The runs are mostly not played: a helper
 * builds the argument map a finished quiz would hand over, and the screen is opened with it.
 * Opening the screen is what does the recording, so the tests then compare its labels with the
 * state held by Save. Each test that needs the app makes its own Harness and starts it before
 * touching Save, since exact XP and badge counts hold only from a fresh start.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/daily.h"
#include "progress/quiz_rewards.h"
#include "quiz_harness.h"

using qz::Harness;

namespace {
// Answer entries: `right` right ones then wrong ones, over chapter ch1
// unless other ids are given; the last `missed` are exam questions left unanswered.
QVariantList entries(int right, int total, int missed = 0, const QString& chap = "ch1") {
  QVariantList list;
  // Right answers come first, and the missed ones are counted from the end, inside the wrong ones.
  // With 13 right of 20 and 2 missed, q0 to q12 are ok, q13 to q19 are wrong with "b" given, and
  // q18 and q19 are also marked missed. Keep missed at or below total - right, or right answers
  // would be marked too.
  for (int i = 0; i < total; ++i) {
    QVariantMap e{{"id", QString("%1_q%2").arg(chap).arg(i)}, {"ok", i < right}};
    if (i >= right) e.insert("given", "b");
    if (i >= total - missed) e.insert("missed", true);
    list.append(e);
  }
  return list;
}

// Arguments for the results screen as one finished run. The xp value is what the run earned before
// the screen adds its bonus. Only a "chap" run names a chapter, and only an "examen" run has a
// time. The answers cover ch1 alone; a test that needs several chapters replaces that list.
QVariantMap result(const QString& mode, int right, int total, int xp = 0, int missed = 0) {
  return {{"mode", mode},
          {"id", mode == "chap" ? "ch1" : ""},
          {"niveau", 1},
          {"titre", ""},
          {"total", total},
          {"correct", right},
          {"score", right * 100},
          {"best_combo", right},
          {"xp", xp},
          {"answers", entries(right, total, missed)},
          {"exam_time", mode == "examen" ? 600 : 0},
          {"day", -1}};
}

QString text(QWidget* root, const char* name) {
  auto* l = root->findChild<QLabel*>(name);
  // A missing label gives a text no screen shows, so the comparison fails with a readable message
  // instead of crashing on a null pointer, and an absent label is not mistaken for an empty one.
  return l ? l->text() : QString("<absent>");
}
}  // namespace

class TestResults : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qz::register_screens();
    qz::speech(false);
  }

  void recording_by_mode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("missed");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<bool>("record");
    QTest::addColumn<QStringList>("badges");
    QTest::addColumn<QString>("figure");
    // The star's limit lies between these two rows: 6 of 8 is 75 % and brings 50 XP, 5 of 8 is
    // 62.5 % and brings nothing. The first-step badge comes either way.
    QTest::newRow("chapter star") << "chap" << 6 << 8 << 0 << 50 << false << QStringList{"premier_pas"} << "6 / 8";
    QTest::newRow("chapter, no star") << "chap" << 5 << 8 << 0 << 0 << false << QStringList{"premier_pas"} << "5 / 8";
    // The age drill pays 2 XP for each right answer, but only from 70 %. 17 of 25 is 68 %, so
    // neither bonus nor record; 18 of 25 is 72 %, so 18 × 2 = 36 and a record.
    QTest::newRow("ages 68 %") << "ages" << 17 << 25 << 0 << 0 << false << QStringList{"premier_pas"}
                               << "17 bonnes réponses";
    QTest::newRow("ages 72 %") << "ages" << 18 << 25 << 0 << 36 << true << QStringList{"premier_pas"}
                               << "18 bonnes réponses";
    QTest::newRow("ages 20") << "ages" << 20 << 25 << 0 << 40 << true << QStringList{"premier_pas", "ages20"}
                             << "20 bonnes réponses";
    // The exam pays 5 XP a point with no minimum: 13 × 5 = 65. A zero pays nothing and sets no
    // record.
    QTest::newRow("exam 13/20") << "examen" << 13 << 20 << 2 << 65 << true << QStringList{"premier_pas"} << "13 / 20";
    QTest::newRow("exam 0/20") << "examen" << 0 << 20 << 0 << 0 << false << QStringList{"premier_pas"} << "0 / 20";
    // All 20 questions are missed here, so even the first-step badge is withheld. The row above
    // has the same mark but wrong answers that were really given, and those are enough for the
    // badge.
    QTest::newRow("exam unanswered") << "examen" << 0 << 20 << 20 << 0 << false << QStringList{} << "0 / 20";
    QTest::newRow("exam 16/20") << "examen" << 16 << 20 << 0 << 80 << true << QStringList{"premier_pas", "examen16"}
                                << "16 / 20";
    // One right answer or none reads in the singular, as French has it.
    QTest::newRow("marathon 0") << "marathon" << 0 << 3 << 0 << 0 << false << QStringList{"premier_pas"}
                                << "0 bonne réponse";
    // The marathon pays 2 XP for each right answer from the very first, with no percentage to
    // reach, and a single one already beats an empty record.
    QTest::newRow("marathon 1") << "marathon" << 1 << 3 << 0 << 2 << true << QStringList{"premier_pas"}
                                << "1 bonne réponse";
    QTest::newRow("marathon 15") << "marathon" << 15 << 18 << 0 << 30 << true
                                 << QStringList{"premier_pas", "marathon15"} << "15 bonnes réponses";
    QTest::newRow("ids") << "ids" << 3 << 4 << 0 << 0 << false << QStringList{"premier_pas"} << "3 / 4";
    // The edges of each reward: exactly the threshold, the top mark, the long run.
    QTest::newRow("ages exactly 70 % (14/20)")
        << "ages" << 14 << 20 << 0 << 28 << true << QStringList{"premier_pas"} << "14 bonnes réponses";
    QTest::newRow("exam 20/20") << "examen" << 20 << 20 << 0 << 100 << true
                                << QStringList{"premier_pas", "examen16", "examen20"} << "20 / 20";
    QTest::newRow("marathon 30") << "marathon" << 30 << 33 << 0 << 60 << true
                                 << QStringList{"premier_pas", "marathon15", "marathon30"} << "30 bonnes réponses";
  }
  void recording_by_mode() {
    QFETCH(QString, mode);
    QFETCH(int, right);
    QFETCH(int, total);
    QFETCH(int, missed);
    QFETCH(int, bonus);
    QFETCH(bool, record);
    QFETCH(QStringList, badges);
    QFETCH(QString, figure);
    Harness h;
    h.start(30);
    h.app->go("results", result(mode, right, total, 0, missed));
    ResultsScreen* r = h.results();
    QVERIFY(r);
    QCOMPARE(r->bonus(), bonus);
    QCOMPARE(r->new_record(), record);
    // The record widget exists only when there is a record, so its mere presence is compared with
    // the flag.
    QCOMPARE(bool(r->findChild<QWidget*>("record")), record);
    QCOMPARE(text(r, "main_figure"), figure);
    for (const QString& b : badges) QVERIFY2(Save::has_badge(b), qPrintable(b));
    // The loop above finds the expected badges; the count makes sure that no other one was given.
    QCOMPARE(Save::badge_count(), badges.size());
    // The run itself brought 0 XP here, so the total is the bonus plus the badges' own XP. For
    // "ages 20" that is 40 plus twice BADGE_XP, while the line on screen shows only +40: badge XP
    // is not part of the figure the student reads.
    QCOMPARE(Save::xp(), qint64(bonus + Save::BADGE_XP * badges.size()));
    QCOMPARE(text(r, "value_XP_gagnée"), QString("+%1").arg(bonus));
    if (mode == "examen") QCOMPARE(Save::exam_notes().last(), r->note20());
    QVERIFY(!h.saved().isEmpty());  // saved at once
  }

  void replaying_a_won_star_and_a_perfect_run() {
    Harness h;
    h.start();
    h.app->go("results", result("chap", 6, 8));
    QVERIFY(h.results()->star_won());
    QCOMPARE(text(h.results(), "star_note"), QString("Nouvelle étoile !"));
    QCOMPARE(text(h.results(), "verdict"), QString("Très bien !"));
    // The second run is better than the first, yet the star for this level is already won, so it
    // pays no bonus. The perfect-run badge does not depend on the star and still comes.
    h.app->replace("results", result("chap", 8, 8));
    QVERIFY(!h.results()->star_won());
    QCOMPARE(h.results()->bonus(), 0);
    QCOMPARE(text(h.results(), "star_note"), QString("Étoile déjà gagnée."));
    QCOMPARE(text(h.results(), "verdict"), QString("Sans faute, bravo !"));
    QVERIFY(Save::has_badge("sans_faute"));
    h.app->replace("results", result("chap", 2, 8));
    QCOMPARE(text(h.results(), "verdict"), QString("Relis la fiche, puis réessaie !"));
  }

  void an_empty_chapter_run_is_not_perfect() {
    Harness h;
    h.start();
    // With 0 right of 0, correct equals total, so a bare equality test would hand out the
    // perfect-run badge.
    h.app->go("results", result("chap", 0, 0));
    QVERIFY(!Save::has_badge("sans_faute"));
  }

  void the_daily_bonus_comes_once_a_day() {
    Harness h;
    h.start();
    h.app->go("results", result("defi", 7, 10));
    QCOMPARE(h.results()->bonus(), 50);
    QCOMPARE(Save::daily_streak(), qint64(1));
    QCOMPARE(h.results()->findChild<QLabel*>("subtitle")->text(), QString("Série : 1 jour"));
    // A better score on the same day changes nothing: no second bonus, and the streak stays at 1
    // instead of counting runs.
    h.app->replace("results", result("defi", 9, 10));
    QCOMPARE(h.results()->bonus(), 0);
    QCOMPARE(Save::daily_streak(), qint64(1));
  }

  // Coming back from a screen opened over the results shows the same figures
  // without recording again.
  // Each day has its own challenge: the same ten questions all day, others the next.
  void the_daily_set_changes_from_one_day_to_the_next() {
    Harness h;
    h.start(30);
    // Opens a new quiz on each call, so equal lists mean the draw depends on the day and not on a
    // quiz kept from before.
    const auto daily_set = [&h] {
      QStringList ids;
      for (const QJsonObject& q : h.open_quiz({{"mode", "defi"}})->questions()) ids << q.value("id").toString();
      return ids;
    };
    const QStringList today = daily_set();
    QCOMPARE(today.size(), 10);
    h.clock->advance_secs(3600);
    QCOMPARE(daily_set(), today);
    // Set from the current day, so each such call moves exactly one day on, whatever day the
    // harness clock began with.
    h.clock->set_local_day(Save::today() + 1);
    const QStringList tomorrow = daily_set();
    QCOMPARE(tomorrow.size(), 10);
    QVERIFY(tomorrow != today);
    h.clock->set_local_day(Save::today() + 1);
    QVERIFY(daily_set() != tomorrow);
  }

  void a_rebuild_records_nothing_again() {
    Harness h;
    h.start();
    h.app->go("results", result("chap", 6, 8, 40));
    // Read after the first recording, so star bonus and badge XP are already in it. Any change
    // after coming back would mean the run was counted twice.
    const qint64 xp = Save::xp();
    QVERIFY(!h.results()->rebuilt());
    h.app->go("chapter");
    h.app->back();
    ResultsScreen* again = h.results();
    QVERIFY(again->rebuilt());
    QVERIFY(again->star_won());
    QCOMPARE(Save::xp(), xp);
    QCOMPARE(text(again, "star_note"), QString("Nouvelle étoile !"));
    // The 40 XP of the run plus the 50 of the star. The rebuilt screen must show the bonus of the
    // first visit, though it grants none itself.
    QCOMPARE(text(again, "value_XP_gagnée"), QString("+90"));
    QVERIFY(!again->played_star());  // no star animation
  }

  void a_new_rank_is_announced_after_the_bar_fills() {
    Harness h;
    h.start();
    Save::add_xp(100);
    Save::add_xp(30);  // 130 XP now, 30 of them from the run: from "Jeton" to "Carte"
    // The total is already past the rank's limit when the screen opens, but the label must keep
    // the old rank until the bar has filled: still "Jeton" after 30 frames, bar full after 60, new
    // rank named within 40 more.
    h.app->go("results", result("ids", 1, 2, 30));
    ResultsScreen* r = h.results();
    QCOMPARE(r->rank_label()->text(), QString("Rang : Jeton"));
    h.frames(30);
    QCOMPARE(r->rank_label()->text(), QString("Rang : Jeton"));
    h.frames(30);  // 1 s
    QCOMPARE(r->rank_bar()->ratio(), 1.0);
    h.frames(40);
    QCOMPARE(r->rank_label()->text(), QString("Nouveau rang : Carte !"));
    // Another toast may be on screen first, so one still waiting in the queue counts as well.
    QVERIFY(h.app->toast_shown() || h.app->toasts_waiting() > 0);
  }

  void corrections_per_chapter_and_replays() {
    Harness h;
    h.start();
    // Nine entries: ch1 has q0 to q2 right and q3 wrong, ch3 has q0 to q2 wrong, then ch3_q0 comes
    // back wrong, and "gone" matches no question in the content.
    QVariantList answers = entries(3, 4, 0, "ch1") + entries(0, 3, 0, "ch3");
    answers.append(QVariantMap{{"id", "ch3_q0"}, {"ok", false}, {"given", "b"}});  // the same question again
    answers.append(QVariantMap{{"id", "gone"}, {"ok", false}});                    // content changed
    QVariantMap r = result("erreurs", 3, 9);
    r.insert("answers", answers);
    h.app->go("results", r);
    ResultsScreen* s = h.results();
    // Corrections list each wrong question once: ch1_q3 and the three of ch3. The repeat adds no
    // line and the unknown id is dropped.
    QCOMPARE(s->findChildren<QWidget*>("correction").size(), 1 + 3);
    QCOMPARE(text(s, "corrections_title"), QString("À retenir"));
    auto* chips = s->findChild<QWidget*>("ParEtape");
    QVERIFY(chips);
    QStringList chip_texts;
    for (QLabel* l : chips->findChildren<QLabel*>()) chip_texts.append(l->text());
    // The breakdown counts answers, not questions, so the repeat makes ch3 0/4 while "gone" counts
    // nowhere. The chapter to rework is the one with the lowest share, ch3.
    QCOMPARE(chip_texts, QStringList({"1. Chapitre ch1 · 3/4", "3. Chapitre ch3 · 0/4"}));
    auto* rework = s->findChild<QAbstractButton*>("Retravailler");
    QVERIFY(rework);
    QCOMPARE(rework->text(), QString("Retravailler : Chapitre ch3"));

    QTest::mouseClick(s->findChild<QAbstractButton*>("replay"), Qt::LeftButton);
    QuizScreen* quiz = h.quiz();
    QVERIFY(quiz);
    QCOMPARE(quiz->mode(), QString("ids"));
    QCOMPARE(quiz->questions().size(), 7 + 1);  // every entry found, repeats included
    h.app->replace("results", r);
    QTest::mouseClick(h.results()->findChild<QAbstractButton*>("redo_errors"), Qt::LeftButton);
    // Redoing errors takes each wrong question once, so 4, where the full replay above kept the
    // repeat and had 8. The results are put back before each click because the button replaces
    // them with a quiz.
    QCOMPARE(h.quiz()->questions().size(), 4);
    h.app->replace("results", r);
    QTest::mouseClick(h.results()->findChild<QAbstractButton*>("Retravailler"), Qt::LeftButton);
    QCOMPARE(h.quiz()->mode(), QString("chap"));
    QCOMPARE(h.quiz()->result().value("id").toString(), QString("ch3"));
    QCOMPARE(h.app->stack_depth(), 1);  // replaced, never stacked: home alone below
  }

  // On a phone the results are longer than the window: PageDown, End, Home
  // and PageUp read them by pages, the arrows staying the ring's.
  void page_keys_scroll_the_results_on_a_phone() {
    Harness h;
    h.start(10, false, {480, 800});
    QVariantMap r = result("erreurs", 3, 9);
    r.insert("answers", entries(3, 4, 0, "ch1") + entries(0, 3, 0, "ch3"));
    h.app->go("results", r);
    h.frames(4);
    // The scroll range is known only once the layout has run. Without these frames and events the
    // maximum could still be 0 and the key checks would prove nothing.
    QCoreApplication::processEvents();
    auto* area = h.results()->findChild<QScrollArea*>("results_scroll");
    QVERIFY(area);
    QScrollBar* bar = area->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    // The keys go to the app window and not to the scroll area, so this also checks that the
    // screen passes them on.
    QTest::keyClick(h.app.get(), Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    QTest::keyClick(h.app.get(), Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(h.app.get(), Qt::Key_PageUp);
    QVERIFY(bar->value() < bar->maximum());
    QTest::keyClick(h.app.get(), Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
  }

  void one_chapter_shows_no_breakdown_and_a_clean_run_says_so() {
    Harness h;
    h.start();
    h.app->go("results", result("chap", 8, 8));
    // A breakdown by chapter, and a chapter to rework, need more than this single clean chapter;
    // with no error there is nothing to redo either, so these widgets are not built at all.
    QVERIFY(!h.results()->findChild<QWidget*>("ParEtape"));
    QVERIFY(!h.results()->findChild<QWidget*>("Retravailler"));
    QCOMPARE(text(h.results(), "corrections_title"), QString("Aucune erreur !"));
    QVERIFY(!h.results()->findChild<QWidget*>("redo_errors"));
  }

  void answer_text_by_type_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");
    // A question without a type is read as a qcm, and its right answer is the first choice in the
    // content.
    QTest::newRow("qcm") << R"({"c": ["Oui", "Non"]})"
                         << "Oui";
    // A true-or-false question without "r" counts as true; only an explicit false gives "Faux".
    QTest::newRow("vf absent") << R"({"t": "vf"})"
                               << "Vrai";
    QTest::newRow("vf false") << R"({"t": "vf", "r": false})"
                              << "Faux";
    // JSON numbers are doubles, so 24.0 must be written without decimals. A missing value reads as
    // 0.
    QTest::newRow("nombre") << R"({"t": "nombre", "r": 24.0})"
                            << "24";
    QTest::newRow("nombre absent") << R"({"t": "nombre"})"
                                   << "0";
    QTest::newRow("multi") << R"({"t": "multi", "ok": ["a", "b"], "ko": ["c"]})"
                           << "a, b";
    QTest::newRow("ordre") << R"({"t": "ordre", "items": ["1", "2", "3"]})"
                           << "1 → 2 → 3";
    QTest::newRow("assoc") << R"({"t": "assoc", "paires": [["a", "1"], ["b", "2"]]})"
                           << "a : 1 · b : 2";
    // The number beside each item is an index into "cats": p and r have 0 and go under X, q has 1
    // and goes under Y, one line for each box.
    QTest::newRow("tri") << R"({"t": "tri", "cats": ["X", "Y"], "items": [["p", 0], ["q", 1], ["r", 0]]})"
                         << "X : p, r\nY : q";
    // A type the screen does not know gives an empty text, not an error.
    QTest::newRow("unknown") << R"({"t": "dessin"})"
                             << "";
  }
  void answer_text_by_type() {
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QCOMPARE(ResultsScreen::answer_text(QJsonDocument::fromJson(json.toUtf8()).object()), expected);
  }

  void marks_and_levels() {
    // The mark is the score brought to 20: 1 of 8 gives 2.5, hence 3. A total of 0 gives 0 instead
    // of dividing by it.
    QCOMPARE(Save::exam_mark(13, 20), 13);
    QCOMPARE(Save::exam_mark(1, 8), 3);  // 2.5 rounds up
    QCOMPARE(Save::exam_mark(0, 0), 0);
    Harness h;
    h.start();
    // The level proposed is the first one not yet won: 1 at the start, 2 once level 1 is perfect.
    // With all three won it stays at 3, as there is no level 4.
    QCOMPARE(ResultsScreen::next_level("ch1"), 1);
    Save::record_quiz("ch1", 1, 8, 8);
    QCOMPARE(ResultsScreen::next_level("ch1"), 2);
    Save::record_quiz("ch1", 2, 8, 8);
    Save::record_quiz("ch1", 3, 8, 8);
    QCOMPARE(ResultsScreen::next_level("ch1"), 3);
  }

  // Results of a run reached through the real quiz: "Accueil" clears the stack.
  void home_clears_the_stack() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "ids"}, {"ids", QStringList{"ch1_q0"}}});
    h.answer(true);
    QTest::keyClick(h.app.get(), Qt::Key_Return);
    QCOMPARE(h.app->current_name(), QString("results"));
    Q_UNUSED(quiz);
    QTest::mouseClick(h.results()->findChild<QAbstractButton*>("home"), Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("home"));
    // Depth 0 means that nothing is left under home, so going back cannot return to the finished
    // quiz or its results.
    QCOMPARE(h.app->stack_depth(), 0);
  }
};

QTEST_MAIN(TestResults)
#include "test_results.moc"
