#pragma once
// The token table of the operations task: the four operations on 6 and 2,
// the table's state and what each tap does to it, the check of each
// operation and the meaning of its "2". QtCore only.
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace OperationsRules {

enum class Kind { Add, Sub, Mul, Div };

struct Op {
  QString text;  // "6 + 2", "6 − 2" (typographic minus), ...
  Kind kind;
  QString instruction;
  QString tip;           // said after a wrong check
  QStringList meanings;  // what the 2 is: the right one first, then two wrong ones
};
const QList<Op>& OPS();

constexpr int MAX_TOKENS = 12;
constexpr int MAX_GROUPS = 6;

struct Table {
  Kind kind = Kind::Add;
  int main_count = 0;     // the collection
  int removed = 0;        // sub
  QList<int> groups;      // mul
  int parts[2] = {0, 0};  // div
  bool reserve_on() const { return kind == Kind::Add || kind == Kind::Mul; }

  // The table at the start of an operation of that kind.
  static Table start(Kind kind);

  // Each tap's effect; false when it changes nothing.
  bool take_from_reserve();  // add: one more token; mul: into the emptiest group
  bool remove_token();       // sub
  bool give_to_part(int p);  // div
  bool add_group();          // mul, "+ groupe"
  // The largest a group may grow to with the groups there are.
  int group_cap() const;
  int group_total() const;

  bool right() const;
};

// ---- Where things are on a table w × h (its own pixels) ----
// What the mascot says after a wrong check of this table: the operation's
// tip, or for a multiplication what is still wrong with the groups made
// (equal groups of the wrong size are told so, not asked to be equal).
QString tip_after(const Table& table);

QRectF reserve_rect(double w, double h);
// Centre of collection token i for add and sub, and of token i for div.
QPointF collection_centre(int i, double h);
QPointF div_token_centre(int i);
QRectF group_rect(int g);
QPointF group_token_centre(int g, int k);
QRectF part_rect(int p, double h);
QPointF part_token_centre(int p, int k, double h);
QPointF removed_centre(int k, double w, double h);
constexpr double TOKEN_REACH = 26;  // a tap this close to a token's centre takes it

// What a tap at `at` does to the table; false when nothing happens.
bool tap(Table& table, QPointF at, double w, double h);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace OperationsRules
