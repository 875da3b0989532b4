// Gallery page of the icon set: every name at 16, 24, 48 and 96 px in INK
// and in ACCENT, in white on keys, and the plain mark of an unknown name.
#include <QGridLayout>

#include "gallery.h"
#include "kit/icons.h"
#include "kit/ui.h"

namespace {

// One line of the same icon at the four reference sizes, bottoms aligned.
QWidget* sizes_line(const QString& name, const QColor& color) {
  auto* line = new QWidget;
  auto* row = UI::hbox(8);
  line->setLayout(row);
  for (int size : {16, 24, 48, 96}) row->addWidget(new Icon(name, size, color), 0, Qt::AlignBottom);
  // The stretch takes the spare width, so the icons stay packed to the left and the two lines of a
  // card match column by column.
  row->addStretch(1);
  return line;
}

// Draws the same name twice through sizes_line, with colour as the one difference, so the two
// lines can be compared size by size.
QWidget* icon_card(const QString& name) {
  auto* card = UI::panel(UI::CARD, 16);
  card->setContentsMargins(12, 8, 12, 12);
  auto* col = UI::vbox(6);
  card->setLayout(col);
  col->addWidget(UI::label(QStringLiteral("« %1 »").arg(name), 15, UI::INK, true));
  col->addWidget(sizes_line(name, UI::INK));
  col->addWidget(sizes_line(name, UI::ACCENT));
  return card;
}

// The count in the text, the grid and the keys are all read from Icons::NAMES, so a new icon shows
// up in each of them without a change here.
QWidget* icons_page() {
  auto* page = new QWidget;
  auto* col = UI::vbox(14);
  page->setLayout(col);
  col->addWidget(UI::label("Icônes", 40, UI::INK, true));
  col->addWidget(UI::para(QStringLiteral("Les %1 pictogrammes, dessinés en code dans un carré unité : "
                                         "16, 24, 48 et 96 px, en encre puis en couleur.")
                              .arg(Icons::NAMES.size()),
                          17, UI::DIM));

  col->addWidget(Gallery::section("Tailles et couleurs"));
  auto* grid_box = new QWidget;
  auto* grid = new QGridLayout(grid_box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(12);
  constexpr int COLUMNS = 4;
  // Cards fill the grid row by row: with four columns, i = 6 goes to row 1, column 2.
  for (int i = 0; i < Icons::NAMES.size(); ++i) grid->addWidget(icon_card(Icons::NAMES[i]), i / COLUMNS, i % COLUMNS);
  col->addWidget(grid_box);

  col->addWidget(Gallery::section("Sur les touches",
                                  "icon_button : l'icône prend la couleur lisible sur la touche. "
                                  "La porte de « home » et le trou de « gear » s'inversent sur une icône claire."));
  auto* keys = UI::flow(10, 10);
  // Light and dark keys are mixed so that both choices of readable icon colour can be seen.
  const QList<QColor> key_colors{UI::ACCENT, UI::GOOD, UI::WHITE, UI::BAD, UI::GOLD, UI::INK};
  for (int i = 0; i < Icons::NAMES.size(); ++i) {
    // The colours repeat when they run out: the seventh icon, i = 6, gets ACCENT again. The empty
    // action means a click does nothing, and the tooltip gives the name, which is not written on
    // the key.
    auto* key = UI::icon_button(Icons::NAMES[i], {}, key_colors[i % key_colors.size()], 56);
    key->setToolTip(Icons::NAMES[i]);
    keys->addWidget(key);
  }
  auto* keys_box = new QWidget;
  keys_box->setLayout(keys);
  col->addWidget(keys_box);

  col->addWidget(Gallery::section("Nom inconnu", "Un nom hors de la liste dessine un simple disque au centre."));
  // This name has to stay out of Icons::NAMES, or the section would show a real icon instead of
  // the fallback.
  col->addWidget(Gallery::row("« licorne »", {new Icon("licorne", 24, UI::INK), new Icon("licorne", 48, UI::INK),
                                              new Icon("licorne", 96, UI::ACCENT)}));
  col->addStretch(1);
  return page;
}

const bool registered = Gallery::add_page("Icônes", 13, icons_page);

}  // namespace
