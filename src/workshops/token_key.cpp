#include "token_key.h"

#include <QPainter>
#include <algorithm>

#include "kit/shapes.h"
#include "kit/ui.h"

TokenKey::TokenKey(const QString& shape, const QColor& color, const QColor& accent, const Look& look, int size)
    : _shape(shape), _color(color), _accent(accent), _look(look) {
  setFixedSize(size, size);
  set_selected(false);
}

void TokenKey::set_selected(bool on) {
  auto style = [&](bool pressed) {
    UI::BoxStyle s = UI::flat(on ? UI::blended(UI::WHITE, _accent, _look.tint) : UI::WHITE, _look.radius);
    s.border = QMarginsF(_look.border, _look.border, _look.border, pressed ? _look.border : _look.bottom);
    s.border_color = on ? _accent : UI::LINE;
    if (pressed) s.inset = QMarginsF(0, _look.bottom - _look.border, 0, 0);
    return s;
  };
  UI::ButtonLooks looks;
  looks.normal = looks.hover = looks.disabled = style(false);
  looks.pressed = style(true);
  set_looks(looks);
  _selected = on;
}

void TokenKey::paintEvent(QPaintEvent* event) {
  UI::KeyButton::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  Shapes::token(p, _shape, face().center() - QPointF(0, _look.lift), _look.token_share * std::min(width(), height()),
                _color);
}
