#pragma once
// The program's one palette, the material colors and the readable-text rule.
// Every screen and drawing takes its colors from here by role.
#include <QColor>
#include <QMap>
#include <QString>

namespace UI {

inline constexpr QColor BG{0xfe, 0xf8, 0xec};      // page background (warm paper)
inline constexpr QColor GRID{0xe7, 0xee, 0xfb};    // backdrop grid lines
inline constexpr QColor INK{0x2b, 0x24, 0x40};     // main text, dark strokes
inline constexpr QColor DIM{0x66, 0x5f, 0x80};     // secondary text
inline constexpr QColor CARD{0xff, 0xff, 0xff};    // cards and panels
inline constexpr QColor LINE{0xe3, 0xdc, 0xcd};    // thin borders
inline constexpr QColor SHADOW{43, 33, 69, 41};    // drop shadows (0.17, 0.13, 0.27, 0.16)
inline constexpr QColor ACCENT{0x6c, 0x5c, 0xe7};  // default buttons, focus ring, tint
inline constexpr QColor GOOD{0x2f, 0xb3, 0x6d};    // right answer, success
inline constexpr QColor BAD{0xe5, 0x48, 0x4d};     // wrong answer, destructive action
inline constexpr QColor WARN{0xf3, 0x9c, 0x34};    // warning
inline constexpr QColor GOLD{0xff, 0xc2, 0x33};    // stars, badges, rewards
inline constexpr QColor WHITE{0xff, 0xff, 0xff};
inline constexpr QColor TRANSPARENT{0, 0, 0, 0};

// Material colors by their French names ("bleu", "vert", ...).
const QMap<QString, QColor>& TOKEN();
// The material color of a name; a name outside TOKEN gives ACCENT.
QColor token_color(const QString& name);

// WCAG 2 relative luminance (sRGB channels linearised).
double rel_luminance(const QColor& color);
// (lighter + 0.05) / (darker + 0.05).
double contrast(const QColor& a, const QColor& b);
// White when white reaches a contrast of 3.0 on the background, else INK.
QColor text_on(const QColor& background);
// The color of a "#rrggbb" text; anything else (empty, "red", "#12345")
// gives ACCENT rather than an invalid color that would paint black.
QColor color_of(const QString& hex);

// Color arithmetic (opacity unchanged): lighten moves each channel the
// fraction t toward 1, darken multiplies it by 1 - t, blend mixes a toward b.
QColor lightened(const QColor& c, double t);
QColor darkened(const QColor& c, double t);
QColor blended(const QColor& a, const QColor& b, double t);
// The same color with its opacity set to alpha (0..1).
QColor with_alpha(const QColor& c, double alpha);

}  // namespace UI
