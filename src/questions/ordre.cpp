/*
 * Shows the items as movable rows and judges whether they end up in the record's order. _rows
 * holds the display order, and each row carries its item index, so comparing index with position
 * tells what is misplaced. Arrows, taps, drops and keys all change _rows, then call _relayout() to
 * bring the screen and the numbers in line. _selected is a position, not a row, so each of those
 * moves has to correct it. Submitting clears the selection and freezes the rows.
 */
#include "questions/ordre.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "content/selection.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"

namespace {
constexpr int PREVIEW_CHARS = 40;
constexpr int ARROW_SIZE = UI::TOUCH_PX;
}  // namespace

void OrdreQuestion::build() {
  _items = text_list(question().value(_items_key));
  QList<int> order;
  for (int i = 0; i < _items.size(); ++i) order << i;
  // The unshuffled order is kept to detect a shuffle that changed nothing. In that case 0, 1, 2
  // becomes 2, 1, 0; a single item cannot be shown unsolved.
  const QList<int> solved = order;
  order = Data::shuffled(order, rng());
  // A question never starts solved.
  if (order == solved && order.size() >= 2) std::reverse(order.begin(), order.end());

  add_hint(QStringLiteral("Glisse les éléments, ou utilise les flèches, pour les remettre dans l'ordre."));
  _list_box = new QWidget;
  auto* list = UI::vbox(8);
  _list_box->setLayout(list);
  for (int item : order) _rows << _make_row(item);
  // The rows are not in the layout until this call, which also fills their empty number chips.
  _relayout();
  column()->addWidget(_list_box);
  _validate = validate_button([this] { submit(); });
}

OptionButton* OrdreQuestion::_make_row(int item) {
  OptionButton* row = option_button(QString(), _items[item], color(), 18);
  row->setCursor(Qt::OpenHandCursor);
  const int base = UI::touch() ? 60 : 52;
  row->setProperty("base_h", base);
  row->setMinimumHeight(base);
  // The item index stays with the row wherever it moves; current_order(), set_order() and reveal()
  // read it back.
  row->setProperty("idx", item);
  row->row()->setSpacing(12);
  row->row()->setContentsMargins(14, 5, 12, 7);
  UI::Chip* num = UI::chip(QString(), color(), 16);
  num->setObjectName(QStringLiteral("Num"));
  // Lets a press on the number reach the row beneath it, so tapping or dragging works there too.
  num->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->row()->insertWidget(0, num, 0, Qt::AlignVCenter);
  // The row's position is looked up at the time of the click, since earlier moves may have changed
  // it. The down arrow and the tap handler do the same.
  auto* up = UI::icon_button(
      QStringLiteral("up"), [this, row] { move_up(int(_rows.indexOf(row))); }, UI::WHITE, ARROW_SIZE);
  up->setObjectName(QStringLiteral("up"));
  auto* down = UI::icon_button(
      QStringLiteral("down"), [this, row] { move_down(int(_rows.indexOf(row))); }, UI::WHITE, ARROW_SIZE);
  down->setObjectName(QStringLiteral("down"));
  row->row()->addWidget(up, 0, Qt::AlignVCenter);
  row->row()->addWidget(down, 0, Qt::AlignVCenter);
  connect(row, &QAbstractButton::clicked, this, [this, row] { tap(int(_rows.indexOf(row))); });
  const QString text = _items[item];
  // Dragging is refused once the question is locked. The payload carries the item index, but
  // drop() identifies the row by the source widget instead.
  UI::Drag::attach(row, {.can_start = [this] { return !locked(); },
                         .payload = [item] { return QVariant(item); },
                         .make_preview = [this, text]() -> QWidget* {
                           auto* chip = UI::chip(text.left(PREVIEW_CHARS), color(), 18);
                           chip->setObjectName(QStringLiteral("DragPreview"));
                           return chip;
                         },
                         .source_opacity = 0.5});
  return row;
}

void OrdreQuestion::_relayout() {
  // The cast relies on build() having given _list_box a vertical box layout.
  auto* list = static_cast<QVBoxLayout*>(_list_box->layout());
  // Every row is taken out before any is put back, because adding appends at the end: the layout
  // then follows _rows exactly.
  for (OptionButton* row : _rows) list->removeWidget(row);
  for (OptionButton* row : _rows) list->addWidget(row);
  renumber();
}

UI::Chip* OrdreQuestion::_num(OptionButton* row) { return row->findChild<UI::Chip*>(QStringLiteral("Num")); }

void OrdreQuestion::renumber() {
  for (int pos = 0; pos < _rows.size(); ++pos)
    if (UI::Chip* num = _num(_rows[pos])) num->setText(QString::number(pos + 1));
}

QList<int> OrdreQuestion::current_order() const {
  QList<int> order;
  for (OptionButton* row : _rows) order << row->property("idx").toInt();
  return order;
}

void OrdreQuestion::set_order(const QList<int>& order) {
  QList<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  QList<int> all;
  for (int i = 0; i < _rows.size(); ++i) all << i;
  // Sorted, a valid order must read 0, 1, 2 and so on. With three rows, 2, 0, 1 is accepted, while
  // 0, 0, 2 or a shorter list leaves the rows untouched.
  if (sorted != all) return;
  QList<OptionButton*> rows;
  for (int item : order)
    for (OptionButton* row : _rows)
      if (row->property("idx").toInt() == item) rows << row;
  _rows = rows;
  _relayout();
}

void OrdreQuestion::move_up(int position) {
  if (locked() || position <= 0 || position >= _rows.size()) return;
  _rows.swapItemsAt(position, position - 1);
  // The selection follows its row, whether that row is the one moved or the neighbour it changes
  // places with.
  if (_selected == position)
    _selected = position - 1;
  else if (_selected == position - 1)
    _selected = position;
  Audio::sfx(QStringLiteral("tick"));
  _relayout();
}

void OrdreQuestion::move_down(int position) {
  if (locked() || position < 0 || position >= _rows.size() - 1) return;
  _rows.swapItemsAt(position, position + 1);
  if (_selected == position)
    _selected = position + 1;
  else if (_selected == position + 1)
    _selected = position;
  Audio::sfx(QStringLiteral("tick"));
  _relayout();
}

// The first tap selects a row, a second tap on it lets it go, and a tap on another row swaps the
// two and ends the selection.
void OrdreQuestion::tap(int position) {
  if (locked() || position < 0 || position >= _rows.size()) return;
  if (_selected < 0) {
    _selected = position;
    set_option_state(_rows[position], OptionState::Selected, color());
    Audio::sfx(QStringLiteral("tick"));
  } else if (_selected == position) {
    set_option_state(_rows[position], OptionState::Normal, color());
    _selected = -1;
  } else {
    // Fetched before the swap: afterwards _rows[_selected] is the other row, and the highlight
    // would stay on this one.
    OptionButton* first = _rows[_selected];
    _rows.swapItemsAt(_selected, position);
    set_option_state(first, OptionState::Normal, color());
    _selected = -1;
    Audio::sfx(QStringLiteral("drop"));
    _relayout();
  }
}

void OrdreQuestion::move_to(int from, int to) {
  if (locked() || from < 0 || to < 0 || from >= _rows.size() || to >= _rows.size() || from == to) return;
  // Several positions may shift at once, so the selected row is remembered by pointer and its
  // position looked up again after the move.
  OptionButton* selected = _selected >= 0 ? _rows[_selected] : nullptr;
  // With rows A, B, C, D, moving 0 to 2 gives B, C, A, D.
  _rows.move(from, to);
  _selected = selected ? int(_rows.indexOf(selected)) : -1;
  Audio::sfx(QStringLiteral("drop"));
  _relayout();
}

// The point is in screen coordinates and is mapped into each row in turn. In the gaps between rows
// the result is -1.
int OrdreQuestion::_row_at(const QPoint& global) const {
  for (int pos = 0; pos < _rows.size(); ++pos)
    if (_rows[pos]->rect().contains(_rows[pos]->mapFromGlobal(global))) return pos;
  return -1;
}

bool OrdreQuestion::accepts_drop(const UI::DropInfo& info) {
  if (locked() || !info.source) return false;
  // The pointer is only compared with the rows, so a source that is not one of them gives -1 and
  // is refused.
  const int from = int(_rows.indexOf(static_cast<OptionButton*>(info.source.data())));
  const int to = _row_at(info.global);
  return from >= 0 && to >= 0 && from != to;
}

void OrdreQuestion::drop(const UI::DropInfo& info) {
  // Both positions are worked out afresh; move_to() ignores the drop if either is -1 or if they
  // are equal.
  move_to(int(_rows.indexOf(static_cast<OptionButton*>(info.source.data()))), _row_at(info.global));
}

void OrdreQuestion::submit() {
  if (locked() || !can_press(_validate)) return;
  QList<int> solved;
  for (int i = 0; i < _rows.size(); ++i) solved << i;
  // Judged before anything is redrawn: the order is right when item 0 is on top, item 1 next, and
  // so on.
  const bool right = current_order() == solved;
  // The highlight is removed here because in silent mode reveal() does not run to replace it.
  if (_selected >= 0) set_option_state(_rows[_selected], OptionState::Normal, color());
  _selected = -1;
  hide_button(_validate);
  _freeze_rows();
  if (!silent()) reveal();
  finish(right);
}

void OrdreQuestion::answer_correctly() {
  QList<int> solved;
  for (int i = 0; i < _rows.size(); ++i) solved << i;
  // Restoring the item order this way plays no move sound, unlike the user's moves.
  set_order(solved);
  submit();
}

void OrdreQuestion::reveal() {
  for (int pos = 0; pos < _rows.size(); ++pos) {
    OptionButton* row = _rows[pos];
    const int item = row->property("idx").toInt();
    if (item == pos) {
      set_option_state(row, OptionState::Good, color());
    } else {
      set_option_state(row, OptionState::Bad, color());
      if (UI::Chip* num = _num(row)) {
        // Shows the current place and the right one, counted from 1: item 2 standing at position 0
        // reads "1 → 3".
        num->setText(QStringLiteral("%1 → %2").arg(pos + 1).arg(item + 1));
      }
    }
  }
  hide_button(_validate);
  _freeze_rows();
}

// Called by both submit() and reveal(), so the arrows also go when the answer is shown without a
// submission.
void OrdreQuestion::_freeze_rows() {
  // The order is final: the rows no longer look movable.
  for (OptionButton* row : _rows) {
    row->setCursor(Qt::ArrowCursor);
    for (const char* name : {"up", "down"}) hide_button(row->findChild<QWidget*>(QLatin1String(name)));
  }
}

bool OrdreQuestion::handle_key(QKeyEvent* event) {
  if (locked() || !event) return false;
  // A row taken by keys (Enter on it under the ring) moves with the arrows up
  // and down, and the ring goes with it; at an end it stays where it is.
  const bool vertical = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
  // Without a selected row the arrows are not taken here, and the key falls through to the Enter
  // test.
  if (_selected >= 0 && vertical && !has_command_modifier(event)) {
    const int from = _selected;
    if (event->key() == Qt::Key_Up)
      move_up(from);
    else
      move_down(from);
    // An unchanged position means the row was already at an end, so there is no animation, yet the
    // key still counts as handled.
    if (_selected != from) Fx::pop(_rows[_selected], 1.03, 0.15);
    return true;
  }
  if (!is_enter(event) || !can_press(_validate)) return false;
  submit();
  return true;
}

QString OrdreQuestion::given_text() const {
  QStringList texts;
  for (int item : current_order()) texts << _items.value(item);
  return texts.join(QStringLiteral(" → "));
}

QString OrdreQuestion::key_hint() const {
  // With fewer than two rows there is nothing to move, so no hint is given.
  if (_rows.size() < 2) return {};
  return QStringLiteral(
      "Au clavier : Tab jusqu'à un élément, Entrée pour le prendre, flèches haut et bas pour le "
      "déplacer, Entrée pour le poser.");
}
