// Gallery page of the material workshops: each game as the workshop screen
// shows it, at its start, in a frame of a small laptop's game area (940 × 560),
// without the screen around it (no mascot: the games speak to no one here).
#include "gallery.h"
#include "kit/ui.h"
#include "workshops/games/classeur.h"
#include "workshops/games/conservation.h"
#include "workshops/games/escalier.h"
#include "workshops/games/jardin.h"
#include "workshops/games/usine.h"

namespace {

QWidget* framed(Game* game, const QColor& color) {
  auto* holder = new QWidget;
  holder->setFixedSize(940, 560);
  game->setParent(holder);
  game->setup({}, color);
  game->setGeometry(holder->rect());
  game->start();
  return holder;
}

const bool registered = Gallery::add_page("Ateliers du matériel", 70, [] {
  auto* page = new QWidget;
  auto* column = UI::vbox(12);
  page->setLayout(column);
  column->addWidget(
      Gallery::section("L'usine à jetons", "usine : deux sélecteurs, la sortie dans l'ordre de fabrication"));
  column->addWidget(framed(new UsineGame, QColor("#e76f51")));
  column->addWidget(Gallery::section("L'escalier des baguettes", "escalier : neuf baguettes à échanger deux à deux"));
  column->addWidget(framed(new EscalierGame, QColor("#8e44ad")));
  column->addWidget(Gallery::section("Le jardin des tulipes", "jardin : dix emplacements à planter"));
  column->addWidget(framed(new JardinGame, QColor("#2a9d8f")));
  column->addWidget(Gallery::section("Lapins et carottes", "conservation : une carotte par lapin"));
  column->addWidget(framed(new ConservationGame, QColor("#f4a261")));
  column->addWidget(Gallery::section("Les boîtes à jetons", "classeur : douze jetons, trois boîtes"));
  column->addWidget(framed(new ClasseurGame, QColor("#3a86ff")));
  column->addStretch();
  return page;
});

}  // namespace
