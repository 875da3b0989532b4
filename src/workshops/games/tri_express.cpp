/*
 * Sorts labels into bins by dragging the card, clicking a bin or pressing its digit; all three
 * lead to choose(). From there _right() flies the card into the bin and _wrong() sends it back to
 * its place, and both advance _i after a delay and call _show_card(). _busy closes choose() from
 * an answer until the next card is shown, so a card is answered once. The card is a child of the
 * game itself, outside the layouts: it can travel over the bins, and center_card() has to place
 * it.
 */
#include "workshops/games/tri_express.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "content/selection.h"
#include "kit/anim.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/transform_effect.h"
#include "kit/ui.h"

namespace {

constexpr int CARD_MIN_W = 560;
constexpr int CARD_MIN_H = 120;
constexpr int CARD_MAX_W = 900;
constexpr int BIN_MIN_W = 150;  // narrower bins go on a second row
constexpr int BIN_GAP = 14;
constexpr double TILT_PER_PX = 0.001;
constexpr double TILT_MAX = 0.2;

UI::BoxStyle bin_box(const QColor& c, double tint, bool pressed) {
  UI::BoxStyle s = UI::flat(UI::blended(UI::WHITE, c, tint), 22, 3, UI::with_alpha(c, 0.6));
  // The bottom edge loses 4 px and the top gains 4 px of inset, so a pressed bin seems to sink
  // while its outer height stays the same.
  s.border.setBottom(pressed ? 3 : 7);
  s.inset = QMarginsF(0, pressed ? 4 : 0, 0, 0);
  return s;
}

}  // namespace

// ---- Card ----

TriCard::TriCard(TriExpressGame* game) : UI::Panel(UI::BoxStyle{}, game), _game(game) {
  UI::BoxStyle s = UI::flat(UI::WHITE, 24, 0, UI::LINE, 14);
  s.border.setBottom(7);
  s.border_color = game->color();
  set_style(s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(30, 18, 30, 13);  // 20 below, less the 7-px edge
  _label = UI::para(QString(), 26, UI::INK, true, Qt::AlignCenter);
  // The label lets the mouse through, so that a press on the text starts the drag on the card.
  _label->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(_label);
  setCursor(Qt::OpenHandCursor);
}

void TriCard::set_text(const QString& text) { _label->setText(text); }
QString TriCard::text() const { return _label->text(); }

void TriCard::set_tilt(double radians) {
  _tilt = radians;
  // Upright with no effect in place: there is nothing to undo, so none is created just to be
  // released.
  if (radians == 0 && !TransformEffect::of(this)) return;
  if (auto* fx = TransformEffect::ensure(this)) fx->setRotation(radians);
  if (radians == 0) TransformEffect::release(this);
}

void TriCard::end_drag() {
  if (!_dragging) return;
  _dragging = false;
  setCursor(Qt::OpenHandCursor);
}

void TriCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _game->busy() || _game->over()) return;
  _dragging = true;
  // Global positions are used because the card moves with the pointer, which would shift local
  // ones.
  _last = event->globalPosition().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void TriCard::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) return;
  const QPoint now = event->globalPosition().toPoint();
  const QPoint d = now - _last;
  _last = now;
  move(pos() + d);
  // The tilt adds up over the drag: 50 px to the right gives 0.05 rad, and 200 px reach the limit.
  set_tilt(std::clamp(_tilt + d.x() * TILT_PER_PX, -TILT_MAX, TILT_MAX));
}

void TriCard::mouseReleaseEvent(QMouseEvent* event) {
  // A hold already ended by choose() is ignored here.
  if (!_dragging || event->button() != Qt::LeftButton) return;
  end_drag();
  const int bin = _game->bin_at(event->globalPosition().toPoint());
  if (bin >= 0 && !_game->busy()) {
    _game->choose(bin);
  } else {
    set_tilt(0);
    _game->center_card();
  }
}

// ---- Game ----

void TriExpressGame::start() {
  TriExpressRules::read(cfg(), &_entry, nullptr);
  _order = Data::shuffled(_entry.items, &rng());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);
  _stage = new QWidget;
  _stage->setObjectName(QStringLiteral("Stage"));
  // The stage can be resized after start() too, and the card, which no layout manages, has to
  // follow it.
  _stage->installEventFilter(this);
  column->addWidget(_stage, 1);

  _bin_grid = new QGridLayout;
  _bin_grid->setContentsMargins(0, 0, 0, 0);
  _bin_grid->setSpacing(BIN_GAP);
  const QColor c = color();
  for (int k = 0; k < _entry.bins.size(); ++k) {
    auto* bin = new UI::KeyButton;
    bin->setObjectName(QStringLiteral("Bin%1").arg(k + 1));
    bin->set_looks({bin_box(c, 0.10, false),
                    bin_box(c, 0.20, false),
                    bin_box(c, 0.20, true),
                    bin_box(c, 0.10, false),
                    UI::INK,
                    UI::INK,
                    {},
                    {}});
    bin->setMinimumHeight(140);
    bin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* inside = new QVBoxLayout(bin);
    inside->setContentsMargins(8, 8, 8, 6);
    inside->setSpacing(4);
    inside->addStretch(1);
    inside->addWidget(UI::chip(QString::number(k + 1), c, 14), 0, Qt::AlignHCenter);
    inside->addWidget(UI::para(_entry.bins.at(k), 20, UI::darkened(c, 0.3), true, Qt::AlignCenter));
    auto* count = UI::label(QString(), 15, UI::DIM, false, Qt::AlignCenter);
    inside->addWidget(count);
    inside->addStretch(1);
    UI::pass_mouse(bin);
    connect(bin, &QAbstractButton::clicked, this, [this, k] { choose(k); });
    _bins << bin;
    _count_lines << count;
    _counts << 0;
  }
  auto* bins = new QWidget;
  bins->setMinimumHeight(150);
  bins->setLayout(_bin_grid);
  _layout_bins();
  column->addWidget(bins);

  _card = new TriCard(this);
  _card->setObjectName(QStringLiteral("Card"));
  _card->raise();
  _card->show();
  _i = 0;
  _show_card();
}

void TriExpressGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  _layout_bins();
}

void TriExpressGame::_layout_bins() {
  if (!_bin_grid || _bins.isEmpty()) return;
  const int n = int(_bins.size());
  // All in one row when each gets BIN_MIN_W, else balanced rows (4 in 2 + 2).
  int columns = std::clamp((std::max(1, width()) + BIN_GAP) / (BIN_MIN_W + BIN_GAP), 1, n);
  // At 600 px, 614 / 164 allows 3 columns for 4 bins; that means 2 rows, and sharing 4 bins over 2
  // rows gives 2 columns.
  if (columns < n) {
    const int rows = (n + columns - 1) / columns;
    columns = (n + rows - 1) / rows;
  }
  if (columns == _columns) return;
  _columns = columns;
  for (UI::KeyButton* bin : _bins) _bin_grid->removeWidget(bin);
  // The grid keeps its old column count, so stretches left from a wider arrangement would still
  // take room.
  for (int c = 0; c < _bin_grid->columnCount(); ++c) _bin_grid->setColumnStretch(c, 0);
  for (int k = 0; k < n; ++k) _bin_grid->addWidget(_bins.at(k), k / columns, k % columns);
  for (int c = 0; c < columns; ++c) _bin_grid->setColumnStretch(c, 1);
}

bool TriExpressGame::eventFilter(QObject* watched, QEvent* event) {
  // Not during a drag, or a resize would pull the card from under the pointer.
  if (watched == _stage && event->type() == QEvent::Resize && _card && !_card->dragging()) center_card();
  return Game::eventFilter(watched, event);
}

void TriExpressGame::center_card() {
  if (!_card || !_stage) return;
  // Stage and card share the game as parent, so the stage's geometry serves directly as card
  // coordinates.
  const QRect stage = _stage->geometry();
  // Wide enough for the label on one line when the stage allows it.
  const int one_line = QFontMetrics(UI::font_px(26, true)).horizontalAdvance(_card->text()) + 70;
  // The stage wins over CARD_MIN_W: a stage of 400 px gives a card of 400 px, with 200 as the
  // floor.
  const int w = std::min(std::clamp(one_line, CARD_MIN_W, CARD_MAX_W), std::max(200, stage.width()));
  const int h = std::max(CARD_MIN_H, _card->heightForWidth(w));
  _card->setGeometry(stage.center().x() - w / 2, stage.center().y() - h / 2, w, h);
}

void TriExpressGame::_show_card() {
  // _busy is not cleared on this way out, so the last answer leaves the game closed to more.
  if (_i >= _order.size()) {
    end_game(_success, int(_order.size()));
    return;
  }
  _card->set_text(item().text);
  tell(item().text);
  status(QStringLiteral("Étiquette %1 / %2").arg(_i + 1).arg(_order.size()));
  _card_shown_at = play_time();
  _card->set_tilt(0);
  center_card();
  Anim(_card,
       [card = _card](double s) {
         if (auto* fx = TransformEffect::ensure(card)) {
           fx->setScale(s);
           // The flight into a bin fades the card to 0, so a new card is made opaque again.
           fx->setOpacity(1);
         }
         // OutBack goes past 1 before settling, so a test with >= would drop the effect in the
         // middle of the bounce.
         if (s == 1.0) TransformEffect::release(card);
       })
      .from(0.6)
      .to(1.0)
      .duration(0.22)
      .easing(QEasingCurve::OutBack)
      .on(scheduler())
      .start();
  _busy = false;
}

int TriExpressGame::bin_at(const QPoint& global) const {
  // The point is tested in each bin's own coordinates; the gaps between bins belong to none and
  // give -1.
  for (int k = 0; k < _bins.size(); ++k)
    if (_bins.at(k)->rect().contains(_bins.at(k)->mapFromGlobal(global))) return k;
  return -1;
}

QPointF TriExpressGame::_top_centre(QWidget* w) const { return QPointF(w->mapTo(this, QPoint(w->width() / 2, 0))); }

void TriExpressGame::choose(int bin) {
  if (_busy || over() || _i >= _order.size() || bin < 0 || bin >= _bins.size()) return;
  _busy = true;
  // A key or a tap while the card is held answers for it: the hold ends here,
  // so its release cannot sort the next card too.
  _card->end_drag();
  if (item().bin == bin)
    _right(bin);
  else
    _wrong(bin);
}

void TriExpressGame::_right(int bin) {
  ++_success;
  // Raised before the points are worked out, so a first right answer counts as a streak of 1. The
  // bursts go from 18 pieces at three in a row to 24 from six on.
  ++_streak;
  UI::KeyButton* target = _bins.at(bin);
  good_feedback(_top_centre(target), TriExpressRules::points(card_time(), _streak));
  // A small burst from the third right answer in a row, growing with the
  // streak as its points do (up to six), so a long streak of quick answers
  // does not pile up bursts of ever more pieces over the bins.
  if (_streak >= 3) Fx::confetti(this, _top_centre(target), 12 + 2 * std::min(_streak, 6), 0.5);
  const QPointF from = _card->pos();
  // The top-left corner that puts the card's centre on the bin's centre.
  const QPointF to =
      QPointF(target->mapTo(this, target->rect().center())) - QPointF(_card->width() / 2.0, _card->height() / 2.0);
  Anim(_card,
       [card = _card, from, to](double t) {
         card->move((from + (to - from) * t).toPoint());
         if (auto* fx = TransformEffect::ensure(card)) {
           fx->setScale(1.0 - 0.7 * t);
           fx->setOpacity(1.0 - t);
         }
       })
      .from(0)
      .to(1)
      .duration(0.25)
      .easing(QEasingCurve::InQuad)
      .on(scheduler())
      .done([this, bin] {
        // The bin's count goes up when the card lands, not when it is chosen, and _i moves on just
        // before _show_card() reads it.
        ++_counts[bin];
        _count_lines.at(bin)->setText(TriExpressRules::count_line(_counts.at(bin)));
        Fx::pop(_bins.at(bin), 1.05);
        ++_i;
        _show_card();
      })
      .start();
}

void TriExpressGame::_wrong(int bin) {
  _streak = 0;
  // A card dropped on the wrong bin goes back upright to its place, not
  // left tilted over the bin through the pause.
  _card->set_tilt(0);
  center_card();
  bad_feedback(_bins.at(bin));
  say(QStringLiteral("C'était : « %1 »").arg(_entry.bins.at(item().bin)), 2.2);
  Fx::pop(_bins.at(item().bin), 1.08);
  // A wrong card is not dealt again: _i advances as for a right one, once there was time to see
  // the answer.
  after(0.9, [this] {
    ++_i;
    _show_card();
  });
}

bool TriExpressGame::handle_key(QKeyEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int bin = TriExpressRules::bin_of_digit(UI::digit_of(event), int(_bins.size()));
  if (bin < 0) return false;
  // Auto-repeat is consumed without answering, so a digit held down does not sort the following
  // cards as well.
  if (!event->isAutoRepeat()) choose(bin);
  return true;
}

template <>
Game* make_game<TriExpressGame>() {
  return new TriExpressGame;
}
