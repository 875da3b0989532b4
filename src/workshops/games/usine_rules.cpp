/*
 * Judges a finished list of tokens by the order they were made in. Everything passes through
 * first_makings(): strategy() looks for organisation in the list without repeats, while doubles()
 * counts what was removed. success() and verdict() then turn that strategy into a mark and a
 * sentence. Nothing is stored between calls, so the same list gives the same result.
 */
#include "usine_rules.h"

#include <QSet>
#include <algorithm>

#include "core/french.h"

namespace UsineRules {

const QStringList& SHAPES() {
  static const QStringList list = {"rond", "carre", "triangle", "rectangle"};
  return list;
}

const QStringList& COLORS() {
  static const QStringList list = {"bleu", "vert", "rose"};
  return list;
}

QList<Token> first_makings(const QList<Token>& made) {
  QList<Token> seq;
  QSet<QString> seen;
  for (const Token& t : made) {
    if (seen.contains(t.key())) continue;
    seen.insert(t.key());
    seq.append(t);
  }
  return seq;
}

// For 14 tokens made of which 12 differ, this gives 2.
int doubles(const QList<Token>& made) { return int(made.size() - first_makings(made).size()); }

namespace {

// Every block of `size` consecutive tokens shares the criterion's value.
bool blocks_share(const QList<Token>& seq, int size, bool by_color) {
  // Blocks start at fixed places: with size 4, at 0, 4 and 8. A run of one colour that straddles
  // two blocks does not count.
  for (int start = 0; start < seq.size(); start += size) {
    const Token& first = seq.at(start);
    for (int i = start; i < std::min<int>(start + size, seq.size()); ++i) {
      const Token& t = seq.at(i);
      if ((by_color ? t.color : t.shape) != (by_color ? first.color : first.shape)) return false;
    }
  }
  return true;
}

}  // namespace

Strategy strategy(const QList<Token>& made) {
  const QList<Token> seq = first_makings(made);
  if (seq.size() < ALL) return Strategy::Incomplet;
  // A colour exists in four shapes and a shape in three colours, hence blocks of 4 by colour and
  // of 3 by shape.
  if (blocks_share(seq, int(SHAPES().size()), true) || blocks_share(seq, int(COLORS().size()), false))
    return Strategy::Fixe;
  int linked = 0;
  // Starting at 5 compares tokens 4 and 5 first and 10 and 11 last, seven pairs in all; the
  // opening tokens are left out.
  for (int i = 5; i < seq.size(); ++i) {
    const Token& a = seq.at(i - 1);
    const Token& b = seq.at(i);
    if (a.shape == b.shape || a.color == b.color) ++linked;
  }
  return linked >= 5 ? Strategy::Emergente : Strategy::Sans;
}

int success(const QList<Token>& made) {
  const int different = int(first_makings(made).size());
  int base = 0;
  switch (strategy(made)) {
    case Strategy::Fixe:
      base = 12;
      break;
    case Strategy::Emergente:
      base = 10;
      break;
    case Strategy::Sans:
      base = 9;
      break;
    case Strategy::Incomplet:
      base = std::min(different, 8);
      break;
  }
  // A fixed criterion with one double gives 12 - 2 = 10; 7 different tokens with 4 doubles would
  // give -1 and are held at 0.
  return std::clamp(base - 2 * doubles(made), 0, ALL);
}

QString verdict(const QList<Token>& made) {
  const int different = int(first_makings(made).size());
  switch (strategy(made)) {
    case Strategy::Fixe:
      return QStringLiteral(
          "Les 12 jetons, avec un critère fixé : une stratégie élaborée (étalonnée sur le cycle III) !");
    case Strategy::Emergente:
      return QStringLiteral(
          "Les 12 jetons, avec une organisation qui apparaît en cours de route : stratégie émergente.");
    case Strategy::Sans:
      return QStringLiteral("Les 12 jetons, mais sans organisation visible : complet sans stratégie.");
    case Strategy::Incomplet:
      break;
  }
  return QStringLiteral("Incomplet : %1 sur 12. Il en manquait %2.")
      .arg(French::count(different, QStringLiteral("jeton"), QStringLiteral("jetons")))
      .arg(ALL - different);
}

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace UsineRules
