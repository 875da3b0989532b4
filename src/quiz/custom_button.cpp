#include "custom_button.h"

#include <QEvent>
#include <QVBoxLayout>

#include "kit/ui_factory.h"

WrapButton::WrapButton(const QString& text, double size, const QColor& color, int min_w, int min_h) {
  _text = UI::para(text, size, UI::INK, true, Qt::AlignCenter);
  // The key takes the width its row gives it (a grid cell stretches it), not all there is.
  _text->setSizePolicy(QSizePolicy::Preferred, _text->sizePolicy().verticalPolicy());
  // The margins of the key's own text, on its face.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 8, 18, 2);
  column->addWidget(_text, 0, Qt::AlignVCenter);
  setMinimumSize(min_w, min_h);
  // Taller when the text wraps: the height follows the width it is given.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  set_color(color);
}

void WrapButton::set_text(const QString& text) {
  if (_text) _text->setText(text);
}

QString WrapButton::text_shown() const { return _text ? _text->text() : QString(); }

void WrapButton::set_color(const QColor& color) {
  _color = color;
  set_looks(UI::button_looks(color));
  _ink();
}

void WrapButton::changeEvent(QEvent* event) {
  UI::KeyButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) _ink();
}

void WrapButton::_ink() {
  // A key that cannot be pressed still says why, in ink that reads on its grey.
  if (_text) _text->set_color(isEnabled() ? looks().text : UI::with_alpha(UI::text_on(looks().disabled.bg), 0.8));
}
