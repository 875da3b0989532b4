#pragma once
// The token factory's grid: the 12 tokens of four shapes and three colors,
// the strategy read from the order the student made them in, the verdict and
// the success out of 12. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace UsineRules {

const QStringList& SHAPES();  // "rond", "carre", "triangle", "rectangle"
const QStringList& COLORS();  // "bleu", "vert", "rose"
constexpr int ALL = 12;

struct Token {
  QString shape, color;
  QString key() const { return shape + ':' + color; }
  bool operator==(const Token&) const = default;
};

enum class Strategy { Incomplet, Fixe, Emergente, Sans };

// The tokens as first made, repeats removed.
QList<Token> first_makings(const QList<Token>& made);
// Tokens made whose key had been made before.
int doubles(const QList<Token>& made);
// Fewer than 12 different: incomplete. Then a fixed criterion (blocks of 4
// of one color, or blocks of 3 of one shape), else an emerging organisation
// (5 or more of the last 8 tokens' 7 neighbouring pairs share a shape or a
// color), else none.
Strategy strategy(const QList<Token>& made);
// 12 for a fixed criterion, 10 emerging, 9 none, min(different, 8) when
// incomplete; less 2 per double, never below 0.
int success(const QList<Token>& made);
QString verdict(const QList<Token>& made);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace UsineRules
