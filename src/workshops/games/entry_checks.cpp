#include "workshops/games/entry_checks.h"

#include <QHash>

// Every game's rules namespace offers `entry_problem`; the row names the
// namespace, so the declaration below is all this file needs of it.
#define KVZ_GAME(key, icon, game, rules)           \
  namespace rules {                                \
  QString entry_problem(const QJsonObject& entry); \
  }
#include "content/workshop_game_list.inc"
#undef KVZ_GAME

namespace EntryChecks {

Check find(const QString& key) {
  static const QHash<QString, Check> checks{
#define KVZ_GAME(key, icon, game, rules) {QStringLiteral(key), &rules::entry_problem},
#include "content/workshop_game_list.inc"
#undef KVZ_GAME
  };
  return checks.value(key, nullptr);
}

}  // namespace EntryChecks
