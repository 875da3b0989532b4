#include "kit/key_button.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "kit/icons.h"
#include "kit/typography.h"
#include "kit/ui_state.h"

namespace UI {

KeyButton::KeyButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Connected first, so the click sounds before any action connected later.
  connect(this, &QAbstractButton::clicked, this, [] { play_sound(QStringLiteral("click")); });
  _restyle();
}

void KeyButton::set_looks(const ButtonLooks& looks) {
  _looks = looks;
  _restyle();
  updateGeometry();
}

KeyButton::State KeyButton::state() const {
  if (_preview) return _preview_state;
  if (!isEnabled()) return State::Disabled;
  if (isDown()) return State::Pressed;
  // Hover only once the pointer has moved over it: a button that appears
  // under a resting pointer (the next question's) does not light up.
  if (!touch() && underMouse() && _pointer_moved) return State::Hover;
  return State::Normal;
}

const BoxStyle& KeyButton::current_style() const {
  switch (state()) {
    case State::Disabled:
      return _looks.disabled;
    case State::Pressed:
      return _looks.pressed;
    case State::Hover:
      return _looks.hover;
    case State::Normal:
      break;
  }
  return _looks.normal;
}

QRectF KeyButton::face() const { return face_rect(QRectF(rect()), current_style()); }

QRectF KeyButton::text_rect() const {
  // The text keeps the released key's margins (18 across, 8 top and bottom
  // of the whole button) measured from the face, so it drops with the face.
  const QRectF f = face();
  const QMargins m = _looks.normal.content;
  if (!_icon.isEmpty()) {
    // An icon sits centred on the face. Filling the whole face crowds the
    // round key (a star's points touch its rim), so it takes 70 % of it.
    const QRectF area(f.left() + m.left(), f.top(), f.width() - m.left() - m.right(), f.height() + 2);
    const qreal side = std::min(area.width(), area.height()) * ICON_SHARE;
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  }
  const qreal bottom_on_face = std::max<qreal>(0, m.bottom() - _looks.normal.border.bottom());
  return f.adjusted(m.left(), m.top(), -m.right(), -bottom_on_face);
}

QColor KeyButton::text_color() const {
  switch (state()) {
    case State::Disabled:
      return _looks.text_disabled;
    case State::Pressed:
      return _looks.text_pressed.isValid() ? _looks.text_pressed : _looks.text;
    case State::Hover:
      return _looks.text_hover.isValid() ? _looks.text_hover : _looks.text;
    case State::Normal:
      break;
  }
  return _looks.text;
}

void KeyButton::set_text_font(const QFont& f) {
  setFont(f);
  updateGeometry();
  update();
}

void KeyButton::set_icon_name(const QString& name) {
  _icon = name;
  update();
}

void KeyButton::set_preview_state(State st) {
  _preview = true;
  _preview_state = st;
  _restyle();
}

void KeyButton::clear_preview_state() {
  _preview = false;
  _restyle();
}

void KeyButton::set_children_on_face(bool on) {
  _children_on_face = on;
  _restyle();
}

QSize KeyButton::sizeHint() const {
  QSize s;
  if (layout()) {
    s = QAbstractButton::sizeHint();
  } else {
    const QFontMetrics fm(font());
    const QMargins m = _looks.normal.content;
    const int w = _icon.isEmpty() ? fm.horizontalAdvance(french_typography(text())) : fm.height();
    s = QSize(w + m.left() + m.right(), fm.height() + m.top() + m.bottom());
  }
  return s.expandedTo(minimumSize());
}

QSize KeyButton::minimumSizeHint() const {
  if (layout()) return QAbstractButton::minimumSizeHint();
  // A button never cuts its text: a layout gives it at least the width its
  // text needs (rows that are too narrow wrap or stack their buttons).
  return sizeHint();
}

void KeyButton::_restyle() {
  const BoxStyle& s = current_style();
  ShadowLayer::of(this)->set_style(s);
  if (_children_on_face) {
    const QRectF f = face();
    setContentsMargins(int(f.left()), int(f.top()), int(width() - f.right()), int(height() - f.bottom()));
  } else {
    setContentsMargins(0, 0, 0, 0);
  }
  _shown = state();
  update();
}

bool KeyButton::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::HoverMove:
    case QEvent::MouseMove:
      _pointer_moved = true;
      break;
    case QEvent::Show:
    case QEvent::HoverLeave:
    case QEvent::Leave:
      _pointer_moved = false;
      break;
    default:
      break;
  }
  const bool handled = QAbstractButton::event(e);
  switch (e->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Resize:
      if (state() != _shown || e->type() == QEvent::Resize) _restyle();
      break;
    default:
      break;
  }
  return handled;
}

void KeyButton::changeEvent(QEvent* e) {
  QAbstractButton::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) _restyle();
}

bool KeyButton::text_cut() const {
  if (!_icon.isEmpty() || text().isEmpty()) return false;
  return QFontMetricsF(font()).horizontalAdvance(french_typography(text())) > text_rect().width() + 0.5;
}

void KeyButton::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const BoxStyle& s = current_style();
  const Face face{s, text(), font(), _icon, text_color().rgba()};
  _face.paint(
      p, size(), face,
      [&](QPainter& inner) {
        inner.setFont(font());
        _paint_face(inner, s);
      },
      event->region());
}

void KeyButton::_paint_face(QPainter& p, const BoxStyle& s) {
  paint_box(p, QRectF(rect()), s, false);  // the shadow is the ShadowLayer's
  const QColor ink = text_color();
  const QRectF area = text_rect();
  if (!_icon.isEmpty()) {
    Icons::paint(p, _icon, area, ink);
  } else if (!text().isEmpty()) {
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(ink);
    const QString shown =
        QFontMetricsF(font()).elidedText(french_typography(text()), Qt::ElideRight, area.width() + 0.5);
    p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, shown);
  }
}

}  // namespace UI
