#pragma once
// The entry check of every workshop game, read from the one list of games
// (content/workshop_game_list.inc). QtCore only: the host refuses what a
// check refuses, and the content check calls the same functions, so a file
// that passes the content check never gives a game that cannot end.
#include <QJsonObject>
#include <QString>

namespace EntryChecks {

// What a game's rules say of an entry: French text saying what makes it
// unplayable, empty when it can be played.
using Check = QString (*)(const QJsonObject& entry);

// The check of a game key, or nullptr for a key that is not a game.
Check find(const QString& key);

}  // namespace EntryChecks
