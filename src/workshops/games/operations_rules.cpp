/*
 * Models a table exercise on 6 and 2 as plain token counts, with no widget involved. start() deals
 * the tokens for one operation, tap() turns a point into at most one move on the Table, right()
 * judges the result and tip_after() picks the words for a wrong one. A move checks the operation
 * and its limits before it changes a count, so a false return means the table is as it was. tap()
 * tests points against the same rectangles and centres that are offered for drawing, so the two
 * must change together. Adding a group is the one move that does not go through tap().
 */
#include "workshops/games/operations_rules.h"

#include <QLineF>
#include <algorithm>
#include <numeric>

namespace OperationsRules {

const QList<Op>& OPS() {
  // The order must follow the values of Kind, because tip_after() uses the kind as an index into
  // this list.
  static const QList<Op> ops = {
      {"6 + 2",
       Kind::Add,
       "Ajoute 2 jetons à la collection de 6 : touche la réserve.",
       "On part de 6 jetons et on en ajoute 2 : la collection finale en compte 8.",
       {"les 2 jetons ajoutés", "les 2 jetons restants", "2 groupes"}},
      {"6 − 2",
       Kind::Sub,
       "Retire 2 jetons de la collection de 6 : touche les jetons à enlever.",
       "Les 2 jetons doivent être pris DANS les 6 : il en reste 4.",
       {"les 2 jetons retirés", "les 2 jetons restants", "2 parts"}},
      {"6 × 2",
       Kind::Mul,
       "Fabrique des groupes égaux : 2 groupes de 6 (ou 6 groupes de 2). Touche « + groupe » puis la réserve pour "
       "remplir.",
       "Des groupes ÉGAUX : 2 groupes de 6, ou 6 groupes de 2 (12 en tout).",
       {"le nombre de groupes (ou d'objets par groupe)", "2 jetons ajoutés", "2 jetons retirés"}},
      {"6 : 2",
       Kind::Div,
       "Partage les 6 jetons en 2 parts égales : touche une part pour y poser un jeton.",
       "Deux parts égales de 3.",
       {"les 2 parts", "2 jetons par part", "2 jetons retirés"}},
  };
  return ops;
}

Table Table::start(Kind kind) {
  Table t;
  t.kind = kind;
  // A multiplication starts with a bare table and no groups, while the other operations start from
  // the collection of 6.
  t.main_count = kind == Kind::Mul ? 0 : 6;
  return t;
}

int Table::group_total() const { return std::accumulate(groups.begin(), groups.end(), 0); }

// Divides 12 by the number of groups, counted as at least 2: 1 or 2 groups may hold 6 each, 3
// groups 4, 6 groups 2. The minimum of 2 avoids a division by zero and keeps a lone group from
// taking all 12 tokens.
int Table::group_cap() const { return MAX_TOKENS / std::max(2, int(groups.size())); }

bool Table::take_from_reserve() {
  if (kind == Kind::Add) {
    // The limit is 12 and not the expected 8, so the student can go past the answer and be told so
    // at the check.
    if (main_count >= MAX_TOKENS) return false;
    ++main_count;
    return true;
  }
  // The empty test must come before the search below, whose result is dereferenced.
  if (kind != Kind::Mul || groups.isEmpty() || group_total() >= MAX_TOKENS) return false;
  // The first of the emptiest groups, so the groups fill evenly.
  auto emptiest = std::min_element(groups.begin(), groups.end());
  // The cap shrinks as groups are added, so an older group may already exceed it. From {6, 0, 0}
  // the cap is 4, yet the reserve fills the table to {6, 3, 3}, where the total of 12 stops it.
  if (*emptiest >= group_cap()) return false;
  ++*emptiest;
  return true;
}

bool Table::remove_token() {
  if (kind != Kind::Sub || main_count <= 0) return false;
  --main_count;
  ++removed;
  return true;
}

bool Table::give_to_part(int p) {
  // Tokens move from the collection to a part, so the three counts still add up to 6. Nothing
  // limits one part, and a 4 and 2 split is left for right() to refuse.
  if (kind != Kind::Div || p < 0 || p > 1 || main_count <= 0) return false;
  --main_count;
  ++parts[p];
  return true;
}

bool Table::add_group() {
  if (kind != Kind::Mul || groups.size() >= MAX_GROUPS) return false;
  groups.append(0);
  return true;
}

bool Table::right() const {
  switch (kind) {
    case Kind::Add:
      return main_count == 8;
    case Kind::Sub:
      return main_count == 4 && removed == 2;
    case Kind::Mul: {
      // Equal groups with the full total are not enough: 3 groups of 4 make 12 but do not show 6 ×
      // 2.
      if (groups.size() != 2 && groups.size() != 6) return false;
      if (group_total() != MAX_TOKENS) return false;
      return std::all_of(groups.begin(), groups.end(), [&](int g) { return g == groups.first(); });
    }
    case Kind::Div:
      return parts[0] == 3 && parts[1] == 3;
  }
  return false;
}

QRectF reserve_rect(double w, double h) { return QRectF(w - 220, 20, 200, h - 40); }
QPointF collection_centre(int i, double h) { return QPointF(80 + 54 * (i % 6), 0.42 * h + 54 * (i / 6)); }
QPointF div_token_centre(int i) { return QPointF(100 + 60 * i, 80); }
QRectF group_rect(int g) { return QRectF(40 + 250 * (g % 3), 30 + 130 * (g / 3), 230, 110); }
QPointF group_token_centre(int g, int k) {
  return group_rect(g).topLeft() + QPointF(30 + 34 * (k % 6), 34 + 40 * (k / 6));
}
QRectF part_rect(int p, double h) { return QRectF(60 + 330 * p, 0.5 * h, 300, 130); }
QPointF part_token_centre(int p, int k, double h) { return part_rect(p, h).topLeft() + QPointF(50 + 56 * k, 74); }
QPointF removed_centre(int k, double w, double h) { return QPointF(w - 330 + 46 * k, h - 60); }

QString tip_after(const Table& table) {
  const int index = int(table.kind);
  const QString tip = OPS().at(index).tip;
  if (table.kind != Kind::Mul || table.groups.isEmpty()) return tip;
  const bool equal =
      std::all_of(table.groups.begin(), table.groups.end(), [&](int g) { return g == table.groups.first(); });
  if (!equal) return tip;
  // Reached with 3 groups of 4, for example: the general tip would ask for equality that is
  // already there. Groups that are all still empty count as equal too and get the message about
  // the total.
  if (table.group_total() == MAX_TOKENS)
    return QStringLiteral("Tes %1 groupes sont bien égaux, mais 6 × 2, c'est 2 groupes de 6 ou 6 groupes de 2.")
        .arg(table.groups.size());
  return QStringLiteral("Tes groupes sont égaux, mais il faut 12 jetons en tout : 2 groupes de 6, ou 6 groupes de 2.");
}

bool tap(Table& table, QPointF at, double w, double h) {
  switch (table.kind) {
    case Kind::Add:
    case Kind::Mul:
      return reserve_rect(w, h).contains(at) && table.take_from_reserve();
    case Kind::Sub:
      // Centres are 54 apart and the reach is 26, so a tap can match one token at most. Whichever
      // is touched, only the count drops, and the last place is the one that empties.
      for (int i = 0; i < table.main_count; ++i)
        if (QLineF(at, collection_centre(i, h)).length() <= TOKEN_REACH) return table.remove_token();
      return false;
    case Kind::Div:
      for (int p = 0; p < 2; ++p)
        if (part_rect(p, h).contains(at)) return table.give_to_part(p);
      return false;
  }
  return false;
}

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace OperationsRules
