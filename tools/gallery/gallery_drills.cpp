// Gallery pages of the workshop drills: each game as it starts, on an area
// the size of a tablet's game area, with a small entry of its own.
#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

#include "gallery.h"
#include "kit/ui.h"
#include "workshops/games/frise.h"
#include "workshops/games/memory.h"
#include "workshops/games/mois.h"
#include "workshops/games/ordre_game.h"
#include "workshops/games/qcm_flash.h"
#include "workshops/games/tri_express.h"

namespace {

// Turns a JSON array of drill entries into gallery pages, one page per entry. At start-up the
// initialiser of registered parses the array and gives Gallery a title, an order number and a
// closure that holds its own copy of the entry. When that closure runs, game_page picks a game
// class through make, sets the game up with the entry, lays it out in a fixed area and starts it.
// The type string links an entry to its class, so the JSON and make have to agree on it.
const char* ENTRIES = R"([
  {"type": "frise", "bornes": ["< 63", "63-92", "93-95", "96-98", "> 99"],
   "items": [["Ne sait pas", 0], ["Nombre oral erroné, n'écrit pas", 1], ["Écriture figurative erronée", 2],
             ["Écriture figurative correcte", 3], ["Nombre correct", 4]]},
  {"type": "frise_scol", "bornes": ["Fin CP", "Fin CE1", "Fin CE2", "Fin CM1"],
   "items": [["Dizaine", 0], ["Centaine", 1], ["Millier", 2], ["Million et milliard", 3]]},
  {"type": "tri", "cats": ["Addition", "Soustraction", "Multiplication", "Division"],
   "items": [["Léo a 6 billes, il en gagne 2", 0], ["Sur 6 gâteaux, on en mange 2", 1],
             ["2 boîtes de 6 œufs", 2], ["6 bonbons partagés entre 2 enfants", 3]]},
  {"type": "memory", "paires": [["PD", "Pointage digital"], ["PV", "Pointage visuel"], ["EI", "Exploration incomplète"],
                                ["ER", "Exploration redondante"], ["CNI", "Chaîne numérique incorrecte"],
                                ["ECOM", "Coordination oro-manuelle"]]},
  {"type": "mois", "nombre": 8},
  {"type": "ordre", "items": ["Plainte et anamnèse", "Passation des épreuves", "Cotation et profil", "Hypothèses",
                              "Diagnostic"]},
  {"type": "qcm_flash", "questions": [["unités → dizaine", "10"], ["dizaines → centaine", "10"],
                                      ["unités → millier", "1 000"]],
   "choix": ["10", "100", "1 000", "10 000"]}
])";

// The prefix test lets "frise" and "frise_scol" share one class. A type that matches no test ends
// up as QcmFlashGame, so a misspelt type shows that game instead of failing.
Game* make(const QString& type) {
  if (type.startsWith("frise")) return new FriseGame;
  if (type == "tri") return new TriExpressGame;
  if (type == "memory") return new MemoryGame;
  if (type == "mois") return new MoisGame;
  if (type == "ordre") return new OrdreGame;
  return new QcmFlashGame;
}

QWidget* game_page(const QJsonObject& entry) {
  auto* page = new QWidget;
  auto* col = UI::vbox(16);
  col->setContentsMargins(24, 24, 24, 24);
  page->setLayout(col);
  const QString type = entry.value("type").toString();
  col->addWidget(
      Gallery::section(QStringLiteral("« %1 » au départ").arg(type), QStringLiteral("Zone de jeu de 960 × 620.")));
  auto* area = new QWidget;
  area->setFixedSize(960, 620);
  auto* in_area = new QVBoxLayout(area);
  // With no margins the game gets the full 960 × 620 announced in the section's note.
  in_area->setContentsMargins(0, 0, 0, 0);
  Game* game = make(type);
  game->setup(entry, QColor(0x2a, 0x9d, 0x8f));
  in_area->addWidget(game);
  game->start();
  col->addWidget(area);
  col->addStretch(1);
  return page;
}

// The seven entries take orders 70 to 76 in the order of the array. If the JSON does not parse,
// the array is empty and no page is added, without any message.
const bool registered = [] {
  int order = 70;
  for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray(ENTRIES)).array()) {
    const QJsonObject entry = v.toObject();
    Gallery::add_page(QStringLiteral("Atelier · ") + entry.value("type").toString(), order++,
                      [entry] { return game_page(entry); });
  }
  return true;
}();

}  // namespace
