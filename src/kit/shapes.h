#pragma once
// The battery's material, drawn the same everywhere: logic tokens (kind,
// color, motif), daisies and tulips, rabbits, carrots and sticks. Stateless
// drawing on the painter of the widget that draws itself; every length is a
// multiple of the size argument, y grows downward.
#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

namespace Shapes {

// Token kinds and motifs that have their own drawing; any other kind is a
// plain disc, any other motif (or none) draws nothing.
const QStringList& KINDS();   // "rond", "carre", "triangle", "rectangle", "etoile", "lune"
const QStringList& MOTIFS();  // "points", "rayures"

// The material color of a French color name ("bleu", "vert", ...); a name
// outside the table, or an empty one, gives ACCENT (never black).
QColor color_of(const QString& name);

// One logic token centred on c, of size s.
void token(QPainter& p, const QString& kind, QPointF c, double s, const QColor& color,
           const QString& motif = QString());
// A tulip (kind "t") or a daisy (any other kind; the color is then unused),
// standing on its stem foot `foot`, h high.
void flower(QPainter& p, const QString& kind, QPointF foot, double h, const QColor& color = QColor(0xff, 0xc2, 0x33));
// A seated rabbit seen from the front; c is the centre of its head.
void rabbit(QPainter& p, QPointF c, double s);
// A carrot, point down, with three leaves.
void carrot(QPainter& p, QPointF c, double s);
// A stick (baguette) from `from` to `to`, w wide.
void stick(QPainter& p, QPointF from, QPointF to, double w, const QColor& color);

}  // namespace Shapes
