// Today's plan toward the exam: the rule over plain inputs (table cases),
// what it reads from a save document, and a month lived as a student would,
// day after day on a manual clock, with a save that grows.
#include <QtTest>

#include <set>

#include "../content/rules_fixture.h"
#include "core/rng.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/card_queue.h"
#include "progress/daily.h"
#include "progress/exam_date.h"
#include "progress/exam_plan.h"
#include "progress/readiness.h"
#include "progress/srs.h"

using Save::Plan;
using Save::PlanInput;
using Save::PlanItem;
using Save::PlanKind;

namespace {
constexpr qint64 TODAY = 20800;

PlanInput input(int days_left, int unseen, int reviews = 0) {
  PlanInput in;
  in.today = TODAY;
  in.exam_day = TODAY + days_left;
  in.cards_total = unseen + reviews;
  in.unseen = unseen;
  in.reviews_due = reviews;
  for (int i = 1; i <= 4; ++i) {
    Save::PlanChapter c;
    c.id = QString("ch%1").arg(i);
    c.titre = QString("Chapitre %1").arg(i);
    c.questions = 10;
    c.cards = 5;
    in.chapters << c;
  }
  return in;
}

const PlanItem* find(const Plan& plan, PlanKind kind) {
  for (const PlanItem& item : plan.items)
    if (item.kind == kind) return &item;
  return nullptr;
}
int count_of(const Plan& plan, PlanKind kind) {
  int n = 0;
  for (const PlanItem& item : plan.items) n += item.kind == kind;
  return n;
}
QStringList chapters_of(const Plan& plan) {
  QStringList ids;
  for (const PlanItem& item : plan.items)
    if (item.kind == PlanKind::Chapter) ids << item.chapter_id;
  return ids;
}
}  // namespace

class TestExamPlan : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;

  // Does what an item asks, through what its buttons open: reviews of the
  // due cards (the real deck) and, past the daily allowance of new cards,
  // the chapter's own deck; a chapter quiz; a mock exam; the mistakes.
  static void follow(const PlanItem& item, qint64 day, Rng& rng, int known_percent, std::set<QString>& seen) {
    Q_UNUSED(day);
    const auto done = [](PlanKind kind) {
      for (const PlanItem& now : Save::today_plan().items)
        if (now.kind == kind) return now.done;
      return true;
    };
    switch (item.kind) {
      case PlanKind::NewCards:
      case PlanKind::Cards:
        // Whole reviews as the screen deals them (a card missed today
        // comes back too), until the plan ticks the item.
        for (int session = 0; session < 12 && !done(item.kind); ++session) {
          const QList<QJsonObject> deck = item.chapter_id.isEmpty() || Save::fresh_cards_left_today() > 0
                                              ? Save::express_deck(&rng)
                                              : Save::due_cards(item.chapter_id);
          if (deck.isEmpty()) break;
          for (const QJsonObject& card : deck) {
            if (done(item.kind)) break;
            const QString id = card.value("id").toString();
            Save::record_card(id, rng.range(1, 100) <= known_percent);
            seen.insert(id);
          }
        }
        break;
      case PlanKind::Chapter:
        for (int i = 0; i < 8; ++i)
          Save::record_answer(QString("%1_q%2").arg(item.chapter_id).arg(i), rng.range(1, 100) <= 65, 1);
        break;
      case PlanKind::MockExam:
        Save::record_exam(int(rng.range(8, 18)));
        break;
      case PlanKind::Mistakes: {
        int n = 0;
        for (const QJsonObject& q : Save::due_questions())
          if (n++ < Save::MISTAKES_SESSION) Save::record_answer(q.value("id").toString(), true, 1);
        break;
      }
    }
  }

 private slots:
  // ---- The rule over plain inputs ----

  // days_left; unseen and due seen cards; what the day holds.
  void day_shape_data() {
    QTest::addColumn<int>("days_left");
    QTest::addColumn<int>("unseen");
    QTest::addColumn<int>("reviews");
    QTest::addColumn<int>("fresh");   // new cards to see, 0 for no such item
    QTest::addColumn<int>("review");  // cards to review, 0 for no such item
    QTest::addColumn<int>("chapters");
    QTest::addColumn<bool>("mock");
    QTest::addColumn<qint64>("planned");
    // 200 cards over 30 days: 28 days of new cards (no new card on the eve,
    // one day of margin) → 8 a day.
    QTest::newRow("J-30, 200 nouvelles") << 30 << 200 << 0 << 8 << 0 << 3 << false << qint64(30);
    QTest::newRow("J-30, 200 nouvelles, 40 à revoir") << 30 << 200 << 40 << 8 << 40 << 2 << false << qint64(30);
    // Far ahead: planned as for 60 days (58 days of new cards).
    QTest::newRow("dans 5 ans") << 5 * 365 << 200 << 0 << 4 << 0 << 3 << false << qint64(60);
    QTest::newRow("J-7: examen blanc") << 7 << 20 << 10 << 4 << 10 << 0 << true << qint64(7);
    QTest::newRow("J-3: tout le reste") << 3 << 12 << 0 << 12 << 0 << 3 << false << qint64(3);
    QTest::newRow("J-2: examen blanc, le reste") << 2 << 5 << 3 << 5 << 3 << 0 << true << qint64(2);
    QTest::newRow("J-1: rien de nouveau") << 1 << 5 << 3 << 0 << 3 << 0 << false << qint64(1);
    QTest::newRow("jour J: repos") << 0 << 5 << 3 << 0 << 0 << 0 << false << qint64(0);
    QTest::newRow("rien à réviser") << 20 << 0 << 0 << 0 << 0 << 3 << false << qint64(20);
  }
  void day_shape() {
    QFETCH(int, days_left);
    QFETCH(int, unseen);
    QFETCH(int, reviews);
    QFETCH(int, fresh);
    QFETCH(int, review);
    QFETCH(int, chapters);
    QFETCH(bool, mock);
    QFETCH(qint64, planned);
    const Plan plan = Save::make_plan(input(days_left, unseen, reviews));
    QVERIFY(plan.active);
    QCOMPARE(plan.days_left, qint64(days_left));
    QCOMPARE(plan.days_planned, planned);
    const PlanItem* n = find(plan, PlanKind::NewCards);
    const PlanItem* c = find(plan, PlanKind::Cards);
    QCOMPARE(n ? n->count : 0, fresh);
    QCOMPARE(c ? c->count : 0, review);
    QCOMPARE(count_of(plan, PlanKind::Chapter), chapters);
    QCOMPARE(find(plan, PlanKind::MockExam) != nullptr, mock);
    QVERIFY2(plan.secs <= Save::DAY_SECS, qPrintable(QString::number(plan.secs)));
    QCOMPARE(plan.rest(), plan.items.isEmpty());
  }

  void past_date_makes_no_plan() {
    const Plan plan = Save::make_plan(input(-1, 10));
    QVERIFY(!plan.active);
    QVERIFY(plan.items.isEmpty());
  }

  // Many cards due: the day stays within its half hour at the pace given,
  // new cards first so that they are all seen in time.
  void a_heavy_day_is_capped_data() {
    QTest::addColumn<double>("pace");
    QTest::addColumn<int>("cap");
    // 30 min less 2 chapters (12 min) = 18 min of cards.
    QTest::newRow("rythme par défaut, 20 s") << 20.0 << 54;
    QTest::newRow("rapide, 10 s") << 10.0 << 108;
    QTest::newRow("lent, 45 s") << 45.0 << 24;
    QTest::newRow("rythme absurde: par défaut") << -3.0 << 54;
    QTest::newRow("rythme infini: par défaut") << qInf() << 54;
  }
  void a_heavy_day_is_capped() {
    QFETCH(double, pace);
    QFETCH(int, cap);
    PlanInput in = input(30, 100, 500);
    in.pace_secs = pace;
    const Plan plan = Save::make_plan(in);
    QCOMPARE(find(plan, PlanKind::NewCards)->count, 4);  // 100 new over 28 days, first
    QCOMPARE(find(plan, PlanKind::Cards)->count, cap - 4);
    QVERIFY(plan.secs <= Save::DAY_SECS);
  }

  // Ticks: each item says when it is done today; the day's targets do not
  // shrink as the cards get reviewed, and reviews never stand in for the
  // new cards.
  void items_tick_when_done() {
    PlanInput in = input(30, 200, 10);
    Plan plan = Save::make_plan(in);
    QCOMPARE(find(plan, PlanKind::NewCards)->count, 8);
    QCOMPARE(find(plan, PlanKind::Cards)->count, 10);
    QVERIFY(!plan.rest());
    // 10 reviews and 5 new cards done.
    in.unseen = 195;
    in.first_seen_today = 5;
    in.reviews_due = 0;
    in.reviewed_today = 15;
    plan = Save::make_plan(in);
    QCOMPARE(find(plan, PlanKind::NewCards)->count, 8);
    QCOMPARE(find(plan, PlanKind::NewCards)->done_count, 5);
    QVERIFY(!find(plan, PlanKind::NewCards)->done);
    QCOMPARE(find(plan, PlanKind::Cards)->count, 10);
    QVERIFY(find(plan, PlanKind::Cards)->done);
    // More reviews (cards missed earlier today, seen again) tick nothing new.
    in.reviewed_today = 30;
    QVERIFY(!find(Save::make_plan(in), PlanKind::NewCards)->done);
    in.unseen = 192;
    in.first_seen_today = 8;
    in.reviewed_today = 18;
    plan = Save::make_plan(in);
    QVERIFY(find(plan, PlanKind::NewCards)->done);
    // The chapters tick from CHAPTER_DONE_ANSWERS questions answered today.
    QVERIFY(!plan.rest());
    for (Save::PlanChapter& c : in.chapters) c.answered_today = Save::CHAPTER_DONE_ANSWERS;
    plan = Save::make_plan(in);
    QVERIFY(plan.rest());
  }

  void mock_exam_ticks() {
    PlanInput in = input(7, 0, 0);
    QVERIFY(!Save::make_plan(in).rest());
    in.mock_exam_today = true;
    QVERIFY(Save::make_plan(in).rest());
  }

  void eve_reviews_the_mistakes() {
    PlanInput in = input(1, 0, 4);
    in.mistakes_due = 30;
    Plan plan = Save::make_plan(in);
    const PlanItem* m = find(plan, PlanKind::Mistakes);
    QVERIFY(m);
    QCOMPARE(m->count, Save::MISTAKES_SESSION);
    QCOMPARE(count_of(plan, PlanKind::Chapter), 0);
    in.mistakes_due = 18;
    in.mistakes_today = 15;
    QVERIFY(find(Save::make_plan(in), PlanKind::Mistakes)->done);
    in.mistakes_due = 0;
    in.mistakes_today = 0;
    QVERIFY(!find(Save::make_plan(in), PlanKind::Mistakes));
  }

  // The chapters of the day: by turns the least recently practised (never
  // first) and the one with the lowest success rate; a chapter worked
  // today stays on the plan.
  void chapter_choice_data() {
    QTest::addColumn<QList<qint64>>("last_days");  // −1: never
    QTest::addColumn<QList<int>>("rates");         // percent right; −1: nothing answered
    QTest::addColumn<QList<int>>("today");         // distinct questions answered today
    QTest::addColumn<QStringList>("picked");
    const qint64 t = TODAY;
    QTest::newRow("jamais travaillés d'abord") << QList<qint64>{t - 1, -1, t - 2, -1} << QList<int>{90, -1, 80, -1}
                                               << QList<int>{0, 0, 0, 0} << QStringList{"ch2", "ch3", "ch4"};
    QTest::newRow("le plus ancien, puis le moins réussi")
        << QList<qint64>{t - 1, t - 9, t - 2, t - 3} << QList<int>{20, 90, 80, 70} << QList<int>{0, 0, 0, 0}
        << QStringList{"ch2", "ch1", "ch4"};
    QTest::newRow("un chapitre fait aujourd'hui reste")
        << QList<qint64>{t - 1, t - 9, t - 2, t - 3} << QList<int>{20, 90, 80, 70} << QList<int>{0, 0, 6, 0}
        << QStringList{"ch3", "ch2", "ch1"};
    QTest::newRow("tout réussi: par ancienneté")
        << QList<qint64>{t - 1, t - 9, t - 2, t - 3} << QList<int>{100, 100, 100, 100} << QList<int>{0, 0, 0, 0}
        << QStringList{"ch2", "ch4", "ch3"};
  }
  void chapter_choice() {
    QFETCH(QList<qint64>, last_days);
    QFETCH(QList<int>, rates);
    QFETCH(QList<int>, today);
    QFETCH(QStringList, picked);
    PlanInput in = input(30, 10, 0);
    for (int i = 0; i < 4; ++i) {
      Save::PlanChapter& c = in.chapters[i];
      c.last_day = last_days[i];
      if (rates[i] >= 0) {
        c.answered = 10;
        c.right = rates[i];
        c.wrong = 100 - rates[i];
      }
      c.answered_today = today[i];
    }
    QCOMPARE(chapters_of(Save::make_plan(in)), picked);
  }

  void chapter_without_questions_is_left_out() {
    PlanInput in = input(30, 10, 0);
    for (int i = 0; i < 3; ++i) in.chapters[i].questions = 0;
    QCOMPARE(chapters_of(Save::make_plan(in)), QStringList{"ch4"});
  }

  // More new cards than the daily allowance: the cards item names the
  // chapter whose own deck brings them.
  void past_the_allowance_a_chapter_deck() {
    PlanInput in = input(10, 100, 0);
    in.fresh_allowed = 10;
    in.unseen_chapter = "ch3";
    const Plan plan = Save::make_plan(in);  // the item lives in it
    const PlanItem* cards = find(plan, PlanKind::NewCards);
    QVERIFY(cards);
    QCOMPARE(cards->count, 13);
    QCOMPARE(cards->chapter_id, QString("ch3"));
    in.fresh_allowed = 13;
    const Plan within = Save::make_plan(in);
    QVERIFY(find(within, PlanKind::NewCards));
    QVERIFY(find(within, PlanKind::NewCards)->chapter_id.isEmpty());
  }

  void pace_is_measured_data() {
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<double>("pace");
    QTest::newRow("aucun historique") << QList<double>{} << Save::DEFAULT_PACE_SECS;
    QTest::newRow("trop peu de cartes") << QList<double>(9, 40.0) << Save::DEFAULT_PACE_SECS;
    QTest::newRow("dix cartes à 30 s") << QList<double>(10, 30.0) << 30.0;
    // A pause counts as 90 s at most, a tap-through as 2 s at least.
    QTest::newRow("une pause") << (QList<double>(9, 10.0) << 3600.0) << 18.0;
    QTest::newRow("très rapide") << QList<double>(10, 0.1) << 2.0;
  }
  void pace_is_measured() {
    QFETCH(QList<double>, times);
    QFETCH(double, pace);
    RulesFixture::install(env, RulesFixture::uniform(2));
    clock.set_local_day(TODAY);
    RulesFixture::fresh_document();
    for (double t : times) Save::record_review_time(t);
    QCOMPARE(Save::measured_pace_secs(), pace);
    QCOMPARE(Save::plan_input(TODAY + 20).pace_secs, pace);
  }

  // ---- What it reads from the save ----

  void reads_the_save() {
    RulesFixture::install(env, {{"ch1", {1, 1, 1, 1, 1, 1}, 4}, {"vide", {}, 0}, {"ch3", {1, 2}, 3}});
    clock.set_local_day(TODAY);
    RulesFixture::fresh_document();
    QCOMPARE(Save::today(), TODAY);
    QVERIFY(!Save::today_plan().active);  // no date: no plan
    Save::set_exam_date(Save::date_of(TODAY + 10));

    PlanInput in = Save::plan_input(TODAY + 10);
    QCOMPARE(in.cards_total, 7);
    QCOMPARE(in.unseen, 7);
    QCOMPARE(in.reviewed_today, 0);
    QCOMPARE(in.chapters.size(), 2);  // the empty chapter is left out
    QCOMPARE(in.chapters[0].level, 1);

    Save::record_card("ch1_c0", true);                                       // new, known: box 1, due tomorrow
    Save::record_card("ch1_c1", false);                                      // new, not known: box 0, due today
    Save::set_entry("c", "ch3_c0", {{"b", 2}, {"d", TODAY - 1}, {"n", 3}});  // seen before, due
    Save::set_entry("c", "ch3_c1", {{"b", 1}, {"d", TODAY}, {"n", 1}});      // reviewed yesterday, due
    Save::record_answer("ch1_q0", false);
    Save::record_answer("ch1_q1", true);
    Save::set_entry("q", "ch3_q0", {{"ok", 2}, {"ko", 0}, {"b", 2}, {"d", TODAY + 1}, {"j", TODAY - 4}});
    Save::record_exam(12);

    in = Save::plan_input(TODAY + 10);
    QCOMPARE(in.unseen, 3);
    QCOMPARE(in.reviewed_today, 2);
    QCOMPARE(in.first_seen_today, 2);
    QCOMPARE(in.reviews_due, 2);  // ch3_c0 and ch3_c1; ch1_c1 is due but done today
    QCOMPARE(in.mistakes_due, 1);
    QCOMPARE(in.mistakes_today, 1);
    QVERIFY(in.mock_exam_today);
    QCOMPARE(in.chapters[0].answered, 2);
    QCOMPARE(in.chapters[0].answered_today, 2);
    QCOMPARE(in.chapters[0].last_day, qint64(-1));
    QCOMPARE(in.chapters[1].last_day, TODAY - 4);
    QCOMPARE(in.chapters[1].right, qint64(2));

    // A save with no timed review plans at the default pace.
    QCOMPARE(in.pace_secs, Save::DEFAULT_PACE_SECS);
    // The daily allowance of new cards (10 by default), two started today.
    QCOMPARE(in.fresh_allowed, 2 + 3);
    QCOMPARE(in.unseen_chapter, QString("ch1"));
  }

  // ---- Readiness ----

  void readiness_data() {
    QTest::addColumn<int>("card_box");  // every card's box
    QTest::addColumn<int>("stars");
    QTest::addColumn<int>("met");  // questions answered, each once, right
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("advice");
    QTest::newRow("rien") << 0 << 0 << 0 << 0 << "Révise ses cartes : 0 sur 4 bien ancrée.";
    QTest::newRow("cartes ancrées") << 3 << 0 << 0 << 40 << "Fais ses quiz : 4 questions encore jamais vues.";
    QTest::newRow("cartes et questions") << 5 << 0 << 4 << 70 << "Gagne l'étoile du niveau 1 à son quiz.";
    QTest::newRow("tout") << 5 << 3 << 4 << 100 << "Prêt : garde-le frais avec les cartes du jour.";
  }
  void readiness() {
    QFETCH(int, card_box);
    QFETCH(int, stars);
    QFETCH(int, met);
    QFETCH(int, percent);
    QFETCH(QString, advice);
    RulesFixture::install(env, {{"ch1", {1, 2, 3, 1}, 4}, {"vide", {}, 0}, {"cartes", {}, 2}});
    clock.set_local_day(TODAY);
    RulesFixture::fresh_document();
    for (int i = 0; i < 4; ++i)
      if (card_box > 0) Save::set_entry("c", QString("ch1_c%1").arg(i), {{"b", card_box}, {"d", TODAY + 5}, {"n", 4}});
    for (int i = 0; i < met; ++i)
      Save::set_entry("q", QString("ch1_q%1").arg(i), {{"ok", 1}, {"ko", 0}, {"b", 1}, {"d", TODAY + 1}, {"j", TODAY}});
    QJsonObject chap = Save::chap("ch1");
    chap.insert("etoiles", QJsonArray{stars >= 1, stars >= 2, stars >= 3});
    Save::set_entry("chap", "ch1", chap);
    const Save::Readiness r = Save::chapter_readiness("ch1");
    QCOMPARE(Save::readiness_percent(r), QString("%1 %").arg(percent));
    QCOMPARE(r.advice, advice);
    const QList<Save::Readiness> all = Save::readiness_all();
    QCOMPARE(all.size(), 2);  // the empty chapter is left out
    QCOMPARE(all[1].id, QString("cartes"));
    QCOMPARE(all[1].value, 0.0);
  }

  // ---- A month lived day by day ----

  // The student does what the plan says each day (skipping the days listed),
  // knowing a card with some chance; each day's plan fits in its half hour,
  // can be done, and every card has been seen before the exam.
  void a_month_of_revision_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<int>>("skipped");  // days before the exam without revision
    QTest::addColumn<int>("known_percent");
    QTest::newRow("30 jours, chaque jour") << 30 << QList<int>{} << 70;
    QTest::newRow("30 jours, un week-end sauté") << 30 << QList<int>{20, 19, 13} << 70;
    QTest::newRow("30 jours, cartes difficiles") << 30 << QList<int>{} << 40;
    // 204 cards in 10 days: more new cards a day than the allowance.
    QTest::newRow("10 jours") << 10 << QList<int>{5} << 60;
  }
  void a_month_of_revision() {
    QFETCH(int, days);
    QFETCH(QList<int>, skipped);
    QFETCH(int, known_percent);
    // The course's shape: 12 chapters of 17 cards and 8 questions.
    QList<RulesFixture::Chapter> chapters = RulesFixture::uniform(12, 8, 17, 0);
    RulesFixture::install(env, chapters);
    const qint64 first = TODAY;
    const qint64 exam = first + days;
    clock.set_local_day(first);
    RulesFixture::fresh_document();
    Save::set_exam_date(Save::date_of(exam));
    Rng rng(7);
    std::set<QString> seen;

    for (qint64 day = first; day < exam; ++day) {
      clock.set_local_day(day, 18 * 3600);
      const Plan plan = Save::today_plan();
      const QString when = QString("J-%1").arg(exam - day);
      QVERIFY2(plan.active, qPrintable(when));
      QVERIFY2(plan.secs <= Save::DAY_SECS, qPrintable(when + QString(": %1 s").arg(plan.secs)));
      if (skipped.contains(int(exam - day))) continue;
      // The student comes back to the plan after each item, as on screen.
      for (int round = 0; round < 6 && !Save::today_plan().rest(); ++round)
        for (const PlanItem& item : Save::today_plan().items)
          if (!item.done) follow(item, day, rng, known_percent, seen);
      QString left;
      for (const PlanItem& item : Save::today_plan().items)
        if (!item.done)
          left += QString(" « %1 » %2/%3 %4").arg(item.text).arg(item.done_count).arg(item.count).arg(item.chapter_id);
      QVERIFY2(left.isEmpty(), qPrintable(when + " : le plan du jour reste à faire après l'avoir suivi :" + left));
    }
    clock.set_local_day(exam, 8 * 3600);
    QCOMPARE(int(seen.size()), 12 * 17);
    const Plan last = Save::today_plan();
    QVERIFY(last.active);
    QVERIFY(last.rest());
  }
};

QTEST_GUILESS_MAIN(TestExamPlan)
#include "test_exam_plan.moc"
