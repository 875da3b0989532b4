#include <QtTest>

#include "../content/rules_fixture.h"
#include "core/rng.h"
#include "manual_clock.h"
#include "progress/card_queue.h"
#include "progress/settings.h"
#include "progress/srs.h"

namespace {

QStringList ids(const QList<QJsonObject>& cards) {
  QStringList out;
  for (const QJsonObject& c : cards) out << c.value("id").toString();
  return out;
}

QString card(int chapter, int i) { return QString("ch%1_c%2").arg(chapter).arg(i); }

QStringList chapter_cards(int chapter, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << card(chapter, i);
  return out;
}

}  // namespace

// The cards a review across the course brings today and their order: what
// was missed comes back first, then what is due, then a few new cards.
class TestCardQueue : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;
  qint64 day = 0;

  // A stored card record: box, due day relative to today.
  void put(const QString& id, int box, int due_in) {
    Save::set_entry("c", id, QJsonObject{{"b", box}, {"d", day + due_in}, {"n", 1}});
  }

 private slots:
  // Five chapters of 17 cards: enough new cards to drown a review.
  void initTestCase() {
    QList<RulesFixture::Chapter> chapters;
    for (int i = 1; i <= 5; ++i) chapters.append({QString("ch%1").arg(i), {1}, 17, 0, {"A"}});
    RulesFixture::install(env, chapters);
  }
  void init() {
    clock.set_local_day(20500);
    day = Save::today();
    RulesFixture::fresh_document();
  }

  // Each row stores records "id:box:due_in" and names the three groups.
  void groups_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<int>("allowance");
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<QStringList>("review");
    QTest::addColumn<int>("fresh");
    QTest::addColumn<qint64>("failed_ago");  // -1: none, or missed on different days
    QTest::newRow("rien de vu: 10 nouvelles") << QStringList() << 10 << QStringList() << QStringList() << 10 << -1ll;
    QTest::newRow("ratée hier d'abord, puis due") << QStringList{"ch1_c0:1:0", "ch1_c1:0:-1", "ch1_c2:3:4"} << 10
                                                  << QStringList{"ch1_c1"} << QStringList{"ch1_c0"} << 10 << 1ll;
    QTest::newRow("la plus en retard d'abord")
        << QStringList{"ch1_c0:1:0", "ch1_c1:2:-3", "ch1_c2:1:-1", "ch1_c3:0:-1", "ch1_c4:0:-4"} << 10
        << QStringList{"ch1_c4", "ch1_c3"} << QStringList{"ch1_c1", "ch1_c2", "ch1_c0"} << 10 << -1ll;
    QTest::newRow("pas encore due: absente")
        << QStringList{"ch1_c0:2:1"} << 10 << QStringList() << QStringList() << 10 << -1ll;
    QTest::newRow("réglage: 3 nouvelles") << QStringList() << 3 << QStringList() << QStringList() << 3 << -1ll;
    QTest::newRow("réglage: aucune nouvelle")
        << QStringList{"ch1_c0:0:0"} << 0 << QStringList{"ch1_c0"} << QStringList() << 0 << 0ll;
  }
  void groups() {
    QFETCH(QStringList, records);
    QFETCH(int, allowance);
    QFETCH(QStringList, failed);
    QFETCH(QStringList, review);
    QFETCH(int, fresh);
    QFETCH(qint64, failed_ago);
    for (const QString& r : records) {
      const QStringList f = r.split(':');
      put(f[0], f[1].toInt(), f[2].toInt());
    }
    Save::set_setting(Save::Setting::NewCards, allowance);
    const Save::CardQueue q = Save::card_queue();
    QCOMPARE(ids(q.failed), failed);
    QCOMPARE(ids(q.review), review);
    QCOMPARE(q.fresh.size(), fresh);
    QCOMPARE(q.failed_day < 0 ? -1 : day - q.failed_day, failed_ago);
    for (const QJsonObject& c : q.fresh) QVERIFY(!Save::card_seen(c.value("id").toString()));
  }

  void new_cards_started_today_count_against_the_allowance() {
    QCOMPARE(Save::fresh_cards_left_today(), 10);
    for (int i = 0; i < 4; ++i) Save::record_card(card(2, i), i % 2 == 0);
    QCOMPARE(Save::fresh_cards_left_today(), 6);
    QCOMPARE(Save::card_queue().fresh.size(), 6);
    // Answering a card already started does not use the allowance again.
    Save::record_card(card(2, 0), true);
    QCOMPARE(Save::fresh_cards_left_today(), 6);
    for (int i = 4; i < 17; ++i) Save::record_card(card(2, i), true);
    QCOMPARE(Save::fresh_cards_left_today(), 0);
    QVERIFY(Save::card_queue().fresh.isEmpty());
    clock.set_local_day(day + 1);
    QCOMPARE(Save::fresh_cards_left_today(), 10);
  }

  void new_cards_come_from_begun_chapters_first() {
    Save::record_card(card(3, 0), true);  // chapter 3 begun
    clock.set_local_day(day + 1);
    const QStringList fresh = ids(Save::card_queue().fresh);
    QCOMPARE(fresh, chapter_cards(3, 11).mid(1));
    // With chapter 3's new cards used up, the course order takes over.
    Save::set_setting(Save::Setting::NewCards, 20);
    QCOMPARE(ids(Save::card_queue().fresh), chapter_cards(3, 17).mid(1) + chapter_cards(1, 4));
  }

  void the_deck_keeps_the_groups_shuffled_inside_and_cut_at_twenty() {
    // 5 missed yesterday, 12 due, and new cards: 5 + 12 + 3.
    for (int i = 0; i < 5; ++i) put(card(1, i), 0, -1);
    for (int i = 5; i < 17; ++i) put(card(1, i), 1, 0);
    QSet<QStringList> orders;
    for (quint64 seed = 1; seed <= 6; ++seed) {
      Rng rng(seed);
      const QStringList deck = ids(Save::express_deck(&rng));
      QCOMPARE(deck.size(), Save::EXPRESS_MAX);
      const QStringList missed = chapter_cards(1, 5), due = chapter_cards(1, 17).mid(5);
      const QSet<QString> first(deck.begin(), deck.begin() + 5), then(deck.begin() + 5, deck.begin() + 17);
      QCOMPARE(first, QSet<QString>(missed.begin(), missed.end()));
      QCOMPARE(then, QSet<QString>(due.begin(), due.end()));
      for (int i = 17; i < 20; ++i) QVERIFY(!Save::card_seen(deck[i]));
      orders.insert(deck);
    }
    QVERIFY(orders.size() > 1);  // shuffled inside the groups
  }

  // Many days of reviews: each day the student reviews the deck and misses
  // some cards; every card missed one day is in the next day's deck, ahead of
  // every card that was not missed.
  void every_missed_card_comes_back_the_next_day() {
    Rng chance(7);
    QSet<QString> missed;
    // Day 1: chapter 1 read and its 17 cards reviewed, 5 marked "À revoir".
    for (int i = 0; i < 17; ++i) {
      Save::record_card(card(1, i), i >= 5);
      if (i < 5) missed.insert(card(1, i));
    }
    for (int d = 1; d <= 30; ++d) {
      clock.set_local_day(day + d);
      Rng rng{quint64(d)};
      const QList<QJsonObject> deck = Save::express_deck(&rng);
      const QStringList shown = ids(deck);
      QVERIFY2(deck.size() <= Save::EXPRESS_MAX, qPrintable(QString::number(d)));
      for (const QString& id : missed) {
        QVERIFY2(shown.contains(id), qPrintable(QString("jour %1 : %2 absente").arg(d).arg(id)));
        QVERIFY(shown.indexOf(id) < missed.size());
      }
      QSet<QString> next;
      for (const QString& id : shown) {
        const bool known = chance.range(0, 3) != 0;  // about one card in four missed
        Save::record_card(id, known);
        if (!known) next.insert(id);
      }
      missed = next;
    }
  }
};

QTEST_GUILESS_MAIN(TestCardQueue)
#include "test_card_queue.moc"
