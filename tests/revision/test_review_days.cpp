/*
 * Plays two evenings of card review against the course data in the folder beside the program, then
 * checks what the second evening offers and in which order. Answers go in through
 * Save::record_card; the queue, the express deck and home's tile text are all read back from that
 * same global save. The manual clock decides which day an answer belongs to, so it has to be set
 * before cards are recorded and again before the next day is read.
 */
#include <QtTest>

#include "content/data.h"
#include "manual_clock.h"
#include "progress/card_queue.h"
#include "progress/save.h"
#include "progress/srs.h"
#include "revision/home.h"
#include "test_env.h"

// A student on the real course: one evening on the conservation chapter (its
// cards reviewed, five marked "À revoir"), then the next day's review across
// the course and home's card tile.
class TestReviewDays : public QObject {
  Q_OBJECT
  TestEnv env;
  // Declared after env, so it is made after it and destroyed before it.
  ManualClock clock;

 private slots:
  void initTestCase() {
    Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    Data::reload();
    Data::ensure_loaded();
    // Removing any save left by an earlier run before loading makes every card start out as never
    // seen.
    QFile::remove(Save::path());
    Save::load_data();
  }

  void the_day_after_brings_back_the_missed_cards_first() {
    // Day number 20500 at 20:00, given as seconds since midnight.
    clock.set_local_day(20500, 20 * 3600);
    QStringList chapter, missed;
    for (const QJsonObject& c : Data::all_cards())
      if (c.value("chap").toString() == "conservation") chapter << c.value("id").toString();
    // Five cards will be missed, so ten or more leave at least five known ones to check behind
    // them.
    QVERIFY(chapter.size() >= 10);
    for (int i = 0; i < chapter.size(); ++i) {
      Save::record_card(chapter[i], i >= 5);
      if (i < 5) missed << chapter[i];
    }
    const QString day1 = HomeScreen::due_cards_text();

    // The next day at 19:00, just 23 hours later: the cards come back because the calendar day
    // changed, not because 24 hours went by.
    clock.set_local_day(20501, 19 * 3600);
    const Save::CardQueue queue = Save::card_queue();
    const QList<QJsonObject> deck = Save::express_deck();
    QStringList shown, chapters;
    for (const QJsonObject& c : deck) {
      shown << c.value("id").toString();
      chapters << c.value("chap").toString();
    }
    const qsizetype known = chapter.size() - missed.size();
    const QStringList first = shown.mid(0, 5);
    // Compared as sets: the missed cards must fill the first five places, in whatever order among
    // themselves.
    QCOMPARE(QSet<QString>(first.begin(), first.end()), QSet<QString>(missed.begin(), missed.end()));
    // The known cards come next, checked by chapter alone; what fills the deck after them is not
    // fixed here.
    for (qsizetype i = 5; i < 5 + known; ++i) QCOMPARE(chapters[i], QString("conservation"));
    QCOMPARE(deck.size(), Save::EXPRESS_MAX);
    const QString tile = HomeScreen::due_cards_text();
    QCOMPARE(tile, QString("5 cartes ratées hier · %1 à revoir · 10 nouvelles").arg(known));
    QCOMPARE(queue.fresh.size(), 10);

    // From here on the test prints the two days for a person to read; nothing more is checked.
    qInfo().noquote() << "Jour 1 après la séance, tuile :" << day1;
    qInfo().noquote() << "Jour 2, tuile :" << tile;
    qInfo().noquote() << "Jour 2, séance :" << deck.size() << "cartes :" << chapters.join(", ");
    qInfo().noquote() << "Jour 2, ratées :" << queue.failed.size() << "· dues :" << queue.review.size()
                      << "· nouvelles permises :" << queue.fresh.size()
                      << "· cartes du cours :" << Data::all_cards().size()
                      << "· jamais vues :" << Data::all_cards().size() - Save::section("c").size();
    const QJsonObject c = Save::section("c");
    for (const QString& id : shown.mid(0, 6))
      qInfo().noquote() << id << QJsonDocument(c.value(id).toObject()).toJson(QJsonDocument::Compact);
  }
};

QTEST_MAIN(TestReviewDays)
#include "test_review_days.moc"
