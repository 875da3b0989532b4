/*
 * Offers two answer buttons side by side and judges the choice. Presses and keys meet in pick(),
 * which stores the choice, marks its button and hands the result to finish(). reveal() repaints
 * both buttons from the stored choice and the expected answer. build() has to come first, since it
 * reads that answer and creates the buttons.
 */
#include "questions/vf.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/json.h"
#include "kit/fx.h"

namespace {
constexpr int VF_HEIGHT = 84;
}

void VfQuestion::build() {
  _expected = Json::to_bool(question().value(QStringLiteral("r")), true);
  auto* box = new QWidget;
  auto* row = UI::hbox(16);
  box->setLayout(row);
  _true = option_button(QStringLiteral("V"), QStringLiteral("Vrai"), UI::GOOD, 24);
  _false = option_button(QStringLiteral("F"), QStringLiteral("Faux"), UI::BAD, 24);
  for (OptionButton* b : {_true, _false}) {
    b->setProperty("base_h", VF_HEIGHT);
    b->setMinimumHeight(VF_HEIGHT);
    row->addWidget(b, 1);
  }
  connect(_true, &QAbstractButton::pressed, this, [this] { pick(true); });
  connect(_false, &QAbstractButton::pressed, this, [this] { pick(false); });
  column()->addWidget(box);
}

void VfQuestion::pick(bool value) {
  // Once the question is locked, a further press changes neither the stored choice nor the result.
  if (locked()) return;
  _picked = value ? 1 : 0;
  const bool right = value == _expected;
  OptionButton* b = value ? _true : _false;
  const QColor own = value ? UI::GOOD : UI::BAD;
  // Silent mode marks a right and a wrong choice alike, so the button gives nothing away.
  if (silent()) {
    set_option_state(b, OptionState::Selected, own);
  } else if (right) {
    set_option_state(b, OptionState::Good, own);
  } else {
    set_option_state(b, OptionState::Bad, own);
    Fx::shake(b, 8);
  }
  finish(right);
}

void VfQuestion::reveal() {
  OptionButton* right = _expected ? _true : _false;
  OptionButton* other = _expected ? _false : _true;
  // Without a pick, _picked is -1 and matches neither side, so the other button is dimmed, not
  // marked bad.
  const bool picked_other = _picked == (_expected ? 0 : 1);
  set_option_state(right, OptionState::Good, _expected ? UI::GOOD : UI::BAD);
  set_option_state(other, picked_other ? OptionState::Bad : OptionState::Dim, _expected ? UI::BAD : UI::GOOD);
}

bool VfQuestion::handle_key(QKeyEvent* event) {
  if (locked() || !event || has_command_modifier(event)) return false;
  const int d = UI::digit_of(event);
  // Letters count only when digit_of() is negative; a digit other than 1 or 2 stays unhandled.
  if (d == 1 || (d < 0 && event->key() == Qt::Key_V)) {
    pick(true);
    return true;
  }
  if (d == 2 || (d < 0 && event->key() == Qt::Key_F)) {
    pick(false);
    return true;
  }
  return false;
}

QString VfQuestion::given_text() const {
  if (_picked < 0) return {};
  return _picked ? QStringLiteral("Vrai") : QStringLiteral("Faux");
}

QString VfQuestion::key_hint() const { return QStringLiteral("Au clavier : V ou 1 pour Vrai, F ou 2 pour Faux."); }
