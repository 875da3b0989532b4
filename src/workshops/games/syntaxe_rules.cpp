/*
 * Builds French number words from three short tables and classes numbers by the way their word is
 * made. draw_number() picks from the same ranges that category() searches, so a drawn number has a
 * structure for options() and explanation() to use. The labels are written both in CATS() and in
 * OPTIONS() and are matched as text, so a change to one must be made in the other.
 */
#include "workshops/games/syntaxe_rules.h"

#include "content/selection.h"
#include "core/rng.h"

namespace SyntaxeRules {

namespace {

const QStringList UNITS = {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"};
const QStringList TEENS = {"dix",    "onze",  "douze",    "treize",   "quatorze",
                           "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
const QStringList TENS = {"vingt", "trente", "quarante", "cinquante", "soixante"};

}  // namespace

const QList<Category>& CATS() {
  // Built on first use and kept, so the pointers that category() hands out stay valid.
  static const QList<Category> cats = {
      {11, 16, "Additive inversée", "≈ unités + 10 (quatorze ≈ 4 + 10)"},
      {17, 19, "Additive simple", "10 + unités"},
      {20, 69, "Additive simple", "dizaines + unités"},
      {70, 76, "Additive dégroupée inversée", "60 + 10 + unités"},
      {77, 79, "Additive dégroupée", "60 + 10 + unités"},
      {80, 89, "Multiplicative et additive", "4 × 20 + unités"},
      {90, 96, "Multiplicative, additive, dégroupée, inversée", "4 × 20 + 10 + unités"},
      {97, 99, "Multiplicative, additive, dégroupée", "4 × 20 + 10 + unités"},
  };
  return cats;
}

const QStringList& OPTIONS() {
  static const QStringList options = {"Additive inversée",
                                      "Additive simple",
                                      "Additive dégroupée inversée",
                                      "Additive dégroupée",
                                      "Multiplicative et additive",
                                      "Multiplicative, additive, dégroupée, inversée",
                                      "Multiplicative, additive, dégroupée"};
  return options;
}

QString words(int x) {
  if (x < 1 || x > 99) return {};
  if (x < 10) return UNITS.at(x - 1);
  if (x < 20) return TEENS.at(x - 10);
  if (x < 70) {
    const QString tens = TENS.at(x / 10 - 2);
    const int u = x % 10;
    if (u == 0) return tens;
    if (u == 1) return tens + " et un";
    // 45 takes TENS.at(2), "quarante", and UNITS.at(4), "cinq".
    return tens + "-" + UNITS.at(u - 1);
  }
  // 75 is sixty plus fifteen, so TEENS.at(5) gives "quinze"; in this range 71 alone takes "et".
  if (x < 80) return x == 71 ? QStringLiteral("soixante et onze") : "soixante-" + TEENS.at(x - 70);
  if (x == 80) return QStringLiteral("quatre-vingts");
  const int rest = x - 80;
  // 91 leaves 11 and reads TEENS.at(1), giving "quatre-vingt-onze". 80 had to return earlier, as a
  // rest of 0 would index UNITS at -1.
  return "quatre-vingt-" + (rest < 10 ? UNITS.at(rest - 1) : TEENS.at(rest - 10));
}

const Category* category(int x) {
  for (const Category& c : CATS())
    if (x >= c.low && x <= c.high) return &c;
  return nullptr;
}

int draw_number(Rng& rng) {
  // The range is drawn first, so 17 to 19 comes up as often as 20 to 69.
  const Category& c = CATS().at(int(rng.range(0, CATS().size() - 1)));
  int x = 0;
  // Each range holds numbers that do not end in 0, so the loop can finish.
  do {
    x = int(rng.range(c.low, c.high));
  } while (x % 10 == 0);
  return x;
}

QStringList options(const QString& right, Rng& rng) {
  QStringList four = {right};
  for (const QString& o : Data::shuffled(OPTIONS(), &rng)) {
    if (four.size() == 4) break;
    if (o != right) four.append(o);
  }
  // Shuffled again because the right label was put first.
  return Data::shuffled(four, &rng);
}

QString explanation(int x) {
  const Category* c = category(x);
  if (!c) return {};
  return QStringLiteral("%1 : %2 (%3).").arg(x).arg(c->structure.toLower(), c->formula);
}

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace SyntaxeRules
