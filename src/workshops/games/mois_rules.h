#pragma once
// Rules of the months drill: how many ages, how an age reads, what it is in
// months, what the keypad accepts and the points against the clock. QtCore only.
#include <QJsonObject>
#include <QString>

namespace MoisRules {

constexpr int DEFAULT_ROUNDS = 8;
// A drill longer than this is a typing slip in the entry, not a session.
constexpr int MAX_ROUNDS = 40;
constexpr int MAX_DIGITS = 3;  // the oldest age, 10 ans 11 mois, is 131
constexpr int MIN_YEARS = 5, MAX_YEARS = 10;

// "nombre", 8 when absent; between 1 and MAX_ROUNDS whatever the entry says.
int rounds(const QJsonObject& cfg);
// "7 ans 3 mois", or "7 ans" when the months are 0.
QString age_text(int years, int months);
int target(int years, int months);
// The typed digits after one keypad key ("0".."9" or "⌫"); a fourth digit
// is refused.
QString typed_after(const QString& typed, const QString& key);
// 100 at once, 15 less per second, never below 0 (halves away from zero).
int speed_bonus(double seconds);
int points(double seconds);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace MoisRules
