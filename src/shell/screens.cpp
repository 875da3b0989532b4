/*
 * Keeps one table from screen name to factory, which add fills and create reads; create runs the
 * factory at each call and keeps no screen.
 */
#include "screens.h"

#include <QHash>

#include "core/log.h"

namespace Screens {

const QStringList NAMES = {"home",    "map",     "chapter", "fiche",      "cards",     "quiz",   "results",
                           "atelier", "cases",   "case",    "passations", "passation", "profil", "trophies",
                           "stats",   "options", "library", "help",       "custom",    "plan"};

namespace {
// Built on first use, so the table exists even for a registration made during static
// initialisation.
QHash<QString, Factory>& table() {
  static QHash<QString, Factory> t;
  return t;
}
}  // namespace

void add(const QString& name, Factory factory) {
  if (!NAMES.contains(name)) {
    Log::error(QStringLiteral("Écran hors de la table des écrans : « %1 »").arg(name));
    return;
  }
  // A second registration under the same name replaces the first.
  table().insert(name, std::move(factory));
}
bool known(const QString& name) { return table().contains(name); }
ScreenBase* create(const QString& name) {
  const auto it = table().constFind(name);
  return it == table().constEnd() ? nullptr : (*it)();
}

}  // namespace Screens
