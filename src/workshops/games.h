#pragma once
// The table of the workshop game keys: for each "type" of a workshop entry,
// the factory of its game and the check of its entry (the keys and their
// icons come from content/workshop_types.h). One row per key ("frise" and "frise_scol" share a game).
// A row whose game is not built yet has no factory: the host then logs the
// type as unknown and goes back.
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
  Factory make;  // empty while the game is not built
  Check check;   // empty when the game reads nothing of the entry
};

// The rows, in the order of the table.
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
