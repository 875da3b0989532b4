#pragma once
// The grid of the counting task: the ten codes with their names, the
// scenario each child counts with its right code, the explanation said after
// an answer, and the draw of a game's eight children. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class Rng;

namespace CompteurRules {

struct Code {
  QString code;     // "AD", "ECOM", ...
  QString name;     // the full name
  QString button;   // the label on its button
  bool difficulty;  // false for a strategy
  QString why;      // the explanation when this is the right code
};

// The ten codes in the order of their buttons: the six strategies, then the
// four difficulties.
const QList<Code>& CODES();
const Code* code(const QString& code);

struct Round {
  QString scenario;  // a counting scenario of the question illustrations
  QString code;
};
// The ten scenarios, each with its right code.
const QList<Round>& ROUNDS();

constexpr int CHILDREN = 8;
// The first eight of a shuffle of ROUNDS: two scenarios are left out.
QList<Round> draw_rounds(Rng& rng);
// The sticker color of the child at that position.
QString sticker_color(int position);
// The illustration's minimum height at a text scale: 250 / scale, kept in 190..250.
int illustration_height(double text_scale);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace CompteurRules
