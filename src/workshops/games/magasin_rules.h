#pragma once
// The shop of the use-of-number task: the four trips, what each needs for a
// number of boys, the basket's limits, what the mascot says after a trip and
// where each boy stands. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>

class Rng;

namespace MagasinRules {

struct Step {
  QString object;  // as said: "chapeaux", "gants", ...
  int per_boy;
  QString prompt;
};
// The four trips, in order.
const QList<Step>& STEPS();

constexpr int MIN_BOYS = 5, MAX_BOYS = 9;
constexpr int BASKET_MAX = 40;
// The left share of the stage behind the folding screen: taps there take nothing.
constexpr double SCREEN_SHARE = 0.34;

int draw_boys(Rng& rng);
int need(int boys, const Step& step);
// The basket after one tap on the stage at x of a stage w wide.
int take(int basket, double x, double w);
// The basket after "Retirer".
int put_back(int basket);
bool right(int boys, const Step& step, int basket);
// What the mascot says after a trip, right or wrong.
QString verdict(int boys, const Step& step, int basket);

// Where boy i stands on a stage w × h: always the same for the same number of boys.
QList<QPointF> boy_positions(int boys, double w, double h);
// The hue (0..1) of boy i's shirt.
double shirt_hue(int i);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace MagasinRules
