/*
 * Shows a random age and takes the answer in months from a keypad or the keyboard, for a set
 * number of rounds. Both inputs go through press(), which edits _value or hands over to check().
 * check() sets _busy, shows the result and schedules _next_age(), which draws the next age or ends
 * the game. _busy is true until the first age is ready, and again between an answer and the next
 * age.
 */
#include "workshops/games/mois.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/ui.h"
#include "workshops/games/mois_rules.h"

namespace {

// In grid order, three to a row. The same strings are the labels, the object names and what
// press() receives, so a change here must reach press() and typed_after().
const QStringList KEYS = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "⌫", "0", "OK"};
constexpr int COLUMN_MIN_W = 460;
// Three keys of 86 and two gaps of 10: 278 px.
constexpr int KEYPAD_W = 3 * 86 + 2 * 10;
constexpr int ROW_GAP = 40;

UI::BoxStyle display_box(const QColor& fill, const QColor& border) {
  UI::BoxStyle s = UI::flat(fill, 20, 3, border);
  s.border.setBottom(6);
  s.content = QMargins(16, 6, 16, 8);
  return s;
}

bool is_enter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

}  // namespace

void MoisGame::start() {
  _count = MoisRules::rounds(cfg());
  _row = new QBoxLayout(QBoxLayout::LeftToRight, this);
  _row->setContentsMargins(0, 0, 0, 0);
  _row->setSpacing(ROW_GAP);
  _row->addStretch(1);

  auto* left = UI::vbox(16);
  _card = UI::panel(UI::WHITE, 26, color());
  _card->setObjectName(QStringLiteral("AgeCard"));
  auto* in_card = UI::vbox(6);
  in_card->setContentsMargins(0, 0, 0, 0);
  _card->setLayout(in_card);
  in_card->addWidget(UI::label(QStringLiteral("L'enfant a…"), 20, UI::DIM, false, Qt::AlignCenter));
  _age = UI::para(QString(), 44, UI::INK, true, Qt::AlignHCenter);
  _age->setObjectName(QStringLiteral("Age"));
  in_card->addWidget(_age);
  in_card->addWidget(UI::label(QStringLiteral("Combien de mois ?"), 20, UI::DIM, false, Qt::AlignCenter));
  left->addWidget(_card);

  _display = new UI::Panel(display_box(UI::WHITE, color()));
  _display->setObjectName(QStringLiteral("Display"));
  _display->setMinimumHeight(84);
  auto* in_display = new QVBoxLayout(_display);
  in_display->setContentsMargins(0, 0, 0, 0);
  _display_label = UI::label(QStringLiteral("?"), 44, UI::INK, true, Qt::AlignCenter);
  in_display->addWidget(_display_label);
  left->addWidget(_display);
  left->addWidget(UI::label(QStringLiteral("Astuce : ans × 12 + mois"), 17, UI::DIM, false, Qt::AlignCenter));
  auto* left_box = new QWidget;
  _left = left_box;
  // Its width follows the game's (see resizeEvent): a fixed one would keep
  // the game wider than a phone.
  left_box->setLayout(left);
  _row->addWidget(left_box, 0, Qt::AlignCenter);

  auto* pad = new QGridLayout;
  pad->setContentsMargins(0, 0, 0, 0);
  pad->setSpacing(10);
  for (int i = 0; i < KEYS.size(); ++i) {
    const QString k = KEYS.at(i);
    UI::KeyButton* b = choice_button(
        k, [this, k] { press(k); }, k == "OK" ? color() : UI::WHITE, 26, 86);
    b->setObjectName(QStringLiteral("Key ") + k);
    if (k == QStringLiteral("⌫")) b->setAccessibleName(QStringLiteral("Effacer le dernier chiffre"));
    // The widest key ("OK") keeps its text whole at the largest text size.
    b->setMinimumWidth(std::max(b->minimumWidth(), b->sizeHint().width() + 8));
    b->setMinimumHeight(70);
    pad->addWidget(b, i / 3, i % 3);
    _keys << b;
  }
  auto* pad_box = new QWidget;
  pad_box->setObjectName(QStringLiteral("Keypad"));
  pad_box->setLayout(pad);
  _row->addWidget(pad_box, 0, Qt::AlignCenter);
  _row->addStretch(1);

  // Comes last, as it writes into the age and display widgets made above and opens the keypad.
  _next_age();
}

void MoisGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  // The keypad goes under the age when both no longer fit side by side.
  if (_row) {
    // Side by side from 460 + 40 + 278 = 778 px.
    const bool wide = width() >= COLUMN_MIN_W + ROW_GAP + KEYPAD_W;
    _row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _row->setSpacing(wide ? ROW_GAP : 20);
    // On a phone narrower than 460 px the column shrinks with the game instead of overflowing.
    _left->setMinimumWidth(std::min(COLUMN_MIN_W, width()));
  }
}

// _keys is filled in the order of KEYS, so one index serves both. Gives null for an unknown text
// or before start().
UI::KeyButton* MoisGame::key(const QString& text) const {
  const int i = int(KEYS.indexOf(text));
  return i >= 0 && i < _keys.size() ? _keys.at(i) : nullptr;
}

QString MoisGame::display_text() const { return _display_label->text(); }

// A state other than "good" or "bad" is drawn in the normal colours.
void MoisGame::_set_display(const QString& state, const QString& text) {
  _display_state = state;
  QColor fill = UI::WHITE, border = color();
  if (state == "good") {
    fill = UI::blended(UI::WHITE, UI::GOOD, 0.15);
    border = UI::GOOD;
  } else if (state == "bad") {
    fill = UI::blended(UI::WHITE, UI::BAD, 0.12);
    border = UI::BAD;
  }
  _display->set_style(display_box(fill, border));
  _display_label->setText(text);
}

// _r counts the ages already shown: with 8 rounds, the ninth call ends the game.
void MoisGame::_next_age() {
  if (_r >= _count) {
    end_game(_success, _count);
    return;
  }
  ++_r;
  _years = int(rng().range(MoisRules::MIN_YEARS, MoisRules::MAX_YEARS));
  _months = int(rng().range(0, 11));
  _age->setText(MoisRules::age_text(_years, _months));
  tell(_age->text());
  _value.clear();
  _set_display(QStringLiteral("normal"), QStringLiteral("?"));
  // The clock starts once the age is displayed; round_time() counts from here.
  _round_began_at = play_time();
  // Input opens only now, when the old value is gone and the new target is set.
  _busy = false;
  status(QStringLiteral("Âge %1 / %2").arg(_r).arg(_count));
  Fx::pop(_card, 1.05);
}

// Keys other than OK only edit the digits; typed_after() decides whether a key changes anything.
void MoisGame::press(const QString& key) {
  if (_busy || over()) return;
  if (key == QLatin1String("OK")) {
    check();
    return;
  }
  _value = MoisRules::typed_after(_value, key);
  _set_display(QStringLiteral("normal"), _value.isEmpty() ? QStringLiteral("?") : _value);
}

void MoisGame::check() {
  // OK on an empty display costs nothing: the round goes on.
  if (_busy || over() || _value.isEmpty()) return;
  _busy = true;
  const int target = MoisRules::target(_years, _months);
  // Compared as numbers: for 7 ans 3 mois the target is 87, and "087" is right too.
  const bool right = _value.toInt() == target;
  if (right) {
    ++_success;
    _set_display(QStringLiteral("good"), _value);
    // The time is read at the moment of the answer: after 3 s the bonus is 75, so 175 points.
    good_feedback(QPointF(_display->mapTo(this, QPoint(_display->width() / 2, 0))), MoisRules::points(round_time()));
  } else {
    _set_display(QStringLiteral("bad"), QStringLiteral("%1 → %2").arg(_value).arg(target));
    bad_feedback(_display);
    say(QStringLiteral("%1 × 12 + %2 = %3").arg(_years).arg(_months).arg(target), 2.5);
  }
  // A wrong answer stays longer, to leave time to read the correction.
  after(right ? 0.9 : 2.0, [this] { _next_age(); });
}

bool MoisGame::handle_key(QKeyEvent* event) {
  // A key held down types its digit once.
  if (event->type() != QEvent::KeyPress || event->isAutoRepeat()) return false;
  // Enter or Space on a button of the ring presses that button, not OK.
  if (ring_owns_key(event)) return false;
  const int digit = UI::digit_of(event);
  // A digit is taken as handled even when press() ignores it, for instance between two ages.
  if (digit >= 0) {
    press(QString::number(digit));
    return true;
  }
  if (event->key() == Qt::Key_Backspace) {
    press(QStringLiteral("⌫"));
    return true;
  }
  if (is_enter(event)) {
    press(QStringLiteral("OK"));
    return true;
  }
  return false;
}

template <>
Game* make_game<MoisGame>() {
  return new MoisGame;
}
