#pragma once
// Rules of the ordering drill: reading the entry and the score of its two
// tries. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace OrdreGameRules {

// Reads "items" (the texts in their right order); false and why in French
// when there is none.
bool read(const QJsonObject& cfg, QStringList* out, QString* problem);
// How many positions hold their own item in a display order of item indices.
int placed(const QList<int>& order);
// Successes when the order is right at try 1 or 2: all of them at once, one
// fewer and at most 80 % (rounded up) at the second try.
int success_when_right(int tries, int items);
// Points for a right order at try 1 or 2.
int points_when_right(int tries);
// Points for a wrong order: 20 per item in its place.
int points_when_wrong(int placed);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace OrdreGameRules
