/*
 * Holds the named material colors and does the arithmetic behind tints and readable text. Contrast
 * rests on luminance, which linearises each sRGB channel, and text_on chooses between two text
 * colors by it. Lightening, darkening and blending convert to RGB first, work on channels from 0
 * to 1 and share one rounding step.
 */
#include "kit/ui_palette.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace UI {

const QMap<QString, QColor>& TOKEN() {
  static const QMap<QString, QColor> table{
      {"bleu", QColor(0x3f, 0x8e, 0xf0)},   {"vert", QColor(0x35, 0xb5, 0x69)},  {"rose", QColor(0xf0, 0x6b, 0xb0)},
      {"rouge", QColor(0xe5, 0x48, 0x4d)},  {"jaune", QColor(0xff, 0xc2, 0x33)}, {"orange", QColor(0xf5, 0x87, 0x2c)},
      {"violet", QColor(0x8e, 0x5c, 0xf0)}, {"noir", QColor(0x2b, 0x24, 0x40)},  {"bordeaux", QColor(0x8c, 0x1f, 0x3f)},
      {"marron", QColor(0x8a, 0x5a, 0x35)}, {"blanc", QColor(0xff, 0xff, 0xff)},
  };
  return table;
}

QColor token_color(const QString& name) { return TOKEN().value(name, ACCENT); }

static double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double rel_luminance(const QColor& color) {
  const QColor c = color.toRgb();
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = rel_luminance(a), lb = rel_luminance(b);
  // Taking max and min makes the order of the arguments irrelevant, and 0.05 keeps the divisor
  // above zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Opacity plays no part in the luminance, so blend a translucent background first, as
// Chip::text_color does. On GOLD white reaches only about 1.6, so the text is INK.
QColor text_on(const QColor& background) { return contrast(WHITE, background) >= 3.0 ? WHITE : INK; }

QColor color_of(const QString& hex) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(R"(#[0-9a-fA-F]{6})"));
  if (!pattern.match(hex).hasMatch()) return ACCENT;
  return QColor(hex);
}

// Results are rounded to 8-bit channels, so they compare equal to colors
// written as "#rrggbb" and make stable cache keys.
static QColor from_channels(double r, double g, double b, double a) {
  // Clamping comes before rounding, so a t outside 0..1 saturates a channel instead of making an
  // invalid color; 0.5 becomes 127.5, then 128.
  auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return QColor(byte(r), byte(g), byte(b), byte(a));
}

QColor lightened(const QColor& c0, double t) {
  const QColor c = c0.toRgb();
  return from_channels(c.redF() + (1 - c.redF()) * t, c.greenF() + (1 - c.greenF()) * t,
                       c.blueF() + (1 - c.blueF()) * t, c.alphaF());
}

QColor darkened(const QColor& c0, double t) {
  const QColor c = c0.toRgb();
  return from_channels(c.redF() * (1 - t), c.greenF() * (1 - t), c.blueF() * (1 - t), c.alphaF());
}

QColor blended(const QColor& a0, const QColor& b0, double t) {
  const QColor a = a0.toRgb(), b = b0.toRgb();
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return from_channels(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                       mix(a.alphaF(), b.alphaF()));
}

QColor with_alpha(const QColor& c0, double alpha) {
  QColor c = c0.toRgb();
  // The new opacity replaces the old one and does not multiply it: 0.08 gives 20 of 255.
  return QColor(c.red(), c.green(), c.blue(), int(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
}

}  // namespace UI
