/*
 * Shows right and wrong choices in one shuffled grid, lets the user tick them, and judges the
 * whole set in one go. build() fills three lists that share the display position as index, and
 * toggle() and reveal() rely on that. Presses and digit keys both go through toggle(), which also
 * decides whether validation is possible; submit() then compares ticks with the expected ones and
 * finishes.
 */
#include "questions/multi.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "content/selection.h"
#include "kit/audio.h"

namespace {
const QString UNTICKED = QStringLiteral("○");
const QString TICKED = QStringLiteral("✓");
const QString CROSSED = QStringLiteral("✗");
}  // namespace

void MultiQuestion::build() {
  QList<Entry> entries;
  for (const QString& t : text_list(question().value(QStringLiteral("ok")))) entries.append({t, true, false});
  for (const QString& t : text_list(question().value(QStringLiteral("ko")))) entries.append({t, false, false});
  // This order is final: the entries, buttons and texts are filled from it and not moved
  // afterwards, so the position captured by each button's handler stays correct.
  _entries = Data::shuffled(entries, rng());

  add_hint(QStringLiteral("Plusieurs réponses possibles : coche toutes les bonnes."));
  auto* grid = new ChoiceGrid(2, 12, 10);
  for (int pos = 0; pos < _entries.size(); ++pos) {
    OptionButton* b = option_button(UNTICKED, _entries[pos].text, color(), 19);
    connect(b, &QAbstractButton::pressed, this, [this, pos] { toggle(pos); });
    grid->add(b);
    _buttons << b;
    _texts << _entries[pos].text;
  }
  column()->addWidget(grid);
  _validate = validate_button([this] { submit(); });
  _validate->setEnabled(false);
}

bool MultiQuestion::ticked(int position) const {
  return position >= 0 && position < _entries.size() && _entries[position].ticked;
}

bool MultiQuestion::right_at(int position) const {
  return position >= 0 && position < _entries.size() && _entries[position].right;
}

void MultiQuestion::_show(int pos) {
  const bool on = _entries[pos].ticked;
  set_option_state(_buttons[pos], on ? OptionState::Selected : OptionState::Normal, color());
  _buttons[pos]->set_badge_text(on ? TICKED : UNTICKED);
}

void MultiQuestion::toggle(int position) {
  if (locked() || position < 0 || position >= _entries.size()) return;
  _entries[position].ticked = !_entries[position].ticked;
  _show(position);
  Audio::sfx(QStringLiteral("tick"));
  // Recomputed after each flip, so unticking the last choice disables validation again and an
  // empty selection cannot be sent.
  const bool any = std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.ticked; });
  _validate->setEnabled(any);
}

void MultiQuestion::submit() {
  if (locked() || !can_press(_validate)) return;
  // Both kinds of mistake count: with right choices A and B, ticking only A fails, and so does
  // ticking A, B and C.
  const bool right = std::all_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.ticked == e.right; });
  hide_button(_validate);
  if (!silent()) reveal();
  finish(right);
}

void MultiQuestion::answer_correctly() {
  // Flips only the entries that differ from the solution, so ticks already made correctly are
  // kept.
  for (int pos = 0; pos < _entries.size(); ++pos)
    if (_entries[pos].ticked != _entries[pos].right) toggle(pos);
  submit();
}

// A right choice gets the tick mark even when the user missed it; a wrong one is crossed only if
// it was ticked, and otherwise dimmed.
void MultiQuestion::reveal() {
  for (int pos = 0; pos < _entries.size(); ++pos) {
    const Entry& e = _entries[pos];
    OptionButton* b = _buttons[pos];
    if (e.right) {
      set_option_state(b, OptionState::Good, color());
      b->set_badge_text(TICKED);
    } else if (e.ticked) {
      set_option_state(b, OptionState::Bad, color());
      b->set_badge_text(CROSSED);
    } else {
      set_option_state(b, OptionState::Dim, color());
    }
  }
  hide_button(_validate);
}

bool MultiQuestion::handle_key(QKeyEvent* event) {
  if (locked() || !event || has_command_modifier(event)) return false;
  if (is_enter(event)) {
    if (!can_press(_validate)) return false;
    submit();
    return true;
  }
  const int d = UI::digit_of(event);
  // Digit 0 and digits beyond the last choice are left unhandled.
  if (d < 1 || d > _entries.size()) return false;
  toggle(d - 1);
  return true;
}

QString MultiQuestion::given_text() const {
  QStringList picked;
  for (const Entry& e : _entries)
    if (e.ticked) picked << e.text;
  return picked.join(QStringLiteral(", "));
}

QString MultiQuestion::key_hint() const {
  // One key press gives one digit, so choices after the ninth have no key to announce.
  const int n = int(std::min<qsizetype>(_buttons.size(), 9));
  if (n <= 0) return {};
  return QStringLiteral("Au clavier : 1 à %1 pour cocher ou décocher, Entrée pour valider.").arg(n);
}
