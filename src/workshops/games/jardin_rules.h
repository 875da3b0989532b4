#pragma once
// The tulip garden's grid: the ten slots and their counts, the conditions of
// the instruction (10 flowers, among them 6 tulips, among these 2 red), the
// slots' places in the garden, and the children's drawings graded on the
// four levels of inclusion. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace JardinRules {

enum Content { Empty = 0, Daisy = 1, YellowTulip = 2, RedTulip = 3 };
constexpr int SLOTS = 10;
// A tap farther than this from every slot centre plants nothing.
constexpr double REACH = 90;

struct Counts {
  int flowers = 0, tulips = 0, red = 0;
};
Counts counts(const QList<int>& planted);
// The unmet conditions, in order ("il faut 10 fleurs en tout", "6 tulipes
// parmi elles", "2 rouges parmi les tulipes"); empty when the garden is right.
QStringList unmet(const QList<int>& planted);
// "Presque : " and the unmet conditions joined by ", ", then ".".
QString hint(const QList<int>& planted);

// Centre of slot i (2 rows of 5) in a garden of that size.
QPointF slot_center(int i, QSizeF garden);
// The slot nearest to the point when it lies within REACH of it, else -1.
int slot_at(QPointF point, QSizeF garden);

const QStringList& LEVELS();
struct Group {
  QString title, codes;  // codes: "m" daisy, "t" yellow tulip, "R" red tulip
};
struct Production {
  QList<Group> groups;
  int level;
};
const QList<Production>& PRODUCTIONS();
// Said after a wrong grading, by the right level.
QString explanation(int level);
// The illustration record of a drawing.
QJsonObject drawing(const Production& production);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace JardinRules
