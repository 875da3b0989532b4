// Gallery pages of the number workshops: each game as it starts and, for the
// games built by hand, a board part-way through, on an area the size of a
// tablet's game area.
#include <QVBoxLayout>
#include <functional>

#include "gallery.h"
#include "kit/ui.h"
#include "workshops/games/compteur.h"
#include "workshops/games/magasin.h"
#include "workshops/games/operations.h"
#include "workshops/games/paquets.h"
#include "workshops/games/syntaxe.h"

namespace {

// Builds gallery pages from a table in which each row pairs a function that makes a game with
// optional moves that play it forward. At start-up registered gives Gallery one closure per row,
// holding its own copy. When it runs, game_page makes a new game, sets it up, lays it out, starts
// it and then applies the moves. The moves act through the game's own buttons and taps, so they
// come after start.
struct Page {
  QString title;
  std::function<Game*()> make;
  std::function<void(Game*)> moves;  // what the student has done so far
  QString note;
};

QWidget* game_page(const Page& p) {
  auto* page = new QWidget;
  auto* col = UI::vbox(16);
  col->setContentsMargins(24, 24, 24, 24);
  page->setLayout(col);
  col->addWidget(Gallery::section(p.title, p.note));
  auto* area = new QWidget;
  area->setFixedSize(960, 620);
  auto* in_area = new QVBoxLayout(area);
  in_area->setContentsMargins(0, 0, 0, 0);
  Game* game = p.make();
  game->setup(QJsonObject(), QColor(0x2a, 0x9d, 0x8f));
  in_area->addWidget(game);
  game->start();
  // Rows that show a game at its start pass nullptr, which leaves this function empty; calling it
  // unchecked would throw.
  if (p.moves) p.moves(game);
  col->addWidget(area);
  col->addStretch(1);
  return page;
}

// A null button or a count of zero does nothing.
void press(UI::KeyButton* b, int n) {
  for (int i = 0; i < n && b; ++i) b->click();
}

const bool registered = [] {
  const QString start = QStringLiteral("Zone de jeu de 960 × 620, au départ.");
  const QList<Page> pages = {
      {"« paquets » au départ", [] { return new PaquetsGame; }, nullptr, start},
      {"« paquets » en cours", [] { return new PaquetsGame; },
       [](Game* g) {
         // The cast is not checked at run time. It holds because make in the same row creates a
         // PaquetsGame, so the two lambdas have to change together.
         auto* p = static_cast<PaquetsGame*>(g);
         // Seventeen presses give the full pack of ten and the pack of 7 named in the note.
         press(p->pack_button(), 17);
         press(p->unit_button(), 3);
       },
       QStringLiteral("Un paquet plein (bande orange), un paquet de 7, trois unités.")},
      {"« atelier_ops » au départ", [] { return new OperationsGame; }, nullptr, start},
      {"« magasin » : les garçons", [] { return new MagasinGame; }, nullptr, start},
      {"« magasin » : le magasin ouvert", [] { return new MagasinGame; },
       [](Game* g) {
         auto* m = static_cast<MagasinGame*>(g);
         // The shop has to be opened before the taps on the stage can fill the basket.
         m->go_button()->click();
         for (int i = 0; i < 14; ++i) m->tap_stage(900);
       },
       QStringLiteral("Quatorze chapeaux dans le panier.")},
      {"« compteur » au départ", [] { return new CompteurGame; }, nullptr, start},
      {"« syntaxe » au départ", [] { return new SyntaxeGame; }, nullptr, start},
  };
  // The seven rows take orders 80 to 86.
  int order = 80;
  for (const Page& p : pages)
    Gallery::add_page(QStringLiteral("Atelier · ") + p.title, order++, [p] { return game_page(p); });
  return true;
}();

}  // namespace
