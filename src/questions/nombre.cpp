/*
 * Lets the user enter a whole number and compares it with the record's answer. The keypad and the
 * keyboard both feed press(), which edits a string of digits; _show() then redraws the display and
 * enables or disables validation from that string. submit() judges the number and closes the
 * keypad, while reveal() writes the expected answer beside the typed one. The layout switches
 * between a row and a column as the widget is resized.
 */
#include "questions/nombre.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

#include "kit/fx.h"

namespace {
const QString BACKSPACE = QStringLiteral("⌫");
const QString OK = QStringLiteral("OK");
const QStringList KEYS{"7", "8", "9", "4", "5", "6", "1", "2", "3", BACKSPACE, "0", OK};
constexpr int DISPLAY_W = 300, DISPLAY_H = 90;
constexpr int KEY_W = 70, KEY_H = 58;

// The answer of the record: 0 when absent, -1 when it is no whole number
// that can be typed (nothing typed is then right).
qint64 expected_of(const QJsonValue& r) {
  // An absent value and an unusable one differ: no value gives 0, while a text such as "12", a
  // fraction such as 12.5 or a negative number gives -1.
  if (r.isUndefined()) return 0;
  const double d = r.toDouble(-1);
  if (!r.isDouble() || !std::isfinite(d) || d != std::floor(d) || d < 0 || d > double(NombreQuestion::MAX_VALUE))
    return -1;
  return qint64(d);
}

// Typed digits as a whole number (at most nine digits, so it always fits).
qint64 value_of(const QString& digits) { return digits.isEmpty() ? -1 : digits.toLongLong(); }
}  // namespace

// A space goes before a digit when the count of digits left, itself included, is a multiple of
// three. For "1234567" that is at index 1 (6 left) and index 4 (3 left), giving "1 234 567".
QString NombreQuestion::grouped(const QString& digits) {
  QString out;
  for (int i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(' ');
    out += digits[i];
  }
  return out;
}

void NombreQuestion::build() {
  _expected = expected_of(question().value(QStringLiteral("r")));

  auto* box = new QWidget;
  auto* row = UI::hbox(24);
  _row = row;
  box->setLayout(row);
  // Its width is the card's: the row turns into a column when that is too
  // narrow (see _fit_width), so the row's own width must not hold the card.
  box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // This stretch and the one added at the end keep the content centred when there is spare width.
  row->addStretch(1);

  auto* left = UI::vbox(12);
  UI::BoxStyle style;
  _display = new UI::Panel(style);
  _display->setObjectName(QStringLiteral("Display"));
  _display->setFixedSize(DISPLAY_W, DISPLAY_H);
  auto* inner = UI::vbox(0);
  _display->setLayout(inner);
  _display_label = UI::label(QStringLiteral("?"), 44, UI::INK, true, Qt::AlignCenter);
  inner->addWidget(_display_label);
  left->addWidget(_display, 0, Qt::AlignHCenter);
  auto* hint =
      UI::para(QStringLiteral("Tape ta réponse au clavier ou sur le pavé."), 15, UI::DIM, false, Qt::AlignHCenter);
  hint->setObjectName(QStringLiteral("Hint"));
  left->addWidget(hint);
  _validate = validate_button([this] { submit(); }, left);
  _validate->setEnabled(false);
  left->addStretch(1);
  row->addLayout(left);

  auto* pad_box = new QWidget;
  pad_box->setObjectName(QStringLiteral("Keypad"));
  auto* pad = new QGridLayout(pad_box);
  pad->setContentsMargins(0, 0, 0, 0);
  pad->setSpacing(8);
  for (int i = 0; i < KEYS.size(); ++i) {
    // The handler captures this copy by value, since it runs long after the loop has ended.
    const QString k = KEYS[i];
    auto* key = UI::button(
        k, [this, k] { press(k); }, k == OK ? color() : UI::WHITE, 24, KEY_W, KEY_H);
    key->setFixedSize(KEY_W, KEY_H);
    // Narrow keys: the text may use the whole face ("OK" in bold 24).
    UI::ButtonLooks looks = key->looks();
    // All four looks get the same side margins, so the text keeps its room whatever state the key
    // is in.
    for (UI::BoxStyle* s : {&looks.normal, &looks.hover, &looks.pressed, &looks.disabled}) {
      s->content.setLeft(4);
      s->content.setRight(4);
    }
    key->set_looks(looks);
    // key() finds a key by this property, not by its visible text.
    key->setProperty("key", k);
    if (k == BACKSPACE) key->setAccessibleName(QStringLiteral("Effacer le dernier chiffre"));
    if (k == OK) key->setAccessibleName(QStringLiteral("Valider"));
    pad->addWidget(key, i / 3, i % 3);
    _keys << key;
  }
  row->addWidget(pad_box, 0, Qt::AlignHCenter | Qt::AlignTop);
  _pad = pad_box;
  row->addStretch(1);
  column()->addWidget(box);
  // Must come after _row and _pad are set, because it does nothing without them.
  _fit_width();
  _show();
}

void NombreQuestion::resizeEvent(QResizeEvent* event) {
  Question::resizeEvent(event);
  _fit_width();
}

void NombreQuestion::_fit_width() {
  // Side by side when the display and the keypad both fit, else the keypad
  // goes under the display (a narrow window).
  if (!_row || !_pad || width() <= 0) return;
  // The keypad asks for 3 × 70 + 2 × 8 = 226 pixels, so with a spacing of 24 the two sit side by
  // side from 300 + 24 + 226 = 550 pixels.
  const int needed = DISPLAY_W + _row->spacing() + _pad->sizeHint().width();
  _row->setDirection(width() >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

UI::KeyButton* NombreQuestion::key(const QString& text) const {
  for (UI::KeyButton* k : _keys)
    if (k->property("key").toString() == text) return k;
  return nullptr;
}

// Keeps the state name for display_state() and rebuilds the panel style from it. A name other than
// "active", "good" or "bad" gets the plain white look.
void NombreQuestion::_set_display(const QString& state) {
  _display_state = state;
  QColor bg = UI::WHITE, border = UI::LINE;
  if (state == QLatin1String("active"))
    border = color();
  else if (state == QLatin1String("good"))
    bg = UI::blended(UI::WHITE, UI::GOOD, 0.15), border = UI::GOOD;
  else if (state == QLatin1String("bad"))
    bg = UI::blended(UI::WHITE, UI::BAD, 0.12), border = UI::BAD;
  UI::BoxStyle s;
  s.bg = bg;
  s.radius = 20;
  s.border = QMarginsF(3, 3, 3, 6);
  s.border_color = border;
  s.content = QMargins(8, 3, 8, 6);
  _display->set_style(s);
}

QString NombreQuestion::display_text() const { return _display_label->text(); }

void NombreQuestion::_set_display_text(const QString& text) {
  // Long answers ("123 456 789 → 987 654 321") shrink to stay inside the panel.
  const int room = DISPLAY_W - 24;
  // Goes down from 44 in steps of 2 and stops at 16, even if the text is still too wide there.
  // Starting again from 44 each time lets the text grow back when digits are erased.
  double size = 44;
  while (size > 16 && QFontMetrics(UI::font_px(size, true)).horizontalAdvance(text) > room) size -= 2;
  _display_label->setFont(UI::font_px(size, true));
  _display_label->setText(text);
}

// The typed digits are the only source here: the text, the border and the validate button are all
// derived from them, so call this after each change to _digits.
void NombreQuestion::_show() {
  _set_display_text(_digits.isEmpty() ? QStringLiteral("?") : grouped(_digits));
  _set_display(_digits.isEmpty() ? QStringLiteral("normal") : QStringLiteral("active"));
  _validate->setEnabled(!_digits.isEmpty());
}

void NombreQuestion::press(const QString& key) {
  if (locked()) return;
  if (key == BACKSPACE) {
    // Chopping an empty string changes nothing, so erasing with no digits left is harmless.
    _digits.chop(1);
  } else if (key == OK) {
    submit();
    return;
  } else if (key.size() == 1 && key[0].isDigit()) {
    // Further digits are dropped without a sign; this limit is what lets value_of() convert the
    // string without overflow.
    if (_digits.size() >= MAX_DIGITS) return;
    _digits += key;
  } else {
    return;
  }
  _show();
}

// Adds to what is already typed. Characters that are no keypad key are skipped, so "1 234" enters
// 1234.
void NombreQuestion::type_value(const QString& text) {
  for (const QChar c : text) press(QString(c));
  submit();
}

void NombreQuestion::submit() {
  if (locked() || _digits.isEmpty()) return;
  // Compared as numbers, so "007" matches 7. Typed digits never give -1, so a record without a
  // usable answer cannot be matched.
  const bool right = value_of(_digits) == _expected;
  hide_button(_validate);
  _close_keypad();
  // In silent mode the display keeps its active look and gives no verdict away.
  if (!silent()) {
    _set_display(right ? QStringLiteral("good") : QStringLiteral("bad"));
    if (!right) Fx::shake(_display, 8);
  }
  finish(right);
}

// Unlike submit(), this also copes with nothing typed. A typed 7 for an expected 12 reads "7 →
// 12", and an empty entry reads "? → 12".
void NombreQuestion::reveal() {
  const qint64 typed = value_of(_digits);
  if (typed != _expected) {
    const QString shown = _digits.isEmpty() ? QStringLiteral("?") : grouped(QString::number(typed));
    const QString answer = _expected >= 0 ? grouped(QString::number(_expected)) : QStringLiteral("?");
    _set_display_text(QStringLiteral("%1 → %2").arg(shown, answer));
    _set_display(QStringLiteral("bad"));
  } else {
    _set_display(QStringLiteral("good"));
  }
  hide_button(_validate);
  _close_keypad();
}

void NombreQuestion::_close_keypad() {
  // Once answered the keys do nothing: they leave the keyboard ring and say so.
  for (UI::KeyButton* k : _keys) k->setEnabled(false);
}

bool NombreQuestion::handle_key(QKeyEvent* event) {
  if (locked() || !event || has_command_modifier(event)) return false;
  if (is_enter(event)) {
    // Enter is reported as handled even with no digits, when submit() ignores it.
    press(OK);
    return true;
  }
  if (event->key() == Qt::Key_Backspace) {
    press(BACKSPACE);
    return true;
  }
  const int d = UI::digit_of(event);
  // Zero is a valid digit here, so only a negative result means the key was no digit.
  if (d < 0) return false;
  press(QString::number(d));
  return true;
}

QString NombreQuestion::given_text() const {
  // Going through a number drops leading zeros, so "007" is given as "7", without grouping spaces.
  return _digits.isEmpty() ? QString() : QString::number(_digits.toLongLong());
}

QString NombreQuestion::key_hint() const {
  return QStringLiteral("Au clavier : tape les chiffres, Retour arrière pour effacer, Entrée pour valider.");
}
