/*
 * Draws a logic token on a key and gives it a selected look. set_selected() rebuilds the key's
 * whole set of looks from the accent and the Look measures, and paintEvent() lets the base key
 * paint itself before adding the token on top. spoken() stands apart and needs no key.
 */
#include "token_key.h"

#include <QHash>
#include <QPainter>
#include <algorithm>

#include "kit/shapes.h"
#include "kit/ui.h"

TokenKey::TokenKey(const QString& shape, const QColor& color, const QColor& accent, const Look& look, int size)
    : _shape(shape), _color(color), _accent(accent), _look(look) {
  setFixedSize(size, size);
  // Gives the key its first looks, which are set nowhere else.
  set_selected(false);
}

void TokenKey::set_selected(bool on) {
  auto style = [&](bool pressed) {
    UI::BoxStyle s = UI::flat(on ? UI::blended(UI::WHITE, _accent, _look.tint) : UI::WHITE, _look.radius);
    s.border = QMarginsF(_look.border, _look.border, _look.border, pressed ? _look.border : _look.bottom);
    s.border_color = on ? _accent : UI::LINE;
    // The inset at the top takes up what the bottom border loses, so the face moves down without
    // changing height: with borders of 3 and 6, it sinks by 3.
    if (pressed) s.inset = QMarginsF(0, _look.bottom - _look.border, 0, 0);
    return s;
  };
  UI::ButtonLooks looks;
  looks.normal = looks.hover = looks.disabled = style(false);
  looks.pressed = style(true);
  set_looks(looks);
  _selected = on;
  // A screen reader hears it as a checked choice ("Choisi").
  setProperty("state", on ? QStringLiteral("selected") : QString());
}

QString TokenKey::spoken(const QString& shape, const QString& color) {
  static const QHash<QString, QString> shapes{{"rond", "rond"},         {"carre", "carré"},
                                              {"triangle", "triangle"}, {"rectangle", "rectangle"},
                                              {"etoile", "étoile"},     {"lune", "lune"}};
  // Said as the student says it: "carré bleu", "étoile bleue".
  static const QHash<QString, QString> masculine{{"bleu", "bleu"},     {"rouge", "rouge"},   {"jaune", "jaune"},
                                                 {"vert", "vert"},     {"violet", "violet"}, {"orange", "orange"},
                                                 {"noir", "noir"},     {"blanc", "blanc"},   {"rose", "rose"},
                                                 {"marron", "marron"}, {"gris", "gris"}};
  static const QHash<QString, QString> feminine{{"bleu", "bleue"}, {"vert", "verte"},    {"violet", "violette"},
                                                {"noir", "noire"}, {"blanc", "blanche"}, {"gris", "grise"}};
  const QString what = shapes.value(shape, shape);
  if (color.isEmpty()) return what;
  const bool female = shape == QLatin1String("etoile") || shape == QLatin1String("lune");
  // Only colours whose feminine differs are in that table; "rose" falls back to the masculine one,
  // giving "étoile rose". A name in neither table is said as it stands.
  const QString tint = female ? feminine.value(color, masculine.value(color, color)) : masculine.value(color, color);
  return what.isEmpty() ? tint : what + ' ' + tint;
}

void TokenKey::paintEvent(QPaintEvent* event) {
  UI::KeyButton::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Centred on the face rather than the whole key, so the thicker bottom edge does not pull the
  // token down.
  Shapes::token(p, _shape, face().center() - QPointF(0, _look.lift), _look.token_share * std::min(width(), height()),
                _color);
}
