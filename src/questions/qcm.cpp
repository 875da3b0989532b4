/*
 * Shows the choices in shuffled order and ends the question on the first pick. build() records
 * where the right choice landed, since the record marks it only by being first. Button presses and
 * keys both reach pick(), which colours the chosen button and finishes; reveal() later recolours
 * all of them from the right and picked positions.
 */
#include "questions/qcm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "content/selection.h"
#include "kit/fx.h"

namespace {
const QString LETTERS = QStringLiteral("ABCDEF");
}

void QcmQuestion::build() {
  const QStringList choices = text_list(question().value(QStringLiteral("c")));
  QList<int> order;
  for (int i = 0; i < choices.size(); ++i) order << i;
  order = Data::shuffled(order, rng());
  // One text over the limit is enough to stack them all.
  for (const QString& text : choices) _one_column = _one_column || text.size() > LONG_TEXT;

  auto* grid = _one_column ? new ChoiceGrid(1, 10, 10) : new ChoiceGrid(2, 12, 12);
  for (int pos = 0; pos < order.size(); ++pos) {
    const int index = order[pos];
    // Only the first six positions have a letter (and a key).
    const QString letter = pos < LETTERS.size() ? QString(LETTERS[pos]) : QString();
    OptionButton* b = option_button(letter, choices[index], color());
    b->setProperty("index", index);
    connect(b, &QAbstractButton::pressed, this, [this, pos] { pick(pos); });
    grid->add(b);
    _buttons << b;
    _texts << choices[index];
    // Entry 0 of the record is the right one; this notes its place after shuffling.
    if (index == 0) _right = pos;
  }
  column()->addWidget(grid);
}

void QcmQuestion::pick(int position) {
  if (locked() || position < 0 || position >= _buttons.size()) return;
  _picked = position;
  const bool right = position == _right;
  OptionButton* b = _buttons[position];
  // In silent mode the pick is only marked as selected, without showing whether it is right.
  if (silent()) {
    set_option_state(b, OptionState::Selected, color());
  } else if (right) {
    set_option_state(b, OptionState::Good, color());
    Fx::pop(b, 1.04);
  } else {
    set_option_state(b, OptionState::Bad, color());
    Fx::shake(b, 8);
  }
  finish(right);
}

void QcmQuestion::reveal() {
  for (int pos = 0; pos < _buttons.size(); ++pos) {
    OptionState st = OptionState::Dim;
    // The right position is tested first, so a correct pick stays green and only a wrong one is
    // marked bad.
    if (pos == _right)
      st = OptionState::Good;
    else if (pos == _picked)
      st = OptionState::Bad;
    set_option_state(_buttons[pos], st, color());
  }
}

bool QcmQuestion::handle_key(QKeyEvent* event) {
  if (locked() || !event || has_command_modifier(event)) return false;
  // Choices beyond the lettered ones can still be pressed, but no key reaches them.
  const int keyed = std::min<int>(int(_buttons.size()), MAX_CHOICES);
  int pos = -1;
  // Digits count from 1, so 1 gives position 0, as A does; 0 gives -1 and is refused below.
  if (const int d = UI::digit_of(event); d >= 0)
    pos = d - 1;
  else if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_F)
    pos = event->key() - Qt::Key_A;
  if (pos < 0 || pos >= keyed) return false;
  pick(pos);
  return true;
}

QString QcmQuestion::given_text() const {
  return _picked >= 0 && _picked < _texts.size() ? _texts[_picked] : QString();
}

QString QcmQuestion::key_hint() const {
  const int n = int(std::min<qsizetype>(_buttons.size(), 6));
  if (n <= 0) return {};
  // Four choices give "A à D (ou 1 à 4)"; a single one needs its own wording, as there is no
  // range.
  const QString letters = n == 1 ? QStringLiteral("A (ou 1)")
                                 : QStringLiteral("%1 à %2 (ou 1 à %3)").arg(QChar('A')).arg(QChar('A' + n - 1)).arg(n);
  return QStringLiteral("Au clavier : %1 pour répondre, ou Tab et Entrée.").arg(letters);
}
