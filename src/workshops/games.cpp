/*
 * Builds one row per entry of the included game list and answers lookups by key. The list is
 * expanded twice under a different KVZ_GAME: first to declare each game class and its factory,
 * then to fill the rows that point to those factories.
 */
#include "workshops/games.h"

#include "content/workshop_types.h"
#include "workshops/game.h"
#include "workshops/games/entry_checks.h"

// Each game's own .cpp defines the factory of its class.
#define KVZ_GAME(key, icon, game, rules) \
  class game;                            \
  template <>                            \
  Game* make_game<game>();
#include "content/workshop_game_list.inc"
#undef KVZ_GAME

namespace Games {

namespace {

QList<Row>& test_rows() {
  static QList<Row> rows;
  return rows;
}

}  // namespace

const QList<Row>& table() {
  static const QList<Row> rows = {
#define KVZ_GAME(key, icon, game, rules) \
  {QStringLiteral(key), &make_game<game>, EntryChecks::find(QStringLiteral(key))},
#include "content/workshop_game_list.inc"
#undef KVZ_GAME
  };
  return rows;
}

const Row* find(const QString& key) {
  // Test rows are searched first, so one with a listed key hides the table's row. A pointer into
  // them holds only until the test rows next change.
  for (const Row& row : test_rows())
    if (row.key == key) return &row;
  for (const Row& row : table())
    if (row.key == key) return &row;
  return nullptr;
}

QString icon(const QString& type) { return Data::workshop_icon(type); }

QString entry_problem(const QString& key, const QJsonObject& entry) {
  const Row* row = find(key);
  if (!row || !row->check) return {};
  return row->check(entry);
}

void set_test_row(const Row& row) {
  for (Row& r : test_rows())
    if (r.key == row.key) {
      r = row;
      return;
    }
  test_rows().append(row);
}

void clear_test_rows() { test_rows().clear(); }

}  // namespace Games
