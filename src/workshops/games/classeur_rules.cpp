/*
 * Holds the token set and judges a sorting from plain lists of tokens, without touching any
 * widget. criterion() tries the same test on colors, then on shapes; when both fail,
 * no_criterion_message() uses crosses() to choose the explanation.
 */
#include "classeur_rules.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace ClasseurRules {

const QStringList& SHAPES() {
  static const QStringList list = {"rond", "carre", "triangle"};
  return list;
}

const QStringList& COLORS() {
  static const QStringList list = {"rouge", "bleu"};
  return list;
}

// Three shapes by two colors, each twice, make 12: two red "rond", two blue "rond", then the next
// shape.
QList<Token> tokens() {
  QList<Token> list;
  for (const QString& shape : SHAPES())
    for (const QString& color : COLORS()) list << Token{shape, color} << Token{shape, color};
  return list;
}

namespace {

// Reds in box 0 and blues in box 1 hold by color. Reds split over boxes 0 and 1 fail, as the
// second box finds the value already recorded under the first. An empty box adds no value and
// passes.
bool holds(const QList<QList<Token>>& boxes, bool by_color) {
  QHash<QString, int> box_of;  // value → the box that holds it
  for (int b = 0; b < boxes.size(); ++b) {
    QSet<QString> values;
    for (const Token& t : boxes.at(b)) values.insert(by_color ? t.color : t.shape);
    if (values.size() > 1) return false;
    for (const QString& v : values) {
      if (box_of.contains(v) && box_of.value(v) != b) return false;
      box_of.insert(v, b);
    }
  }
  return true;
}

}  // namespace

QString criterion(const QList<QList<Token>>& boxes) {
  // With all twelve tokens placed, both tests cannot succeed together: a box with all the reds
  // mixes three shapes. With no token at all both would, and the answer would be "couleur".
  if (holds(boxes, true)) return QStringLiteral("couleur");
  if (holds(boxes, false)) return QStringLiteral("forme");
  return {};
}

bool crosses(const QList<QList<Token>>& boxes) {
  for (const QList<Token>& box : boxes) {
    // An empty box has no first token to compare with, so it is skipped.
    if (box.isEmpty()) continue;
    const bool one_shape =
        std::all_of(box.begin(), box.end(), [&](const Token& t) { return t.shape == box.first().shape; });
    const bool one_color =
        std::all_of(box.begin(), box.end(), [&](const Token& t) { return t.color == box.first().color; });
    // One such box is enough: two red "rond" alone in a box count as crossing, and so does a
    // single token.
    if (one_shape && one_color) return true;
  }
  return false;
}

QString no_criterion_message(const QList<QList<Token>>& boxes) {
  return QStringLiteral("Pas tout à fait : ") +
         (crosses(boxes)
              ? QStringLiteral("tes boîtes croisent forme ET couleur (2 critères simultanés). Isole un seul critère !")
              : QStringLiteral("un même critère doit réunir chaque boîte, sans séparer des jetons pareils."));
}

QString named(const QString& criterion) {
  // Any value other than "couleur" gives "la forme", the empty one included, so callers test for a
  // missing criterion first.
  return criterion == QLatin1String("couleur") ? QStringLiteral("la couleur") : QStringLiteral("la forme");
}

int success(int errors) { return std::max(0, ALL_POINTS - errors); }

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace ClasseurRules
