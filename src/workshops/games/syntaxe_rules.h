#pragma once
// The structure of French number words from 11 to 99, as the transcoding
// task analyses them: the word of a number, its structure and formula, the
// draw of a number and of four answer options. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class Rng;

namespace SyntaxeRules {

struct Category {
  int low, high;      // the range, bounds included
  QString structure;  // one of OPTIONS()
  QString formula;
};

// The eight ranges, in order; a number belongs to the first that holds it.
const QList<Category>& CATS();
// The seven distinct structure labels, in order.
const QStringList& OPTIONS();

// The French word of 1..99 ("vingt et un", "quatre-vingts"); empty outside.
QString words(int x);
// The category of x, or nullptr outside 11..99.
const Category* category(int x);

// A range with equal chances, then a number of it that is not a multiple of 10.
int draw_number(Rng& rng);
// The right structure and three others, four distinct labels, shuffled.
QStringList options(const QString& right, Rng& rng);
// What the mascot says after an answer: "%d : %s (%s)."
QString explanation(int x);

constexpr int ROUNDS = 10;

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace SyntaxeRules
