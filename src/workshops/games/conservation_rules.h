#pragma once
// Rabbits and carrots: the ten rabbits and the reserve, where the rabbits
// and carrots stand in the garden (before, during and after the gathering),
// the examiner's four questions and the children's answers graded on the
// four levels of conservation. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace ConservationRules {

constexpr int RABBITS = 10;
constexpr int RESERVE = 16;
// A tap farther than this from a rabbit's centre feeds nothing.
constexpr double REACH = 50;

// A garden narrower than NARROW_W (a phone) holds its rabbits in two rows
// of five, so that each keeps a finger's width; a wider one in one row.
constexpr double NARROW_W = 490;
bool two_rows(QSizeF garden);
QPointF rabbit_center(int i, QSizeF garden);
// The drawn sizes of a rabbit and of a carrot given to it.
double rabbit_size(QSizeF garden);
double carrot_size(QSizeF garden);
// Carrot k of the given ones (k-th rabbit that has its carrot, rabbit i),
// `piled` of the way from under its rabbit to its place in the pile.
QPointF carrot_center(int k, int rabbit, double piled, QSizeF garden);
// Carrot j of the reserve.
QPointF reserve_center(int j, QSizeF garden);
// The first rabbit without its carrot within REACH of the point, else -1.
int rabbit_at(QPointF point, QSizeF garden, const QList<bool>& fed);

struct Question {
  QString prompt;
  QStringList options;
  int right;
  QString explanation;
};
// The comparison, the comparison after the gathering, the counter-suggestion
// and the justification.
const QList<Question>& QUESTIONS();

const QStringList& LEVELS();
struct Answer {
  QString text;
  int level;
  QString explanation;
};
const QList<Answer>& ANSWERS();
// The prompt of step 3 for a child's answer.
QString answer_prompt(const Answer& answer);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace ConservationRules
