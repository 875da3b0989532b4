#pragma once
// The builder's choice key: a kit key whose text wraps onto more lines instead
// of being cut, so that a chapter title or a long toggle fits any window and
// any text size. Its color shows whether the choice is taken.
//
// Public surface: WrapButton (set_text, text_shown, set_color, color).
#include <QColor>
#include <QPointer>
#include <QString>

#include "kit/key_button.h"
#include "kit/labels.h"

class WrapButton : public UI::KeyButton {
  Q_OBJECT
 public:
  // Text of that nominal size in bold, centred; at least min_w × min_h.
  WrapButton(const QString& text, double size, const QColor& color, int min_w = 0, int min_h = 46);

  void set_text(const QString& text);
  QString text_shown() const;
  // The key's color; its text takes the readable color on it.
  void set_color(const QColor& color);
  QColor color() const { return _color; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void _ink();
  QPointer<UI::Paragraph> _text;
  QColor _color;
};
