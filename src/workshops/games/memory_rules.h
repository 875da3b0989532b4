#pragma once
// Rules of the memory pairs: reading the entry, the deck's layout, what
// matches and the result by the number of turns. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace MemoryRules {

using Pair = QPair<QString, QString>;  // face A, face B

// Reads "paires"; on a fault returns false and says why in French (no pair,
// a pair that lacks one of its two texts).
bool read(const QJsonObject& cfg, QList<Pair>* out, QString* problem);

// A card of the deck: its pair and its side (0 face A, 1 face B).
struct Card {
  int pair = 0;
  int side = 0;
};
// Two cards match when they belong to the same pair and show different
// sides: two faces with the same text from different pairs do not.
bool match(const Card& a, const Card& b);

// 4 columns up to 12 cards, 6 beyond.
int columns(int cards);
// The turns of two cards that still give a perfect game.
int perfect_turns(int pairs);
// The share of a finished game: 1.0 up to the perfect count, 0.8 up to two
// turns per pair, 0.55 up to three, 0.3 beyond.
double ratio(int turns, int pairs);
// The successes out of 100 that the game reports.
int success(int turns, int pairs);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace MemoryRules
