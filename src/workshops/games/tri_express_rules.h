#pragma once
// Rules of the quick sort ("tri"): reading the entry, the points against the
// clock and the streak, the digit keys and the bins' count lines. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace TriExpressRules {

struct Item {
  QString text;
  int bin = 0;  // index into the categories
};

struct Entry {
  QStringList bins;  // "cats", numbered from 1 on screen
  QList<Item> items;
};

// Reads an entry; on a fault returns false and says why in French (no bin,
// no label, a label whose category index designates none).
bool read(const QJsonObject& cfg, Entry* out, QString* problem);

// 100 at once, 20 less per second, never below 0 (halves away from zero).
int speed_bonus(double seconds);
// A right answer after `seconds` with `streak` right answers in a row
// (this one included): 100 + the speed bonus + 10 per answer of the streak,
// at most 6.
int points(double seconds, int streak);
// The bin (from 0) that the digit d chooses among `bins`, or -1.
int bin_of_digit(int digit, int bins);
// "1 rangée", "2 rangées"; "" for none.
QString count_line(int sorted);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace TriExpressRules
