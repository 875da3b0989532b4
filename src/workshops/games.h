#pragma once
// The table of the workshop games: for each "type" of a workshop entry, the
// factory of its game and the check of its entry. Its rows are read from the
// one list of games (content/workshop_game_list.inc), which also gives the
// icons and the checks' own table; "frise" and "frise_scol" share a game.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

class Game;

namespace Games {

using Factory = std::function<Game*()>;
// French text saying what makes the entry unplayable; empty when playable.
using Check = std::function<QString(const QJsonObject& entry)>;

struct Row {
  QString key;
  Factory make;
  Check check;  // empty for a test row that reads nothing of the entry
};

// The rows, in the order of the list.
const QList<Row>& table();
// The row of a key, or nullptr for a key that is not a game.
const Row* find(const QString& key);
// The icon of a type; "puzzle" for an unknown or missing one.
QString icon(const QString& type);
// What is wrong with the entry for its game: "" when it can be played.
QString entry_problem(const QString& key, const QJsonObject& entry);

// Tests: replaces (or adds) a row for a key until clear_test_rows().
void set_test_row(const Row& row);
void clear_test_rows();

}  // namespace Games
