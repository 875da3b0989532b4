/*
 * Holds the arithmetic and fixed material of the garden game, without any widget. The counts feed
 * the conditions and the conditions feed the hint, so a garden is judged the same way throughout.
 * Slot places are fractions of the garden's size, which lets layout and tap detection agree after
 * a resize.
 */
#include "jardin_rules.h"

#include <QJsonArray>
#include <QLineF>

namespace JardinRules {

// The classes nest, so one flower can raise several counts: a daisy, a yellow tulip, a red tulip
// and an empty slot give 3 flowers, 2 tulips and 1 red.
Counts counts(const QList<int>& planted) {
  Counts c;
  for (int s : planted) {
    if (s >= Daisy && s <= RedTulip) ++c.flowers;
    if (s == YellowTulip || s == RedTulip) ++c.tulips;
    if (s == RedTulip) ++c.red;
  }
  return c;
}

// The counts must match exactly. Ten red tulips meet the first condition but fail the other two.
QStringList unmet(const QList<int>& planted) {
  const Counts c = counts(planted);
  QStringList list;
  if (c.flowers != 10) list << QStringLiteral("il faut 10 fleurs en tout");
  if (c.tulips != 6) list << QStringLiteral("6 tulipes parmi elles");
  if (c.red != 2) list << QStringLiteral("2 rouges parmi les tulipes");
  return list;
}

// Meant for a garden that fails; with nothing unmet the sentence would be empty after the colon.
QString hint(const QList<int>& planted) { return QStringLiteral("Presque : ") + unmet(planted).join(", ") + '.'; }

// Slot 7 is column 2 of row 1: in a 500 by 300 garden its centre is (250, 231).
QPointF slot_center(int i, QSizeF garden) {
  return {garden.width() * (0.5 + i % 5) / 5.0, garden.height() * (0.32 + 0.45 * (i / 5))};
}

// On a tie the lower index wins, and a point exactly REACH away counts as out of reach.
int slot_at(QPointF point, QSizeF garden) {
  int best = -1;
  double best_d = 0;
  for (int i = 0; i < SLOTS; ++i) {
    const double d = QLineF(point, slot_center(i, garden)).length();
    if (best < 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best_d < REACH ? best : -1;
}

// The position in this list is the level stored in Production and passed to grade(), so the order
// must not change.
const QStringList& LEVELS() {
  static const QStringList list = {"Aucune inclusion", "1 niveau d'inclusion", "2 niveaux erronés",
                                   "2 niveaux corrects"};
  return list;
}

const QList<Production>& PRODUCTIONS() {
  static const QList<Production> list = {
      {{{"10 fleurs", "mmmmmmmmmm"}, {"6 tulipes", "tttttt"}, {"2 rouges", "RR"}}, 0},
      {{{"10 fleurs", "mmmmmmmmmm"}, {"6 tulipes", "RRtttt"}}, 1},
      {{{"10 fleurs", "mmmmmmmmmm"}, {"6 tulipes, 2 rouges", "RRtttt"}}, 1},
      {{{"10 fleurs, 10 tulipes, toutes rouges", "RRRRRRRRRR"}}, 2},
      {{{"10 fleurs", "RRttttmmmm"}}, 3},
      {{{"10 fleurs", "ttttttmmmm"}, {"2 rouges", "RR"}}, 1},
  };
  return list;
}

QString explanation(int level) {
  switch (level) {
    case 0:
      return QStringLiteral("Classes disjointes : 10 + 6 + 2 dessinés à part.");
    case 1:
      return QStringLiteral(
          "Un seul niveau d'emboîtement correct : l'autre relation est dessinée à part (classes disjointes).");
    case 2:
      return QStringLiteral("Emboîtements présents, mais sans classes complémentaires.");
    case 3:
      return QStringLiteral("Tout y est : fleurs non tulipes et tulipes non rouges.");
    default:
      return {};
  }
}

QJsonObject drawing(const Production& production) {
  QJsonArray groups;
  for (const Group& g : production.groups) groups.append(QJsonObject{{"titre", g.title}, {"f", g.codes}});
  return {{"type", "fleurs"}, {"groupes", groups}};
}

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace JardinRules
