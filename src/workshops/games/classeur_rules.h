#pragma once
// The sorting boxes' grid: twelve tokens (three shapes, two colors, each
// pair twice), the criterion a sorting into three boxes shows, and the
// mascot's words after a sorting that shows none. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace ClasseurRules {

const QStringList& SHAPES();  // "rond", "carre", "triangle"
const QStringList& COLORS();  // "rouge", "bleu"
constexpr int BOXES = 3;
constexpr int TOKENS = 12;
constexpr int ALL_POINTS = 4;

struct Token {
  QString shape, color;
  bool operator==(const Token&) const = default;
};
// Each (shape, color) pair twice, in table order.
QList<Token> tokens();

// "couleur" when every box holds at most one color and no color lies in
// two boxes, else "forme" by the same rule on the shapes, else "" (empty
// boxes are allowed). Taken only once every token is in a box.
QString criterion(const QList<QList<Token>>& boxes);
// Some non-empty box holds a single shape and a single color: the sorting
// crosses both criteria.
bool crosses(const QList<QList<Token>>& boxes);
// The mascot's words after a sorting without a criterion.
QString no_criterion_message(const QList<QList<Token>>& boxes);
// "la couleur" or "la forme".
QString named(const QString& criterion);
// 4 less the failed validations, never below 0.
int success(int errors);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace ClasseurRules
