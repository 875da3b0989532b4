/*
 * Builds the menu of clinical cases: one tile per case record, then a last tile that opens the
 * coloring game. build() fills the grid in the order Data::cases() gives, and a click on a tile
 * goes to the "case" screen with that record's id. The solved mark and score on each tile are read
 * from the save while the tile is built, so they show the progress at that moment.
 */
#include "cases.h"

#include <QJsonArray>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include "clinic/case_play.h"
#include "content/data.h"
#include "core/json.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/tile_grid.h"
#include "kit/ui_factory.h"
#include "progress/clinic_records.h"

namespace {
// Same color as CaseScreen::DEFAULT_COLOR and as the fallback in _case_tile(); change the three
// together, or a case without a color looks different in the list and once opened.
const QColor LIST_TINT(0x22, 0xa8, 0xb8);
constexpr int AVATAR = 54;
}  // namespace

// Trims first, so that a name made only of spaces gives "?" like an empty one, and " élodie" gives
// "É".
QString CasesScreen::initial(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("?");
  // The first grapheme, whole: a letter with its combining accents ("É"
  // written as E and U+0301), a character outside the BMP (two UTF-16 units).
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
  // toNextBoundary() returns -1 when it finds no boundary; one code unit is then taken instead.
  const qsizetype end = graphemes.toNextBoundary();
  return trimmed.left(end > 0 ? end : 1).toUpper();
}

void CasesScreen::setup(QVariantMap&) {
  tint = LIST_TINT;
  music_name = "calme";
  keyboard_nav = true;
}

void CasesScreen::build() {
  build_frame("Cas cliniques", "Les enfants présentés en formation : observe, raisonne, conclus.", true, "loupe");
  QVBoxLayout* column = scroll_area();
  _grid = new TileGrid(3, 250, 18);
  _grid->setObjectName("cases_grid");
  for (const QJsonObject& c : Data::cases()) _grid->add(_case_tile(c));
  _grid->add(_profile_tile());
  column->addWidget(_grid);
  column->addStretch();
  int order = 0;
  // Each tile gets 0.03 more than the one before it (0, 0.03, 0.06 and so on), so they appear one
  // after the other, the profile tile last.
  for (QWidget* tile : _grid->tiles()) Fx::appear(tile, 0.03 * order++);
}

QWidget* CasesScreen::_case_tile(const QJsonObject& c) {
  const QString id = Json::to_text(c.value("id"));
  const QString couleur = Json::to_text(c.value("couleur"));
  const QColor color = UI::color_of(couleur.isEmpty() ? QStringLiteral("#22a8b8") : couleur);
  // The callback copies the id because c is a reference to the caller's record, which need not
  // exist any more when the click comes.
  auto* tile = UI::tile([this, id] { go("case", {{"id", id}}); }, UI::CARD, color);
  tile->setObjectName("case_" + id);
  tile->setMinimumHeight(220);
  QVBoxLayout* col = UI::tile_content(tile, 8);

  auto* head = UI::hbox(12);
  const QString nom = Json::to_text(c.value("nom"));
  // A corner radius of half the side, 27 for 54, turns the square panel into a disc.
  auto* avatar = new UI::Panel(UI::flat(color, AVATAR / 2.0));
  avatar->setFixedSize(AVATAR, AVATAR);
  auto* avatar_box = new QVBoxLayout(avatar);
  avatar_box->setContentsMargins(0, 0, 0, 0);
  auto* letter = UI::label(initial(nom), 26, UI::text_on(color), true, Qt::AlignCenter);
  letter->setObjectName("avatar");
  avatar_box->addWidget(letter);
  head->addWidget(avatar);
  auto* names = UI::vbox(0);
  auto* name = UI::label(nom, 22, UI::INK, true);
  // The name and the age are cut short when they do not fit, so a long one cannot widen its tile
  // and upset the grid.
  name->set_elide(true);
  name->setObjectName("case_name");
  names->addWidget(name);
  auto* age = UI::label(Json::to_text(c.value("age")), 15, UI::DIM);
  age->set_elide(true);
  names->addWidget(age);
  head->addLayout(names, 1);
  col->addLayout(head);

  auto* resume = UI::para(Json::to_text(c.value("resume")), 15, UI::INK);
  col->addWidget(resume);
  col->addStretch();

  // The steps a run plays, as the stored score counts them.
  const int total = StepRunScreen::playable_steps(c.value("etapes"), CaseScreen::TYPES, false);
  auto* foot = UI::hbox(8);
  auto* count = UI::label(QString("%1 étapes").arg(total), 14, UI::DIM);
  count->setObjectName("case_count");
  foot->addWidget(count, 0, Qt::AlignVCenter);
  foot->addStretch();
  // Both numbers must count the same steps: a stored score of 4 in a case of 6 playable steps
  // reads "Résolu · 4/6".
  UI::Chip* chip = Save::case_solved(id)
                       ? UI::chip(QString("Résolu · %1/%2").arg(Save::case_score(id)).arg(total), UI::GOOD, 14)
                       : UI::chip("À résoudre", color, 14);
  chip->setObjectName("case_chip");
  foot->addWidget(chip, 0, Qt::AlignVCenter);
  col->addLayout(foot);
  // Comes after the last addLayout(): widgets in a nested layout become children of the tile only
  // once that layout is attached to it.
  UI::pass_mouse(tile);
  return tile;
}

QWidget* CasesScreen::_profile_tile() {
  auto* tile = UI::tile([this] { go("profil"); }, UI::CARD, UI::GOOD);
  tile->setObjectName("profil_tile");
  tile->setMinimumHeight(220);
  QVBoxLayout* col = UI::tile_content(tile, 8);
  col->addWidget(UI::icon("palette", UI::GOOD, 48));
  col->addWidget(UI::label("Profil à colorier", 22, UI::INK, true));
  col->addWidget(UI::para("Entraîne-toi à colorier le profil logique : vert, orange, rouge… ou rien !", 15, UI::INK));
  col->addStretch();
  UI::pass_mouse(tile);
  return tile;
}
