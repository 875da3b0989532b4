// Gallery page of the clinic's child figure: its four moods at the list's
// tile size and at the play screen's, the three outfits of the passations
// (hair and sweater), a wide low area (sized by its height), and a mood
// outside the four, which draws as "content".
#include <QJsonObject>

#include "clinic/child.h"
#include "gallery.h"
#include "kit/ui.h"

namespace {

ChildFigure* figure(const QString& mood, int w, int h, const QJsonObject& enfant = {}) {
  auto* child = new ChildFigure;
  if (!enfant.isEmpty()) child->dress(enfant);
  child->set_mood(mood);
  child->setFixedSize(w, h);
  return child;
}

QList<QWidget*> moods(int d, const QJsonObject& enfant = {}) {
  QList<QWidget*> list;
  for (const QString& mood : ChildFigure::MOODS()) list << figure(mood, d, d, enfant);
  return list;
}

const bool registered = Gallery::add_page("Clinique · l'enfant", 90, [] {
  auto* page = new QWidget;
  auto* column = UI::vbox(12);
  column->setContentsMargins(24, 24, 24, 24);
  page->setLayout(column);
  column->addWidget(Gallery::section(
      "L'enfant de la passation",
      "Quatre humeurs : content, pensif (regard en l'air), fier (yeux plissés, sans clignement), perdu (sourcils)."));
  column->addWidget(Gallery::row("Tuile (96)", moods(96)));
  column->addWidget(Gallery::row("Jeu (160)", moods(160)));
  column->addWidget(Gallery::section("Tenues", "Les couleurs « cheveux » et « pull » des passations."));
  column->addWidget(Gallery::row("Blond, vert", moods(120, {{"cheveux", "#e0b050"}, {"pull", "#2fb36d"}})));
  column->addWidget(Gallery::row("Noir, rouge", moods(120, {{"cheveux", "#2b2440"}, {"pull", "#e5484d"}})));
  column->addWidget(
      Gallery::section("Cas limites", "Une zone large et basse (taille par la hauteur) ; une humeur inconnue."));
  column->addWidget(Gallery::row("Large", {figure("content", 420, 110), figure("inconnue", 110, 110)}));
  column->addStretch();
  return page;
});

}  // namespace
