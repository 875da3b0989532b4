#include "games.h"

#include <QHash>

#include "content/workshop_types.h"
#include "game.h"

// ---- The material games ----
#include "games/classeur.h"
#include "games/conservation.h"
#include "games/escalier.h"
#include "games/jardin.h"
#include "games/usine.h"

// ---- The number games ----
#include "workshops/games/compteur.h"
#include "workshops/games/magasin.h"
#include "workshops/games/operations.h"
#include "workshops/games/paquets.h"
#include "workshops/games/syntaxe.h"

// ---- The drills of the grids ----
#include "games/frise.h"
#include "games/memory.h"
#include "games/mois.h"
#include "games/ordre_game.h"
#include "games/qcm_flash.h"
#include "games/tri_express.h"

namespace Games {

namespace {

template <class G>
Game* make() {
  return new G;
}

QList<Row>& test_rows() {
  static QList<Row> rows;
  return rows;
}

}  // namespace

const QList<Row>& table() {
  // Each row: key, factory, entry check (the icons are in the content's
  // list of workshop types). A game not built yet keeps nullptr as its factory.
  static const QList<Row> rows = {
      // The material games.
      {"classeur", make<ClasseurGame>, nullptr},
      {"usine", make<UsineGame>, nullptr},
      {"escalier", make<EscalierGame>, nullptr},
      {"jardin", make<JardinGame>, nullptr},
      {"conservation", make<ConservationGame>, nullptr},

      // The number games.
      {"paquets", make<PaquetsGame>, nullptr},
      {"atelier_ops", make<OperationsGame>, nullptr},
      {"magasin", make<MagasinGame>, nullptr},
      {"compteur", make<CompteurGame>, nullptr},
      {"syntaxe", make<SyntaxeGame>, nullptr},

      // The drills of the grids.
      {"frise", make<FriseGame>, &FriseGame::entry_problem},
      {"frise_scol", make<FriseGame>, &FriseGame::entry_problem},
      {"tri", make<TriExpressGame>, &TriExpressGame::entry_problem},
      {"memory", make<MemoryGame>, &MemoryGame::entry_problem},
      {"mois", make<MoisGame>, nullptr},
      {"ordre", make<OrdreGame>, &OrdreGame::entry_problem},
      {"qcm_flash", make<QcmFlashGame>, &QcmFlashGame::entry_problem},
  };
  return rows;
}

const Row* find(const QString& key) {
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
