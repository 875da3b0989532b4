/*
 * Draws the list of simulated administrations as a scrolling grid of tiles. setup() keeps the
 * optional chapter filter, then build() writes the header and makes one tile for each entry that
 * listed() returns, in that order. Content comes from Data and progress from Save, both read while
 * the tiles are built, so a tile shows the progress of that moment. A click on a tile opens the
 * "passation" screen with the entry's id, and the button of a filtered list replaces it with the
 * full one.
 */
#include "passations.h"

#include <QJsonArray>
#include <QVBoxLayout>
#include <algorithm>

#include "clinic/child.h"
#include "clinic/passation_play.h"
#include "content/data.h"
#include "core/json.h"
#include "kit/fx.h"
#include "kit/tile_grid.h"
#include "kit/ui_factory.h"
#include "progress/clinic_records.h"
#include "shell/app.h"

namespace {
// Also the colour of a tile whose chapter is not found in the data.
const QColor LIST_TINT(0x5b, 0x6e, 0xe1);
constexpr int FIGURE = 96;
// The chapter's pill: on a narrow tile, or at a large text size, its text
// wraps onto a second line instead of being cut.
QWidget* chapter_chip(const QString& text, const QColor& color) {
  UI::BoxStyle style = UI::flat(color, 14);
  style.content = QMargins(10, 3, 10, 4);
  auto* chip = new UI::Panel(style);
  chip->setObjectName("chapter_chip");
  // The chip lets mouse events through, so a click on it still counts as a click on the tile
  // beneath.
  chip->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* box = new QVBoxLayout(chip);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(UI::para(text, 13, UI::text_on(color), true));
  return chip;
}

}  // namespace

QList<QJsonObject> PassationsScreen::listed(const QString& chap) {
  QList<QJsonObject> out;
  for (const QJsonObject& p : Data::passations())
    if (chap.isEmpty() || Json::to_text(p.value("chap")) == chap) out.append(p);
  // Chapters numbered 3, 1, unknown, 1 come out as 1, 1, 3, unknown. The sort has to be the stable
  // one: std::sort could shuffle the entries of one chapter, which compare as equal.
  auto num = [](const QJsonObject& p) {
    const QJsonObject ch = Data::chapter(Json::to_text(p.value("chap")));
    return ch.isEmpty() ? 99 : Json::to_whole(ch.value("num"), 99);
  };
  std::stable_sort(out.begin(), out.end(), [&](const QJsonObject& a, const QJsonObject& b) { return num(a) < num(b); });
  return out;
}

void PassationsScreen::setup(QVariantMap& args) {
  // A missing argument gives an empty string, which means no filter and hides the "Toutes les
  // passations" button.
  _chap = args.value("chap").toString();
  tint = LIST_TINT;
  music_name = "calme";
  keyboard_nav = true;
}

void PassationsScreen::build() {
  // The total is the size of the whole collection even when a filter is on, so it can exceed the
  // number of tiles below.
  build_frame("Simulateur de passation",
              QString("Tu es l'examinateur : donne la bonne consigne, la bonne relance, puis cote. %1 / %2 passations "
                      "terminées.")
                  .arg(Save::passations_done())
                  .arg(Data::passations().size()),
              true, "users");
  if (!_chap.isEmpty()) {
    auto* all = UI::button(
        "Toutes les passations",
        [this] {
          if (app) app->replace("passations");
        },
        tint, 18);
    all->setObjectName("all_passations");
    top_right->addWidget(all, 0, Qt::AlignVCenter);
  }
  QVBoxLayout* column = scroll_area();
  _grid = new TileGrid(5, 190, 14);
  _grid->setObjectName("passations_grid");
  for (const QJsonObject& p : listed(_chap)) _grid->add(_tile(p));
  column->addWidget(_grid);
  auto* note = UI::para(Data::passations_note(), 14, UI::DIM);
  note->setObjectName("avertissement");
  column->addWidget(note);
  column->addStretch();
  int order = 0;
  // The value grows by 0.02 per tile (0, 0.02, 0.04…), so the tiles come in one after the other in
  // reading order.
  for (QWidget* tile : _grid->tiles()) Fx::appear(tile, 0.02 * order++);
}

QWidget* PassationsScreen::_tile(const QJsonObject& p) {
  const QString id = Json::to_text(p.value("id"));
  const QJsonObject ch = Data::chapter(Json::to_text(p.value("chap")));
  const QColor color = ch.isEmpty() ? LIST_TINT : UI::color_of(Data::chapter_color(Json::to_text(p.value("chap"))));
  const QJsonObject enfant = p.value("enfant").toObject();
  // The id is captured by value because the click comes long after the reference p has gone.
  auto* tile = UI::tile([this, id] { go("passation", {{"id", id}}); }, UI::CARD, color);
  tile->setObjectName("passation_" + id);
  tile->setMinimumHeight(270);
  QVBoxLayout* col = UI::tile_content(tile, 6);

  const bool done = Save::passation_done(id);
  auto* child = new ChildFigure;
  child->setObjectName("child");
  child->dress(enfant);
  child->set_mood(done ? "fier" : "content");
  child->setFixedSize(FIGURE, FIGURE);
  // Eighteen figures breathing at once would keep the list repainting: they
  // rest, and the one whose tile is pointed at or ringed comes to life.
  child->wake_with(tile);
  col->addWidget(child, 0, Qt::AlignHCenter);

  const QString chapter =
      ch.isEmpty()
          ? QStringLiteral("?")
          : QString("Étape %1 · %2").arg(Json::to_whole(ch.value("num"))).arg(Json::to_text(ch.value("titre")));
  col->addWidget(chapter_chip(chapter, color), 0, Qt::AlignLeft);
  auto* title = UI::para(Json::to_text(p.value("titre")), 17, UI::INK, true);
  col->addWidget(title);
  QString who = QString("%1 mois").arg(Json::to_whole(enfant.value("age"), 0));
  const QString classe = Json::to_text(enfant.value("classe"));
  if (!classe.isEmpty()) who += " · " + classe;
  col->addWidget(UI::label(who, 14, UI::DIM));
  col->addStretch();
  if (done) {
    auto* stars = UI::stars(Save::passation_best_stars(id), 3, 22);
    stars->setObjectName("tile_stars");
    col->addWidget(stars, 0, Qt::AlignLeft);
  } else {
    // Counted with the question types of the play screen, so the figure follows what
    // PassationScreen accepts. Once the passation is finished, the stars take this place.
    auto* count = UI::label(
        QString("%1 décisions").arg(StepRunScreen::playable_steps(p.value("etapes"), PassationScreen::TYPES, true)), 14,
        UI::DIM, true);
    count->setObjectName("tile_count");
    col->addWidget(count);
  }
  UI::pass_mouse(tile);
  return tile;
}
