#pragma once
// The stick staircase's grid: nine colors with their designation names,
// the staircase check and the six designations of the second step, the last
// one impossible. QtCore only.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Escalier {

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

}  // namespace Escalier
