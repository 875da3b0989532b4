#pragma once
// The stick staircase's grid: nine colors with their designation names,
// the staircase check and the six designations of the second step, the last
// one impossible. QtCore only.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace EscalierRules {

const QStringList& COLORS();  // "jaune", "noir", "vert", … "marron"
// "la jaune", "la noire", …; empty for a color outside COLORS.
QString name_of(const QString& color);

// Ranks read left to right never go down.
bool is_staircase(const QList<int>& ranks);

struct Designation {
  QString text;  // after "Montre-moi une baguette "
  std::function<bool(int rank)> accepts;
  bool impossible = false;
};
// The six designations, C(r) being the name of the color of rank r in
// `ranks` (color → 1..9).
QList<Designation> designations(const QHash<QString, int>& ranks);
QString prompt(const Designation& d);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace EscalierRules
