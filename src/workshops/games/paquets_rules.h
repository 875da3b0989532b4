#pragma once
// Packs of ten: the three numbers of a game, the board of packs and loose
// tokens with its reserve, the check of the board, the question on the tens
// digit and what the mascot says. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class Rng;

namespace PaquetsRules {

constexpr int ROUNDS = 3;
constexpr int PACK = 10;

// 24, then 13..19, then 31..49.
QList<int> draw_numbers(Rng& rng);

struct Board {
  int target = 0;
  QList<int> packs;  // token counts, in order of opening (1..10 each)
  int units = 0;

  int placed() const;
  int reserve() const { return target - placed(); }
  // One token from the reserve into the last pack (a new one when there is
  // none or the last is full); false when the reserve is empty.
  bool add_to_pack();
  // One token from the reserve to the units; false when the reserve is empty.
  bool add_unit();
  void clear();
  // Full packs on the tens digit and loose tokens on the units digit.
  bool right() const;
  // The mascot's tip after a wrong board.
  QString tip() const;
};

// The three answers to "what is the tens digit?", right one first.
QStringList answers(int target);
// The mascot's tip after a wrong answer to the question.
QString answer_tip(int target);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace PaquetsRules
