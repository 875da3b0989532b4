/*
 * Builds the hub screen of one chapter from its content record and the saved progress. setup must
 * run before build, since it fixes the chapter, its record and the colour that the tile makers
 * read. build makes the tiles once and keeps the sheet, cards and quiz tiles in members; _reflow
 * then gives them their places, at the end of build and again on a resize. Progress figures are
 * read while a tile is made, so a tile shows the state of that moment. A click on a tile leaves
 * through go with the chapter id.
 */
#include "chapter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "content/data.h"
#include "content/selection.h"
#include "content/workshop_types.h"
#include "core/json.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/srs.h"

namespace {
// Three workshop tiles fit side by side at 1280 px.
constexpr int ATELIER_W = 205;
// The scroll column's own margins, left and right together.
constexpr int SCROLL_SIDES = 6 + 18;

}  // namespace

QString ChapterScreen::atelier_icon(const QString& type) { return Data::workshop_icon(type); }

// Only a missing or empty id falls back to "classification"; another id is taken as it is. The
// arguments are read and not written back.
void ChapterScreen::setup(QVariantMap& args) {
  _chap_id = args.value("id").toString();
  if (_chap_id.isEmpty()) _chap_id = "classification";
  _ch = Data::chapter(_chap_id);
  _color = UI::color_of(Data::chapter_color(_chap_id));
  tint = _color;
  music_name = "menu";
  keyboard_nav = true;
}

void ChapterScreen::build() {
  Save::check_badges();
  QString icon = Json::to_text(_ch.value("icone"));
  if (icon.isEmpty()) icon = "star";
  build_frame(QString("Étape %1 · %2").arg(Json::to_whole(_ch.value("num"))).arg(Json::to_text(_ch.value("titre"))),
              Json::to_text(_ch.value("sous_titre")), true, icon);
  // Goes in before the mastery chip, so the button comes first in the layout when there is one.
  _passation_button();
  top_right->addWidget(_mastery_chip(), 0, Qt::AlignVCenter);

  auto* body = new QBoxLayout(QBoxLayout::LeftToRight);
  _body = body;
  body->setSpacing(18);
  auto* left = new QVBoxLayout;
  _left = left;
  left->setSpacing(16);
  _fiche = _fiche_tile();
  _cards = _cards_tile();
  left->addWidget(_fiche, 1);
  left->addWidget(_cards);
  // The left column must be item 0 of the body and the right one item 1: _reflow sets their
  // stretch by these indexes. The 2 to 3 split is also counted on there when it works out the room
  // for the quiz tiles.
  body->addLayout(left, 2);
  auto* right = new QVBoxLayout;
  right->setSpacing(0);
  body->addLayout(right, 3);
  content->addLayout(body, 1);

  QVBoxLayout* column = scroll_area(right);
  _column = column;
  column->addWidget(UI::label("Les quiz", 22, UI::INK, true));
  // The three levels share a row, or wrap onto more rows on a narrow window.
  _quizzes = new QGridLayout;
  _quizzes->setSpacing(14);
  // The tiles are made in level order but put in no grid cell yet; _reflow does that once it knows
  // how many columns fit.
  for (int level = 1; level <= 3; ++level) _quiz_tiles << _quiz_tile(level);
  column->addLayout(_quizzes);
  const QJsonArray ateliers = _ch.value("atelier").toArray();
  // A chapter without workshops gets no heading either.
  if (!ateliers.isEmpty()) {
    column->addWidget(UI::label("Les ateliers", 22, UI::INK, true));
    auto* flow = UI::flow(14, 14);
    // The position in the array goes along as the workshop's index, because saved results are
    // looked up by it. Reordering a chapter's workshops would therefore attach old results to
    // other ones.
    for (int i = 0; i < ateliers.size(); ++i) flow->addWidget(_atelier_tile(ateliers[i].toObject(), i));
    column->addLayout(flow);
  }
  column->addStretch();
  // Needed even if no resize follows: until this call the quiz tiles are in no layout, and on a
  // narrow window the sheet and cards are still in the side column.
  _reflow();

  // The tiles fade in one after another, as the map's markers do.
  int order = 0;
  // Run after _reflow, and over all descendants, so it finds the sheet and cards in whichever
  // column they ended up. The order is that of the object tree, not of the screen; the third tile
  // found gets 0.06.
  for (QWidget* tile : findChildren<UI::Tile*>()) Fx::appear(tile, 0.03 * order++);
}

// Adds nothing when no simulation belongs to this chapter, a direct link when there is exactly
// one, and a link to the list narrowed to this chapter when there are more. Three matches give
// "Passations (3)", with the three titles in the tooltip.
void ChapterScreen::_passation_button() {
  QList<QJsonObject> own;
  for (const QJsonObject& p : Data::passations())
    if (Json::to_text(p.value("chap")) == _chap_id) own.append(p);
  if (own.isEmpty()) return;
  UI::KeyButton* button;
  if (own.size() == 1) {
    const QJsonObject p = own.first();
    // Copied out of the record so that the click handler holds its own id after this function
    // returns.
    const QString id = Json::to_text(p.value("id"));
    button = UI::button(
        "Passation : " + Json::to_text(p.value("enfant").toObject().value("nom")),
        [this, id] {
          go("passation", {{"id", id}});
        },
        _color, 18);
    button->setToolTip("Simuler la passation : " + Json::to_text(p.value("titre")));
  } else {
    QStringList titles;
    for (const QJsonObject& p : own) titles << Json::to_text(p.value("titre"));
    button = UI::button(
        QString("Passations (%1)").arg(own.size()),
        [this] {
          go("passations", {{"chap", _chap_id}});
        },
        _color, 18);
    button->setToolTip(titles.join(", "));
  }
  // Both forms of the button share this name, so a lookup by name needn't know how many
  // simulations there are.
  button->setObjectName("Passation");
  top_right->addWidget(button, 0, Qt::AlignVCenter);
}

// Mastery comes as a fraction: 0.456 reads "46 %" after rounding, while the bar gets the unrounded
// value.
QWidget* ChapterScreen::_mastery_chip() {
  const double mastery = Save::mastery(_chap_id);
  auto* chip = new UI::Panel(UI::flat(UI::CARD, 16, 0, UI::LINE, 6));
  chip->setObjectName("mastery");
  chip->setToolTip("Monte quand tu réponds juste plusieurs fois, à quelques jours d'intervalle.");
  auto* box = new QVBoxLayout(chip);
  box->setContentsMargins(14, 6, 14, 8);
  box->setSpacing(2);
  auto* row = UI::hbox(8);
  row->addWidget(UI::label("Maîtrise", 15, UI::DIM));
  auto* percent = UI::label(QString("%1 %").arg(std::lround(mastery * 100)), 15, UI::INK, true);
  percent->setObjectName("mastery_percent");
  row->addWidget(percent);
  box->addLayout(row);
  box->addWidget(UI::progress_bar(mastery, _color, 8, 120));
  return chip;
}

// Lists at most eight section titles, then tells how many are left. The chip at the bottom depends
// on the saved "fiche" flag of the chapter.
QWidget* ChapterScreen::_fiche_tile() {
  const QJsonArray fiche = _ch.value("fiche").toArray();
  auto* tile = UI::tile([this] { go("fiche", {{"id", _chap_id}}); });
  tile->setObjectName("fiche_tile");
  QVBoxLayout* column = UI::tile_content(tile, 8);
  auto* head = UI::hbox(12);
  head->addWidget(UI::icon("book", _color, 36));
  auto* titles = UI::vbox(0);
  titles->addWidget(UI::label("La fiche de cours", 21, UI::INK, true));
  auto* count = UI::para(QString("%1 rubriques · support, oral, compléments").arg(fiche.size()), 14, UI::DIM);
  count->setObjectName("fiche_count");
  titles->addWidget(count);
  head->addLayout(titles, 1);
  column->addLayout(head);
  for (int i = 0; i < fiche.size() && i < 8; ++i) {
    auto* line = UI::label("• " + Json::to_text(fiche[i].toObject().value("titre")), 15, UI::INK);
    line->setObjectName("fiche_line");
    line->set_elide(true);
    column->addWidget(line);
  }
  // The count announces every section: say that the list goes on.
  if (fiche.size() > 8) {
    const qsizetype more = fiche.size() - 8;
    // Both %2 marks take the same plural ending: nine sections give "… et 1 autre rubrique",
    // eleven give "… et 3 autres rubriques".
    auto* rest = UI::label(QString("… et %1 autre%2 rubrique%2").arg(more).arg(more > 1 ? "s" : ""), 15, UI::DIM);
    rest->setObjectName("fiche_more");
    column->addWidget(rest);
  }
  column->addStretch();
  const bool read = Json::to_bool(Save::_chap_view(_chap_id).value("fiche"));
  auto* chip = read ? UI::chip("Lue ✓", UI::GOOD) : UI::chip("À lire", _color);
  chip->setObjectName("fiche_chip");
  column->addWidget(chip, 0, Qt::AlignLeft);
  UI::pass_mouse(tile);
  return tile;
}

// The second number counts the cards due in this chapter alone, as the tile opens the cards in
// "chap" mode for the same id.
QWidget* ChapterScreen::_cards_tile() {
  const int cards = _ch.value("cartes").toArray().size();
  const int due = Save::due_cards(_chap_id).size();
  auto* tile = UI::tile([this] { go("cards", {{"mode", "chap"}, {"id", _chap_id}}); });
  tile->setObjectName("cards_tile");
  QVBoxLayout* column = UI::tile_content(tile, 4);
  auto* head = UI::hbox(12);
  head->addWidget(UI::icon("cards", _color, 36));
  auto* titles = UI::vbox(0);
  titles->addWidget(UI::label("Les cartes mémoire", 21, UI::INK, true));
  auto* count = UI::para(QString("%1 cartes · %2 à revoir aujourd'hui").arg(cards).arg(due), 14, UI::DIM);
  count->setObjectName("cards_count");
  titles->addWidget(count);
  head->addLayout(titles, 1);
  column->addLayout(head);
  UI::pass_mouse(tile);
  return tile;
}

// The first case that fits wins: star, then best score, then the goal. With no star and a best of
// 55 the text is "Record : 55 %"; with a best of 0 it is the goal. A level outside 1..3 is
// clamped, so 5 reads the entry of level 3.
QString ChapterScreen::quiz_footer(const QString& chap_id, int level) {
  const QJsonObject entry = Save::_chap_view(chap_id);
  const int i = std::clamp(level - 1, 0, 2);
  // Only a JSON true counts as won. A list that is too short yields an undefined value, which
  // compares unequal and so reads as not won.
  if (entry.value("etoiles").toArray().at(i) == QJsonValue(true)) return QStringLiteral("Étoile gagnée ✓");
  const qint64 best = Json::to_whole64(entry.value("meilleur").toArray().at(i), 0, 0, 100);
  if (best > 0) return QString("Record : %1 %").arg(best);
  return QStringLiteral("70 % pour l'étoile");
}

// Needs a level from 1 to 3, as build passes: unlike quiz_footer, it indexes the level names
// without clamping.
QWidget* ChapterScreen::_quiz_tile(int level) {
  // Must stay the same test as in quiz_footer, or the green bold footer could disagree with its
  // own text.
  const bool won = Save::_chap_view(_chap_id).value("etoiles").toArray().at(level - 1) == QJsonValue(true);
  const double fade = won ? 1.0 : 0.45;
  auto* tile = UI::tile(
      [this, level] {
        go("quiz", {{"mode", "chap"}, {"id", _chap_id}, {"niveau", level}});
      },
      UI::CARD, UI::with_alpha(_color, fade));
  tile->setObjectName(QString("quiz_%1").arg(level));
  QVBoxLayout* column = UI::tile_content(tile, 6);
  // The number of stars stands for the level, not for what was earned; winning shows in their
  // strength, 1.0 against 0.45.
  column->addWidget(UI::stars(level, 3, 22, fade), 0, Qt::AlignLeft);
  column->addWidget(UI::label(QString("Niveau %1").arg(level), 21, UI::INK, true));
  column->addWidget(UI::label(QString::fromUtf8(Data::LEVEL_NAMES[level - 1]), 15, UI::DIM));
  column->addStretch();
  auto* footer = UI::label(quiz_footer(_chap_id, level), 14, won ? UI::GOOD : UI::DIM, won);
  footer->setObjectName("quiz_footer");
  column->addWidget(footer);
  UI::pass_mouse(tile);
  return tile;
}

QWidget* ChapterScreen::_atelier_tile(const QJsonObject& entry, int index) {
  const QString icon = atelier_icon(Json::to_text(entry.value("type")));
  // A stored number, even 0, means played. This keeps a workshop finished without a star apart
  // from one never tried, which shows its stars paler.
  const bool played = Save::_chap_view(_chap_id).value("ateliers").toObject().value(QString::number(index)).isDouble();
  const int stars = Save::atelier_stars(_chap_id, index);
  auto* tile = UI::tile([this, index] { go("atelier", {{"id", _chap_id}, {"index", index}}); });
  tile->setObjectName(QString("atelier_%1").arg(index));
  tile->setFixedWidth(ATELIER_W);
  tile->setMinimumHeight(170);
  // A large pale copy of the icon as decoration, behind the texts.
  auto* decoration = UI::icon(icon, UI::with_alpha(_color, 0.12), 96);
  // The decoration is a plain child outside the layout, so it takes no room from the texts. Its
  // place relies on the fixed tile width: x is 205 - 104 = 101, and a 96 px icon ends 8 px before
  // the right edge.
  decoration->setParent(tile);
  decoration->move(ATELIER_W - 104, 62);
  decoration->lower();
  QVBoxLayout* column = UI::tile_content(tile, 6);
  auto* head = UI::hbox(8);
  head->addWidget(UI::icon(icon, _color, 28));
  head->addStretch();
  QWidget* star_widget = UI::stars(stars, 3, 18, played ? 1.0 : 0.4);
  star_widget->setObjectName(played ? "stars_played" : "stars_unplayed");
  head->addWidget(star_widget);
  column->addLayout(head);
  QString title = Json::to_text(entry.value("titre"));
  if (title.isEmpty()) title = "Atelier";
  column->addWidget(UI::para(title, 17, UI::INK, true));
  const QString instruction = Json::to_text(entry.value("consigne"));
  auto* consigne = UI::para(instruction, 14, UI::DIM);
  consigne->setObjectName("atelier_consigne");
  // Three lines at most, so the tiles of a row keep one height; the
  // workshop's own screen gives the instruction whole, and so does the tip.
  consigne->set_max_lines(3);
  tile->setToolTip(instruction);
  column->addWidget(consigne);
  column->addStretch();
  UI::pass_mouse(tile);
  return tile;
}

void ChapterScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _reflow();
}

// Safe to call at each resize, even before build has made the layouts. It turns the body, moves
// the sheet and cards if they are in the wrong column, then lays out the quiz tiles again if the
// column count changed.
void ChapterScreen::_reflow() {
  if (!_body || !_quizzes || !_column) return;
  // On an upright tablet or a narrow window the two columns would not fit
  // side by side: the sheet and the cards go above, the quizzes below.
  const bool stacked = width() < STACK_BELOW_W;
  _body->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // Stacked, the left column is empty, so it gets no share and the scrolling part takes the
  // height.
  _body->setStretch(0, stacked ? 0 : 2);
  _body->setStretch(1, stacked ? 1 : 3);
  // Stacked, the sheet and the cards scroll with the rest, above the quizzes.
  const bool inside = _column->indexOf(_fiche) >= 0;
  // Widgets move only when the window crosses the limit; other resizes leave them where they are.
  if (stacked && !inside) {
    _left->removeWidget(_fiche);
    _left->removeWidget(_cards);
    _column->insertWidget(0, _fiche);
    _column->insertWidget(1, _cards);
  } else if (!stacked && inside) {
    _column->removeWidget(_fiche);
    _column->removeWidget(_cards);
    _left->addWidget(_fiche, 1);
    _left->addWidget(_cards);
  }
  const int sides = 2 * frame_side();
  // Side by side, the right column has three fifths of what remains after the frame and the 18 px
  // gap, which must match the spacing and stretches set in build.
  const int room = stacked ? width() - sides : (width() - sides - 18) * 3 / 5;
  // A tile is as wide as its texts need at the current text size, and never narrower than the least width.
  int tile_w = QUIZ_TILE_MIN_W;
  for (QWidget* tile : _quiz_tiles) tile_w = std::max(tile_w, tile->minimumSizeHint().width());
  // n tiles need n widths and n - 1 gaps, hence the extra 14. With 200 px tiles, a room of 652
  // gives 642 / 214 = 3 columns and 651 gives 2. The clamp keeps one column however narrow the
  // window is.
  const int columns = std::clamp((room - SCROLL_SIDES + 14) / (tile_w + 14), 1, 3);
  // The count starts at 0, so the first call gets past this and places the tiles.
  if (columns == _quiz_columns) return;
  _quiz_columns = columns;
  for (QWidget* tile : _quiz_tiles) _quizzes->removeWidget(tile);
  // A column no longer in use must lose its stretch, or it would keep an empty share of the width.
  for (int c = 0; c < 3; ++c) _quizzes->setColumnStretch(c, c < columns ? 1 : 0);
  // With two columns, the tiles land at (0,0), (0,1) and (1,0).
  for (int i = 0; i < _quiz_tiles.size(); ++i) _quizzes->addWidget(_quiz_tiles[i], i / columns, i % columns);
}
