/*
 * Lets the student sort shuffled labels into the slots of a timeline, then checks them at most
 * twice through one button. start() builds a pool of chips and a grid of slots; taps and drops
 * both end in place() or _return_to_pool(), and each change is followed by _after_change(), which
 * updates the button and the selection. check() colors the chips: all right ends the game, a first
 * failure sends the wrong ones back through _second_try(), a second shows the corrections and
 * leaves _finish() to close. A chip's slot and look are the state these methods share, so the
 * layouts must change along with them.
 */
#include "workshops/games/frise.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "content/selection.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/ui.h"

namespace {

constexpr int CHIP_MIN_W = 150;
constexpr int CHIP_MIN_H = 46;
constexpr int SLOT_MIN_W = 130;  // narrower slots go on a second row
constexpr int SLOT_GAP = 8;

UI::BoxStyle chip_box(const QColor& fill, const QColor& border) {
  UI::BoxStyle s = UI::flat(fill, 14, 2, border);
  // The thicker bottom edge makes the chip look raised; the other sides stay at 2 px.
  s.border.setBottom(5);
  s.content = QMargins(12, 5, 12, 7);
  return s;
}

}  // namespace

// ---- Chip ----

FriseChip::FriseChip(FriseGame* game, const QString& text, int right_slot) : _game(game), _right_slot(right_slot) {
  setMinimumSize(CHIP_MIN_W, CHIP_MIN_H);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto* row = new QVBoxLayout(this);
  row->setContentsMargins(12, 5, 12, 2);
  _label = UI::para(text, 17, UI::INK, true, Qt::AlignCenter);
  row->addWidget(_label);
  UI::pass_mouse(this);
  set_look(Look::Normal);
  connect(this, &QAbstractButton::clicked, game, [this] { _game->tap_chip(this); });
  // Dragging asks the same can_move() as tapping, so a locked chip can be neither picked up nor
  // tapped away. The preview is built when asked for and so shows the current text.
  UI::Drag::attach(this, {.can_start = [this] { return _game->can_move(this); },
                          .payload = [this] { return QVariant::fromValue<QObject*>(this); },
                          .make_preview = [this]() -> QWidget* {
                            auto* chip = UI::chip(this->text(), _game->color(), 17);
                            chip->setObjectName(QStringLiteral("DragPreview"));
                            return chip;
                          }});
}

QString FriseChip::text() const { return _label->text(); }
void FriseChip::set_text(const QString& text) { _label->setText(text); }

// The look is more than paint: can_move() locks a Good chip, while _second_try() and
// _show_corrections() pick out the Bad ones by it. Changing it changes what the student may do.
void FriseChip::set_look(Look look) {
  _look = look;
  const QColor c = _game->color();
  UI::BoxStyle box;
  QColor ink = UI::INK;
  switch (look) {
    case Look::Normal:
      box = chip_box(UI::WHITE, UI::LINE);
      break;
    case Look::Selected:
      box = chip_box(UI::blended(UI::WHITE, c, 0.2), c);
      break;
    case Look::Good:
      box = chip_box(UI::GOOD, UI::darkened(UI::GOOD, 0.2));
      ink = UI::text_on(UI::GOOD);
      break;
    case Look::Bad:
      box = chip_box(UI::blended(UI::WHITE, UI::BAD, 0.2), UI::BAD);
      break;
  }
  // One box in every state of the button, disabled included.
  set_looks({box, box, box, box, ink, ink, {}, {}});
  _label->set_color(ink);
  // A Good chip no longer moves, so it loses the hand cursor.
  setCursor(look == Look::Good ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// ---- Slot ----

FriseSlot::FriseSlot(FriseGame* game, int index, const QString& heading, double tint) : _game(game), _index(index) {
  const QColor c = game->color();
  UI::BoxStyle box = UI::flat(UI::blended(UI::WHITE, c, tint), 18, 2, UI::with_alpha(c, 0.5));
  set_looks({box, box, box, box, UI::INK, UI::INK, {}, {}});
  setMinimumHeight(150);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 38);  // 8 and 40 from the outer edge, past the 2-px border
  column->setSpacing(6);
  auto* title = UI::para(heading, 20, UI::darkened(c, 0.3), true, Qt::AlignCenter);
  title->setObjectName(QStringLiteral("Heading"));
  // A tap on the heading must fall through to the slot's own button.
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(title);
  _list = UI::vbox(6);
  column->addLayout(_list);
  column->addStretch(1);
  // This fires for the bare part of the slot. A tap on a label lying in it goes to that label,
  // which returns to the pool instead.
  connect(this, &QAbstractButton::clicked, game, [this] { _game->tap_slot(_index); });
}

bool FriseSlot::accepts_drop(const UI::DropInfo& info) {
  // The dragged object may be something else or gone; the cast then gives nullptr. The test on
  // chips() also turns away a chip belonging to another game.
  auto* chip = qobject_cast<FriseChip*>(info.source.data());
  return chip && _game->chips().contains(chip) && _game->can_move(chip);
}

// place() repeats the can_move() test, which refuses a null chip.
void FriseSlot::drop(const UI::DropInfo& info) { _game->place(qobject_cast<FriseChip*>(info.source.data()), _index); }

// ---- Game ----

void FriseGame::start() {
  // The result is not tested here: entry_problem() goes through the same read(), and a faulty
  // entry would leave _entry empty.
  FriseRules::read(cfg(), &_entry, nullptr);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);
  column->addWidget(UI::label(QStringLiteral("Étiquettes à placer :"), 17, UI::DIM, true));

  _pool_box = new QWidget;
  _pool_box->setObjectName(QStringLiteral("Pool"));
  _pool_box->setMinimumHeight(60);
  _pool_flow = UI::flow(10, 10);
  _pool_flow->set_centered(true);
  _pool_box->setLayout(_pool_flow);
  column->addWidget(_pool_box);

  // Indexes are shuffled rather than items, so each chip gets its text and right slot from the
  // same item. _pool_order keeps this order for the whole game.
  QList<int> order;
  for (int i = 0; i < _entry.items.size(); ++i) order << i;
  order = Data::shuffled(order, &rng());
  for (int i : order) {
    auto* chip = new FriseChip(this, _entry.items.at(i).text, _entry.items.at(i).slot);
    _chips << chip;
    _pool_order << chip;
    _pool_flow->addWidget(chip);
  }

  _slot_box = new QWidget;
  _slot_grid = new QGridLayout(_slot_box);
  _slot_grid->setContentsMargins(0, 0, 0, 0);
  _slot_grid->setSpacing(SLOT_GAP);
  const int n = int(_entry.slot_labels.size());
  for (int k = 0; k < n; ++k) {
    _slots << new FriseSlot(this, k, FriseRules::slot_heading(_entry.slot_labels.at(k), _entry.months),
                            FriseRules::slot_tint(k, n));
  }
  _layout_slots();
  column->addWidget(UI::transparent_scroll(_slot_box, QStringLiteral("Timeline")), 1);

  auto* bottom = UI::hbox(16);
  auto* hint = UI::para(FriseRules::direction_hint(_entry.months), 16, UI::DIM);
  bottom->addWidget(hint, 1);
  _validate = UI::button(
      QStringLiteral("Valider"),
      [this] {
        // One button, two roles: _final_success is -1 until the corrections are shown. The test is
        // >= 0 because a final score of 0 is possible.
        if (_final_success >= 0)
          _finish();
        else
          check();
      },
      color(), 22, 220);
  _validate->setObjectName(QStringLiteral("Valider"));
  _validate->setEnabled(false);
  bottom->addWidget(_validate, 0, Qt::AlignVCenter);
  column->addLayout(bottom);

  status(QStringLiteral("Place les %1 étiquettes sur la frise.").arg(_chips.size()));
  // Selects the first label at once, so a tap on a slot already places something.
  _after_change();
}

// The pool is worked out from the chips' slots, not stored, and comes out in the shuffled order.
QList<FriseChip*> FriseGame::pool() const {
  QList<FriseChip*> out;
  for (FriseChip* chip : _pool_order)
    if (chip->slot < 0) out << chip;
  return out;
}

bool FriseGame::can_move(const FriseChip* chip) const {
  return chip && !waiting && !over() && chip->look() != FriseChip::Look::Good;
}

// A placed label goes back to the pool; a label of the pool becomes the selected one, replacing
// the former.
void FriseGame::tap_chip(FriseChip* chip) {
  if (!can_move(chip)) return;
  if (chip->slot >= 0) {
    _return_to_pool(chip);
  } else {
    if (_selected && _selected != chip) _selected->set_look(FriseChip::Look::Normal);
    _selected = chip;
    chip->set_look(FriseChip::Look::Selected);
    Audio::sfx(QStringLiteral("tick"));
  }
  _after_change();
}

void FriseGame::tap_slot(int slot) {
  if (waiting || over() || !_selected) return;
  place(_selected, slot);
}

void FriseGame::place(FriseChip* chip, int slot) {
  if (!can_move(chip) || slot < 0 || slot >= _slots.size()) return;
  // The old slot tells which layout holds the chip, so this must come before chip->slot is
  // overwritten.
  if (chip->slot >= 0)
    _slots.at(chip->slot)->list()->removeWidget(chip);
  else
    _pool_flow->removeWidget(chip);
  chip->slot = slot;
  chip->setMinimumWidth(0);  // a slot may be narrower than a chip in the pool
  chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  _slots.at(slot)->list()->addWidget(chip);
  chip->set_look(FriseChip::Look::Normal);
  chip->show();
  if (_selected == chip) _selected = nullptr;
  // Reached when a label other than the selected one was dropped. The selection is cleared here
  // too, and _after_change() picks the first label left in the pool.
  if (_selected) {
    _selected->set_look(FriseChip::Look::Normal);
    _selected = nullptr;
  }
  Audio::sfx(QStringLiteral("drop"));
  Fx::pop(_slots.at(slot), 1.03);
  _after_change();
}

void FriseGame::_return_to_pool(FriseChip* chip) {
  if (chip->slot >= 0) _slots.at(chip->slot)->list()->removeWidget(chip);
  // Set before the loops below, which use it to tell who is in the pool: the second one would
  // otherwise leave this chip out.
  chip->slot = -1;
  chip->set_look(FriseChip::Look::Normal);
  chip->setMinimumWidth(CHIP_MIN_W);
  chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  // Back in the pool at its place in the shuffled order.
  for (FriseChip* c : _pool_order)
    if (c->slot < 0 && c != chip) _pool_flow->removeWidget(c);
  // If A and D of the order A B C D are in the pool and B comes back, both are taken out, then A,
  // B, D are added in turn.
  for (FriseChip* c : _pool_order)
    if (c->slot < 0) _pool_flow->addWidget(c);
  chip->show();
}

void FriseGame::_after_change() {
  const QList<FriseChip*> left = pool();
  _validate->setEnabled(left.isEmpty() && !over());
  // While labels remain one is kept selected, so the student can fill the timeline by tapping
  // slots alone.
  if (!_selected && !left.isEmpty()) {
    _selected = left.first();
    _selected->set_look(FriseChip::Look::Selected);
  }
  _pool_box->updateGeometry();
}

void FriseGame::check() {
  if (waiting || over() || !pool().isEmpty()) return;
  ++_tries;
  int bad = 0;
  for (FriseChip* chip : _chips) {
    if (chip->slot < 0) continue;
    if (chip->slot == chip->right_slot()) {
      // Already found right at the first check: skipping it keeps its points from being added
      // twice.
      if (chip->look() == FriseChip::Look::Good) continue;
      chip->set_look(FriseChip::Look::Good);
      if (_tries == 1) _first_ok << chip;
      add_points(FriseRules::points(_tries), chip->mapTo(this, QPoint(chip->width() / 2, 0)));
    } else {
      chip->set_look(FriseChip::Look::Bad);
      ++bad;
    }
  }
  const int n = int(_chips.size());
  if (bad == 0) {
    Audio::sfx(QStringLiteral("combo"));
    Fx::confetti(this, QPointF(width() * 0.5, height() * 0.6), 70);
    // With 6 labels, 4 right at once and 2 at the second check, the score is 4 + 2 / 2 = 5 out of
    // 6.
    end_game(FriseRules::success(first_ok(), n, 0), n);
    _validate->setEnabled(false);
    return;
  }
  bad_feedback();
  if (_tries == 1) {
    say(QStringLiteral("Les vertes sont bien placées. Replace les rouges !"), 3.0);
    // Freezes every move for 0.9 s so the colors can be seen before the red labels leave their
    // slots.
    waiting = true;
    _validate->setEnabled(false);
    after(0.9, [this] { _second_try(); });
  } else {
    _show_corrections(bad);
  }
}

void FriseGame::_second_try() {
  waiting = false;
  // _return_to_pool() resets the look to Normal, which makes these labels movable; the Good ones
  // stay locked in place.
  for (FriseChip* chip : _chips)
    if (chip->look() == FriseChip::Look::Bad) _return_to_pool(chip);
  status(QStringLiteral("Deuxième essai : replace les étiquettes revenues."));
  _after_change();
}

void FriseGame::_show_corrections(int bad) {
  for (FriseChip* chip : _chips) {
    if (chip->look() != FriseChip::Look::Bad) continue;
    // read() has checked that the right slot exists, so the index is within the labels.
    chip->set_text(chip->text() + QStringLiteral("  → ") + _entry.slot_labels.at(chip->right_slot()));
  }
  say(QStringLiteral("Les étiquettes rouges vont dans la case indiquée par la flèche."), 3.5);
  // The score is fixed now. Red labels can still be moved afterwards, but that no longer changes
  // it. With 6 labels, 3 right at once and 1 still wrong, it is 3 + 2 / 2 = 4.
  _final_success = FriseRules::success(first_ok(), int(_chips.size()), bad);
  _validate->setText(QStringLiteral("Terminer"));
  _after_change();
}

void FriseGame::_finish() {
  // A red label taken back to the pool has to be laid down again, in any slot, before the game can
  // close.
  if (waiting || over() || !pool().isEmpty()) return;
  end_game(_final_success, int(_chips.size()));
  _validate->setEnabled(false);
}

void FriseGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  _layout_slots();
}

void FriseGame::_layout_slots() {
  if (!_slot_grid || _slots.isEmpty()) return;
  const int n = int(_slots.size());
  const int room = std::max(1, width());
  // As many side by side as leave each slot SLOT_MIN_W; the rest wrap below.
  int columns = std::clamp((room + SLOT_GAP) / (SLOT_MIN_W + SLOT_GAP), 1, n);
  if (columns < n) {  // balance the rows: 5 slots in 3 + 2, not 4 + 1
    // At 600 px, 608 / 138 gives 4 columns for 5 slots; that makes 2 rows, and (5 + 1) / 2 = 3
    // columns.
    const int rows = (n + columns - 1) / columns;
    columns = (n + rows - 1) / rows;
  }
  // Most resizes stop here. _columns starts at 0, so the first call with slots always lays them
  // out.
  if (columns == _columns) return;
  _columns = columns;
  for (FriseSlot* slot : _slots) _slot_grid->removeWidget(slot);
  // A grid keeps its column count after its widgets leave. Going from 5 columns to 3, the last two
  // would still claim width if their stretch stayed at 1.
  for (int c = 0; c < _slot_grid->columnCount(); ++c) _slot_grid->setColumnStretch(c, 0);
  for (int k = 0; k < n; ++k) _slot_grid->addWidget(_slots.at(k), k / columns, k % columns);
  for (int c = 0; c < columns; ++c) _slot_grid->setColumnStretch(c, 1);
}

// The timeline and the pool are built by start(), not here; resizeEvent() may come earlier and
// finds no grid.
template <>
Game* make_game<FriseGame>() {
  return new FriseGame;
}
