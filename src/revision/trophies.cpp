/*
 * Builds a page with a ladder of ranks beside a grid of badge cards, both read from the saved
 * progress when the screen is built. build() gives out the badges that are due first, so the count
 * in the header and the cards agree. The two panels sit in one box layout, kept in _columns, which
 * a resize turns from a row into a column when the window is narrow. The figures are not refreshed
 * afterwards.
 */
#include "trophies.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/french.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/tile_grid.h"
#include "kit/ui_factory.h"
#include "progress/achievements.h"
#include "progress/badges.h"

namespace {
// A disc holding an icon, as drawn on the badge cards.
class BadgeDisc : public QWidget {
 public:
  BadgeDisc(const QColor& disc, const QString& icon, const QColor& color) : _disc(disc), _icon(icon), _color(color) {
    setFixedSize(64, 64);
    // The disc is decoration: mouse events go through to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_disc);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // The icon is centred because 15 + 34 + 15 = 64, the side fixed in the constructor; change
    // these numbers together.
    Icons::paint(p, _icon, QRectF(15, 15, 34, 34), _color);
  }

 private:
  QColor _disc;
  QString _icon;
  QColor _color;
};
}  // namespace

// App::_show() calls this before build(), so the tint is ready when _ranks() hands it to its
// panel.
void TrophiesScreen::setup(QVariantMap&) {
  keyboard_nav = true;
  tint = UI::darkened(UI::GOLD, 0.1);
  music_name = "menu";
}

void TrophiesScreen::build() {
  Save::check_badges();  // badges due but not given yet show as won
  build_frame("Trophées",
              QString("%1 sur %2 · %3 XP")
                  .arg(French::count(Save::badge_count(), "badge", "badges"))
                  .arg(Save::BADGE_COUNT)
                  .arg(Save::xp()),
              true, "trophy");
  QVBoxLayout* column = scroll_area();
  auto* holder = new QWidget;
  _columns = new QBoxLayout(QBoxLayout::LeftToRight, holder);
  _columns->setContentsMargins(0, 0, 0, 0);
  _columns->setSpacing(22);
  // Side by side, stretch 0 against 1 gives the spare width to the badges, and the top alignment
  // keeps the shorter panel from being stretched.
  _columns->addWidget(_ranks(), 0, Qt::AlignTop);
  _columns->addWidget(_badges(), 1, Qt::AlignTop);
  column->addWidget(holder);
  column->addStretch();
  _fit_width();
}

void TrophiesScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _fit_width();
}

void TrophiesScreen::_fit_width() {
  // From build() too, so a narrow window never gets a first layout side by side.
  const bool narrow = width() < 1000;
  // _columns is null until build() has made it, so a resize before that changes nothing. A width
  // of 999 stacks the panels, 1000 sets them side by side.
  if (_columns) _columns->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QWidget* TrophiesScreen::_ranks() {
  auto* panel = UI::panel(UI::CARD, 20, tint);
  panel->setObjectName("Rangs");
  panel->setMinimumWidth(330);
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  col->addWidget(UI::label("Les rangs", 22, UI::INK, true));
  col->addWidget(UI::para("Chaque palier porte le nom d'un matériel ou d'un nombre du K-VZ.", 14, UI::DIM));
  const int current = Save::rank_index();
  // Index 0 is the lowest rank, so counting down puts the highest on top. With current at 2, rows
  // 2, 1 and 0 show a medal and those above a lock.
  for (int i = Save::RANK_COUNT - 1; i >= 0; --i) {
    const bool reached = i <= current;
    auto* row_box =
        i == current ? static_cast<QWidget*>(UI::panel(UI::blended(UI::WHITE, UI::GOLD, 0.2), 12)) : new QWidget;
    row_box->setObjectName(i == current ? "rang_actuel" : "rang");
    auto* row = new QHBoxLayout(row_box);
    row->setContentsMargins(i == current ? 0 : 22, 4, i == current ? 0 : 22, 4);
    row->setSpacing(10);
    row->addWidget(reached ? UI::icon("medal", UI::GOLD, 26) : UI::icon("lock", UI::with_alpha(UI::INK, 0.25), 26));
    row->addWidget(UI::label(Save::RANKS[i].name, 19, reached ? UI::INK : UI::DIM, i == current), 1);
    row->addWidget(UI::label(QString("%1 XP").arg(Save::RANKS[i].xp), 15, UI::DIM));
    col->addWidget(row_box);
  }
  const Save::RankProgress progress = Save::rank_progress();
  col->addSpacing(6);
  // At the last rank nothing is needed, so the bar is drawn full whatever the fraction; the text
  // below uses the same test.
  auto* bar = UI::progress_bar(progress.needed <= 0 ? 1.0 : progress.fraction, UI::GOLD, 12);
  bar->setObjectName("BarreRang");
  col->addWidget(bar);
  auto* next = UI::para(progress.needed <= 0 ? QStringLiteral("Rang maximal !")
                                             : QString("Encore %1 XP avant le rang suivant").arg(progress.needed),
                        15, UI::DIM);
  next->setObjectName("RangSuivant");
  col->addWidget(next);
  return panel;
}

QWidget* TrophiesScreen::_badges() {
  // Four columns of cards, fewer when the window or a larger text size leaves
  // them too narrow for a badge's name.
  auto* box = new TileGrid(4, 190, 14);
  box->setObjectName("Badges");
  int i = 0;
  for (const Save::Badge& badge : Save::BADGES) {
    const bool won = Save::has_badge(badge.id);
    auto* card = UI::panel(won ? UI::WHITE : QColor(0xf4, 0xf1, 0xea), 18, won ? UI::GOLD : UI::TRANSPARENT);
    card->setObjectName(QString("badge_") + badge.id);
    card->setProperty("won", won);
    card->setMinimumHeight(150);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    // A badge not yet won shows a lock instead of its icon, but keeps its name and description
    // readable.
    col->addWidget(new BadgeDisc(won ? UI::GOLD : UI::with_alpha(UI::INK, 0.08), won ? badge.icone : "lock",
                                 won ? UI::text_on(UI::GOLD) : UI::with_alpha(UI::INK, 0.3)),
                   0, Qt::AlignHCenter);
    col->addWidget(UI::para(badge.nom, 17, won ? UI::INK : UI::DIM, true, Qt::AlignHCenter));
    col->addWidget(UI::para(badge.desc, 13, UI::DIM, false, Qt::AlignHCenter));
    col->addStretch();
    box->add(card);
    // The value grows with each card: 0, 0.02, 0.04 and so on.
    Fx::appear(card, 0.02 * i++);
  }
  return box;
}
