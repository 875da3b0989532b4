#include <QtTest>

#include "core/log.h"

#include "content/matching.h"
#include "kit/scheduler.h"
#include "progress/achievements.h"
#include "progress/daily.h"
#include "progress/srs.h"
#include "quiz/feedback.h"
#include "quiz/hud.h"
#include "quiz_harness.h"

using qz::Harness;

class TestQuiz : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qz::register_screens();
    qz::speech(false);
  }

  // Chapter quiz end to end: eight answers by keyboard, results, the star
  // and the XP on disk, "Continuer" back to the chapter, then home.
  void chapter_quiz_by_keyboard_reaches_results_and_returns() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "chap"}, {"id", "ch1"}, {"niveau", 1}});
    QVERIFY(quiz);
    QCOMPARE(quiz->questions().size(), 8);
    QCOMPARE(quiz->hud()->title_label()->text(), QString("Chapitre ch1 · niveau 1"));
    QCOMPARE(quiz->hud()->counter_label()->text(), QString("1 / 8"));
    QVERIFY(quiz->hud()->listen_button()->isHidden());  // no French voice
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(quiz->index(), i);
      h.answer(i >= 2);  // two wrong, then six right: 75 %
      QVERIFY(quiz->feedback()->shown());
      QCOMPARE(quiz->feedback()->next_button()->text(), QString(i == 7 ? "Voir le résultat" : "Continuer"));
      if (i == 0) QCOMPARE(quiz->feedback()->title_label()->text(), QString("Pas tout à fait…"));
      if (i == 3) QVERIFY(!quiz->feedback()->title_label()->text().contains("d'affilée"));  // combo 2
      if (i == 4) QVERIFY(quiz->feedback()->title_label()->text().endsWith("  3 d'affilée !"));
      h.key(Qt::Key_1);  // a digit does nothing while the panel shows
      QCOMPARE(quiz->index(), i);
      h.frames(3);
      h.key(i % 2 ? Qt::Key_Space : Qt::Key_Return);
      h.frames(1);
    }
    ResultsScreen* results = h.results();
    QVERIFY(results);
    QCOMPARE(h.app->current_name(), QString("results"));
    QCOMPARE(results->args().value("correct").toInt(), 6);
    QCOMPARE(results->args().value("total").toInt(), 8);
    QCOMPARE(results->args().value("best_combo").toInt(), 6);
    QCOMPARE(results->args().value("score").toInt(), 100 + 120 + 140 + 160 + 180 + 200);
    QVERIFY(results->star_won());
    QCOMPARE(results->findChild<QLabel*>("star_note")->text(), QString("Nouvelle étoile !"));
    const int run_xp = results->args().value("xp").toInt();
    QVERIFY(run_xp > 0);
    QCOMPARE(results->findChild<QLabel*>("value_XP_gagnée")->text(), QString("+%1").arg(run_xp + 50));

    const QJsonObject saved = h.saved();
    QCOMPARE(saved.value("chap").toObject().value("ch1").toObject().value("etoiles").toArray().at(0), QJsonValue(true));
    // The run's XP, the star bonus and 25 for each badge: "premier_pas" and "combo5".
    const QJsonArray badges = saved.value("badges").toArray();
    QVERIFY(badges.contains(QJsonValue("premier_pas")));
    QVERIFY(badges.contains(QJsonValue("combo5")));
    QCOMPARE(saved.value("xp").toInteger(), qint64(run_xp + 50 + 25 * badges.size()));

    QTest::mouseClick(results->findChild<QAbstractButton*>("continue"), Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("chapter"));
    QCOMPARE(h.app->current()->args().value("id").toString(), QString("ch1"));
    QTest::keyClick(h.app.get(), Qt::Key_Escape);
    QCOMPARE(h.app->current_name(), QString("home"));
  }

  // The marathon ends at the third lost life; a time-out costs one too, and
  // the question clock stands still while the feedback panel shows.
  void marathon_ends_after_three_lost_lives() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "marathon"}});
    QVERIFY(quiz->questions().size() > 20);
    QCOMPARE(quiz->hud()->hearts().size(), 3);
    QCOMPARE(quiz->hud()->counter_label()->text(), QString("Question 1"));
    h.answer(true);
    QCOMPARE(quiz->lives(), 3);
    h.key(Qt::Key_Return);
    h.answer(false);
    QCOMPARE(quiz->lives(), 2);
    const double spent = quiz->question_seconds();
    h.frames(40 * 10, 0.1);  // 40 s with the panel up: no time-out
    QCOMPARE(quiz->question_seconds(), spent);
    QCOMPARE(quiz->lives(), 2);
    h.key(Qt::Key_Space);
    // Left alone for 30 s: wrong, "Temps écoulé".
    h.frames(29 * 10, 0.1);
    QVERIFY(!quiz->feedback()->shown());
    QCOMPARE(quiz->hud()->clock_label()->text(), QString("1"));
    h.frames(12, 0.1);
    QVERIFY(quiz->feedback()->shown());
    QCOMPARE(quiz->lives(), 1);
    QCOMPARE(quiz->feedback()->title_label()->text(), QString("Temps écoulé !"));
    QCOMPARE(quiz->answers().last().toMap().value("given").toString(), QString("Temps écoulé"));
    h.key(Qt::Key_Return);
    h.answer(false);
    QCOMPARE(quiz->lives(), 0);
    QCOMPARE(quiz->feedback()->next_button()->text(), QString("Voir le résultat"));
    QPointer<QuizScreen> gone = quiz;
    h.key(Qt::Key_Return);
    QCOMPARE(h.app->current_name(), QString("results"));
    QVariantMap result = h.app->current()->args();
    QCOMPARE(result.value("total").toInt(), 4);  // answered, not 400
    QCOMPARE(result.value("correct").toInt(), 1);
    QCOMPARE(result.value("mode").toString(), QString("marathon"));
    QVERIFY(result.value("score").toInt() > 100);  // first right answer plus its speed points
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
  }

  // The mock exam: silent, steps of 0.35 s, and when the clock runs out the
  // questions left are added as missed; total stays 20.
  void exam_running_out_of_time_adds_the_rest_as_missed() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "examen"}});
    QCOMPARE(quiz->questions().size(), 20);
    QCOMPARE(quiz->hud()->clock_label()->text(), QString("15:00"));
    for (int i = 0; i < 3; ++i) {
      h.answer(i != 1);
      QVERIFY(!quiz->feedback()->shown());
      QVERIFY(quiz->step_waiting());
      h.key(Qt::Key_Return);  // nothing to continue: the step comes by itself
      QCOMPARE(quiz->index(), i);
      h.frames(25);  // 0.4 s
      QCOMPARE(quiz->index(), i + 1);
    }
    QCOMPARE(quiz->hud()->score_label()->text(), QString("0"));  // hidden during the exam
    QCOMPARE(quiz->hud()->combo_chip()->opacity(), 0.0);
    const QString missed_id = quiz->questions().at(3).value("id").toString();
    h.frames(1, quiz->exam_left() - 0.5);  // to half a second before the end
    QCOMPARE(h.app->current_name(), QString("quiz"));
    QCOMPARE(quiz->hud()->clock_label()->text(), QString("0:01"));
    QCOMPARE(quiz->hud()->clock_label()->color(), UI::BAD);
    h.frames(1, 0.6);
    QCOMPARE(h.app->current_name(), QString("results"));
    const QVariantMap r = h.app->current()->args();
    QCOMPARE(r.value("total").toInt(), 20);
    QCOMPARE(r.value("correct").toInt(), 2);
    const QVariantList answers = r.value("answers").toList();
    QCOMPARE(answers.size(), 20);
    QCOMPARE(answers.at(3).toMap().value("given").toString(), QString("Non traitée (temps écoulé)"));
    QVERIFY(answers.at(3).toMap().value("missed").toBool());
    QVERIFY(!answers.at(2).toMap().contains("missed"));
    QCOMPARE(r.value("exam_time").toDouble(), 900.0);
    QCOMPARE(Save::qstat(missed_id).value("b").toInt(), 0);
    QCOMPARE(qobject_cast<ResultsScreen*>(h.app->current())->note20(), 2);
  }

  void exam_time_out_right_after_the_last_answer_adds_nothing() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "examen"}});
    for (int i = 0; i < 19; ++i) {
      h.answer(true);
      h.frames(25);
    }
    QCOMPARE(quiz->index(), 19);
    h.frames(1, quiz->exam_left() - 1.0);
    h.answer(true);
    h.frames(1, 1.05);  // the clock runs out inside the 0.35 s step
    QCOMPARE(h.app->current_name(), QString("results"));
    const QVariantMap r = h.app->current()->args();
    QCOMPARE(r.value("answers").toList().size(), 20);
    QCOMPARE(r.value("correct").toInt(), 20);
  }

  // The quit dialog stops the clock; a step that came due meanwhile waits and
  // runs once the dialog closes; "Quitter" leaves with nothing handed over.
  void quit_dialog_pauses_the_clock_and_keeps_one_pending_step() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "examen"}});
    h.frames(10, 1.0);
    const double left = quiz->exam_left();
    QTest::keyClick(h.app.get(), Qt::Key_Escape);
    QVERIFY(quiz->modal_open());
    QVERIFY(quiz->paused());
    h.frames(100, 1.0);
    QCOMPARE(quiz->exam_left(), left);
    h.answer(true);  // no answer while the dialog is open
    QVERIFY(quiz->answers().isEmpty());
    QTest::keyClick(h.app.get(), Qt::Key_Escape);  // closes the dialog
    QVERIFY(!quiz->modal_open());
    QVERIFY(!quiz->paused());
    h.frames(1, 1.0);
    QCOMPARE(quiz->exam_left(), left - 1.0);

    h.answer(true);
    QTest::mouseClick(quiz->hud()->close_button(), Qt::LeftButton);
    QVERIFY(quiz->paused());
    h.frames(60);  // the 0.35 s step comes due: it waits
    QCOMPARE(quiz->index(), 0);
    QVERIFY(quiz->step_pending());
    QTest::mouseClick(quiz->modal()->findChild<QAbstractButton*>("dialog_no"), Qt::LeftButton);
    h.frames(1);
    QCOMPARE(quiz->index(), 1);
    QVERIFY(!quiz->step_waiting());

    const QString answered = quiz->answers().first().toMap().value("id").toString();
    h.answer(false);
    QTest::mouseClick(quiz->hud()->close_button(), Qt::LeftButton);
    QPointer<QuizScreen> gone = quiz;
    QTest::mouseClick(quiz->modal()->findChild<QAbstractButton*>("dialog_yes"), Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("chapter"));
    h.frames(60);  // the pending step never runs on the screen that was left
    QCOMPARE(h.app->current_name(), QString("chapter"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    QVERIFY(!Save::qstat(answered).isEmpty());  // answers given stay recorded
    QVERIFY(Save::chap("ch1").value("etoiles").toArray().at(0) == QJsonValue(false));
  }

  // An untimed question left alone needs no frames, yet counts its time,
  // except while the quit dialog is open; the answer stops it.
  void an_untimed_question_counts_its_time_without_frames() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "chap"}, {"id", "ch1"}, {"niveau", 1}});
    h.frames(60);                                                 // the card has appeared
    QVERIFY(FrameClock::instance().seconds_to_next_frame() > 0);  // at most the mascot's next blink
    const double start = quiz->question_seconds();
    h.frames(5, 1.0);
    QVERIFY(qAbs(quiz->question_seconds() - start - 5.0) < 1e-6);
    QTest::keyClick(h.app.get(), Qt::Key_Escape);
    QVERIFY(quiz->paused());
    h.frames(30, 1.0);
    QTest::keyClick(h.app.get(), Qt::Key_Escape);  // closes the dialog
    h.frames(2, 1.0);
    QVERIFY(qAbs(quiz->question_seconds() - start - 7.0) < 1e-6);
    h.answer(true);
    const double answered = quiz->question_seconds();
    h.frames(10, 1.0);
    QCOMPARE(quiz->question_seconds(), answered);
  }

  void age_drill_runs_on_its_clock_and_drops_the_question_on_screen() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "ages"}});
    QCOMPARE(quiz->questions().size(), 22);  // the three sets held here (11 items), twice, on this content
    QCOMPARE(quiz->hud()->counter_label()->text(), QString("0 juste"));
    h.answer(true);
    QCOMPARE(quiz->hud()->counter_label()->text(), QString("1 juste"));
    h.frames(30);  // 0.5 s
    QCOMPARE(quiz->index(), 1);
    h.answer(false);
    // The explanation shows while the answer is on screen...
    auto bubble_up = [quiz] { return quiz->mascot()->bubble() && quiz->mascot()->bubble()->isVisible(); };
    QVERIFY(bubble_up());
    h.frames(60);  // 1 s: still waiting (1.5 s after a wrong answer)
    QCOMPARE(quiz->index(), 1);
    h.frames(40);
    QCOMPARE(quiz->index(), 2);
    // ...and never over the next question, whose answer it may hold.
    QVERIFY(!bubble_up());
    QVERIFY(quiz->ages_left() < 90 - 2.1);
    h.frames(100, 1.0);
    QCOMPARE(h.app->current_name(), QString("results"));
    const QVariantMap r = h.app->current()->args();
    QCOMPARE(r.value("total").toInt(), 2);
    QVERIFY(r.value("answers").toList().first().toMap().contains("q"));  // generated: the record travels along
  }

  void no_two_same_questions_in_a_row_and_daily_set_is_the_day_s() {
    Harness h;
    h.start();
    for (int run = 0; run < 20; ++run) {
      QuizScreen* quiz = h.open_quiz({{"mode", "ages"}});
      const auto& qs = quiz->questions();
      for (int i = 1; i < qs.size(); ++i) QVERIFY(qs[i].value("id") != qs[i - 1].value("id"));
    }
    QStringList first, second;
    for (const QJsonObject& q : h.open_quiz({{"mode", "defi"}})->questions()) first.append(q.value("id").toString());
    for (const QJsonObject& q : h.open_quiz({{"mode", "defi"}})->questions()) second.append(q.value("id").toString());
    QCOMPARE(first.size(), 10);
    QCOMPARE(first, second);
    QCOMPARE(h.quiz()->hud()->title_label()->text(), QString("Défi du jour"));
    QVERIFY(!h.quiz()->mascot()->bubble() || !h.quiz()->mascot()->bubble()->isVisible());
    // Once today's challenge is recorded, a new one warns that it is practice only.
    Save::record_daily(500);
    QuizScreen* again = h.open_quiz({{"mode", "defi"}});
    QVERIFY(again->mascot()->bubble());
    QVERIFY(again->mascot()->bubble()->text().startsWith("Tu as déjà fait le défi aujourd'hui"));
    QCOMPARE(again->result().value("day").toLongLong(), Save::today());
  }

  void empty_sets_show_the_empty_state() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "erreurs"}});
    QVERIFY(quiz->empty_state());
    QVERIFY(quiz->finished());
    QVERIFY(quiz->findChild<QLabel*>("empty_message")->text().startsWith("Aucune question à revoir"));
    Log::clear_recent();
    quiz = h.open_quiz({{"mode", "nimportequoi"}});
    QCOMPARE(quiz->findChild<QLabel*>("empty_message")->text(), QString("Aucune question disponible."));
    QVERIFY(Log::recent().join('\n').contains("Mode de quiz inconnu : « nimportequoi »"));
    quiz = h.open_quiz({{"mode", "chap"}, {"id", "absent"}});
    QVERIFY(quiz->empty_state());
    // The key ring reaches "Retour".
    QTest::keyClick(h.app.get(), Qt::Key_Tab);
    QTest::keyClick(h.app.get(), Qt::Key_Return);
    QCOMPARE(h.app->current_name(), QString("chapter"));
  }

  void ids_mode_skips_unknown_ids_and_levels_are_clamped() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "ids"}, {"ids", QStringList{"ch1_q0", "nope", "ch2_q3"}}});
    QCOMPARE(quiz->questions().size(), 2);
    QCOMPARE(quiz->hud()->title_label()->text(), QString("Révision ciblée"));
    quiz = h.open_quiz({{"mode", "chap"}, {"id", "ch1"}, {"niveau", -7}});
    QCOMPARE(quiz->result().value("niveau").toInt(), 1);
    quiz = h.open_quiz({{"mode", "chap"}, {"id", "ch1"}, {"niveau", 99}, {"titre", "Quiz sur mesure"}});
    QCOMPARE(quiz->result().value("niveau").toInt(), 3);
    QCOMPARE(quiz->hud()->title_label()->text(), QString("Quiz sur mesure"));
  }

  // Errors come back due: answered wrong, then offered in "Mes erreurs".
  void errors_mode_plays_due_questions() {
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "chap"}, {"id", "ch2"}, {"niveau", 1}});
    h.answer(false);
    const QString wrong = quiz->answers().first().toMap().value("id").toString();
    quiz = h.open_quiz({{"mode", "erreurs"}});
    QCOMPARE(quiz->questions().size(), 1);
    QCOMPARE(quiz->questions().first().value("id").toString(), wrong);
  }

  void read_aloud_with_a_french_voice() {
    QStringList said;
    qz::speech(true, &said);
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "chap"}, {"id", "ch1"}});
    QVERIFY(!quiz->hud()->listen_button()->isHidden());
    QTest::keyClick(h.app.get(), Qt::Key_L);
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().contains(" A : "));
    qz::speech(false);
  }

  // A quiz opened while the speech engine still looks for its voice gets its
  // listen button as soon as the voice is found.
  void listen_button_shows_when_the_voice_is_found() {
    if (!KVZ_SPEECH) QSKIP("synthèse vocale désactivée à la compilation");
    bool french = false;
    Tts::set_engine_factory([&french] {
      struct Late final : SpeechEngine {
        explicit Late(bool& f) : french(f) {}
        bool& french;
        bool usable() const override { return true; }
        bool choose_french_voice() override { return french; }
        void say(const QString&, double, double, double) override {}
        void stop() override {}
      };
      return std::make_unique<Late>(french);
    });
    Harness h;
    h.start();
    QuizScreen* quiz = h.open_quiz({{"mode", "chap"}, {"id", "ch1"}});
    QVERIFY(quiz->hud()->listen_button()->isHidden());
    french = true;
    Tts::engine_changed();
    QVERIFY(!quiz->hud()->listen_button()->isHidden());
    QVERIFY(quiz->hud()->listen_button()->isVisible());
    qz::speech(false);
  }

  // "Revoir dans la fiche" after a wrong answer opens the quick peek without
  // its link; while it shows, only Escape, Enter and Space (which close it) count.
  void peek_from_the_feedback_panel() {
    QStringList said;
    qz::speech(true, &said);
    QList<bool> with_open;
    ScreenBase::set_peek_opener([&with_open](ScreenBase* screen, const QVariantMap&, bool open) {
      with_open.append(open);
      auto* peek = new QWidget(screen);
      peek->setObjectName("peek_probe");
      peek->show();
      return peek;
    });
    Harness h;
    h.start(0);
    QStringList ids;
    for (const QJsonObject& q : Data::all_questions())
      if (q.value("t").toString() == "qcm" && Data::best_section(q) >= 0) ids.append(q.value("id").toString());
    QVERIFY(ids.size() >= 2);
    QuizScreen* quiz = h.open_quiz({{"mode", "ids"}, {"ids", QStringList(ids.mid(0, 2))}});
    h.answer(true);
    QVERIFY(!quiz->feedback()->peek_button());  // right: nothing to review
    h.key(Qt::Key_Return);
    h.answer(false);
    QVERIFY(quiz->feedback()->peek_button());
    QTest::mouseClick(quiz->feedback()->peek_button(), Qt::LeftButton);
    QVERIFY(quiz->peek());
    QCOMPARE(with_open, QList<bool>{false});
    QTest::keyClick(h.app.get(), Qt::Key_L);
    QVERIFY(said.isEmpty());
    QTest::keyClick(h.app.get(), Qt::Key_Space);
    QVERIFY(!quiz->peek());
    QCOMPARE(h.app->current_name(), QString("quiz"));  // the space closed the peek only
    QTest::keyClick(h.app.get(), Qt::Key_Space);
    QCOMPARE(h.app->current_name(), QString("results"));
    ScreenBase::set_peek_opener({});
    qz::speech(false);
  }

  // With motion on, the panel slides up and the card scrolls above it.
  void feedback_slides_up_with_motion() {
    Harness h;
    h.start(10, true);
    QuizScreen* quiz = h.open_quiz({{"mode", "chap"}, {"id", "ch1"}});
    h.answer(false);
    FeedbackPanel* panel = quiz->feedback();
    QVERIFY(panel->y() > quiz->height());
    h.frames(40);
    QCOMPARE(panel->y(), quiz->height() - panel->height() - FeedbackPanel::ABOVE_BOTTOM);
    QCOMPARE(panel->x(), FeedbackPanel::SIDE);
    QCOMPARE(panel->width(), quiz->width() - FeedbackPanel::LESS_WIDTH);
    QVERIFY(!panel->peek_button());  // no peek opener installed
    h.key(Qt::Key_Space);
    QVERIFY(!panel->isVisible());
  }
};

QTEST_MAIN(TestQuiz)
#include "test_quiz.moc"
