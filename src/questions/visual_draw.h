#pragma once
// The scenes of the question illustrations (see visual.h), one drawing
// function per kind, and the layouts of the kinds whose sizes divide by a
// count of heaps, tokens or flowers. A layout never divides by zero and never
// gives a negative size, whatever the record and the widget size.
#include <QColor>
#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include "kit/box_style.h"

class QPainter;

namespace VisualLayout {

// A tray (a heap of tokens or a garden) and the places of what it holds:
// token centres, or flower feet; `item` is the token size or flower height.
struct Tray {
  QRectF rect;
  QVector<QPointF> spots;
  double item = 0;
};

// "tas": one tray per heap; counts[i] tokens in heap i. No heap, no tray.
QVector<Tray> heaps(QSizeF size, const QVector<int>& counts);
// "fleurs": one tray per group; counts[i] flowers in group i, widths shared
// by flower count with a floor of 120 px (a group without flowers, or every
// group when there is no flower at all, is 120 px wide); the floor is taken
// from the other trays so that the row still fits, and on a widget too
// narrow for 120 px each the trays share the row equally. The legend's
// baseline is 18 px from the top, right-aligned 14 px from the right edge;
// when it would run into a caption (caption_widths, legend_width) it moves to
// the bottom right and the trays leave it 16 px.
struct Gardens {
  QVector<Tray> trays;
  QPointF legend;  // the legend's right end, on its baseline
};
Gardens gardens(QSizeF size, const QVector<int>& counts, const QVector<double>& caption_widths = {},
                double legend_width = 0);

// "jetons": where each of n tokens lands, and the cell of the grid. The rows
// start 18 px from the top, or 52 px when the first one would run under the
// replay key that starts at key_left (0: no key).
struct Laying {
  QVector<QPointF> spots;
  double cell = 0;
};
Laying laying(QSizeF size, int n, double key_left = 0);

}  // namespace VisualLayout

namespace VisualDraw {

// Text in the kit's bold font of nominal size `size`, its baseline at y;
// `align` places x at the text's left, centre or right.
void text(QPainter& p, const QString& s, double size, const QColor& color, QPointF at,
          Qt::Alignment align = Qt::AlignHCenter);
// The white background (radius 18, 2 px LINE border) or a tray of that shape.
void background(QPainter& p, const QRectF& rect, const QColor& color = Qt::white);
// A token of a token string, at c, of size s; without the motif when asked.
void token(QPainter& p, const QString& code, QPointF c, double s, bool with_motif = true);

void heaps(QPainter& p, QSizeF size, const QJsonObject& data);
void laying(QPainter& p, QSizeF size, const QJsonObject& data, double t, bool ended, double key_left = 0);
void gardens(QPainter& p, QSizeF size, const QJsonObject& data);
void circles(QPainter& p, QSizeF size);
void rabbits(QPainter& p, QSizeF size, const QJsonObject& data);
void sticks(QPainter& p, QSizeF size, const QJsonObject& data);
// The counting step shown at time t: -1 before the first (t < 0.4), then one
// every 0.85 s, and `steps` once every step has been said (the final text).
int counting_step(double t, int steps);
// `key`: where the replay key is, which the words' bubbles keep clear of.
void counting(QPainter& p, QSizeF size, const QJsonObject& data, double t, const QRectF& key = {});
void numbers24(QPainter& p, QSizeF size, const QJsonObject& data);
void operation(QPainter& p, QSizeF size, const QJsonObject& data, double t);

// The sticks of "baguettes2" for an arrangement: pairs of end points
// (none for an unknown arrangement).
QVector<QPair<QPointF, QPointF>> stick_ends(QSizeF size, const QString& dispo);

}  // namespace VisualDraw
