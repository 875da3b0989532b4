#pragma once
// What the flash cards hold for today and the order of a review across the
// course. Cards already answered come before new ones, so yesterday's misses
// are never drowned by cards from chapters not yet read:
// - failed: last answered "À revoir", most overdue first;
// - review: answered known earlier and due again, most overdue first;
// - fresh: never reviewed, from the chapters already begun first, then in
//   course order, no more than today's allowance of new cards.
// A review takes the groups in that order, shuffles inside each group (cards
// equally overdue keep a shuffled order) and stops at EXPRESS_MAX cards.
#include <QJsonObject>
#include <QList>

class Rng;

namespace Save {

// The most cards in one review of the course's due cards.
constexpr int EXPRESS_MAX = 20;

struct CardQueue {
  QList<QJsonObject> failed;
  QList<QJsonObject> review;
  QList<QJsonObject> fresh;
  // The day every failed card was failed on, or -1 when they differ (or none).
  qint64 failed_day = -1;
  int total() const { return int(failed.size() + review.size() + fresh.size()); }
};

// Today's cards in the three groups, before any shuffle (equally overdue
// cards in content order).
CardQueue card_queue();
// New cards the student may still start today: the daily allowance (setting
// "cartes_neuves") less the cards first reviewed today.
int fresh_cards_left_today();
// The deck of a review of the due cards: the groups in order, each shuffled
// with `rng` (the random source when null) while keeping the most overdue
// first, cut at EXPRESS_MAX.
QList<QJsonObject> express_deck(Rng* rng = nullptr);

}  // namespace Save
