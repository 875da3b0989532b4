#pragma once
// A logic token on a small white key that can be selected: the shape and
// color selectors of the token factory, the tokens of the sorting boxes.
// Selected, the key takes a touch of the accent and an accent border.
#include <QColor>
#include <QString>

#include "kit/key_button.h"

class TokenKey : public UI::KeyButton {
  Q_OBJECT
 public:
  struct Look {
    double radius;       // corner radius
    double border;       // border width on three sides
    double bottom;       // bottom border when released (the border width when pressed)
    double tint;         // share of the accent in the selected face
    double token_share;  // the token's size as a share of the key's smaller side
    double lift;         // the token is drawn this far above the face's centre
  };
  TokenKey(const QString& shape, const QColor& color, const QColor& accent, const Look& look, int size);
  // Selected, it reads as a checked choice to a screen reader.
  void set_selected(bool on);
  // What a token is called aloud, with its accents and the colour agreeing:
  // ("carre", "bleu") → "carré bleu"; an empty shape gives the colour alone.
  static QString spoken(const QString& shape, const QString& color);
  bool selected() const { return _selected; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _shape;
  QColor _color, _accent;
  Look _look;
  bool _selected = false;
};
