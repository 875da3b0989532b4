#pragma once
// Where something that passes over a screen for a moment (the mascot's
// bubble, a floating gain, a toast) covers the least of what a person reads
// or presses: the texts shown (the part of a label its text takes), the
// buttons and the text fields.
#include <QList>
#include <QRect>

class QWidget;

namespace UI {

// What is read or pressed under `root`, shown and not scrolled out of view,
// in `frame`'s pixels; `skip` and what they hold are left out.
QList<QRect> readable_rects(const QWidget* root, const QWidget* frame, const QList<const QWidget*>& skip = {});
// The area of `box` that lies over those rectangles.
qint64 covered_area(const QRect& box, const QList<QRect>& readable);
// The first candidate that covers nothing, else the one that covers least;
// -1 when there is none.
int least_covering(const QList<QRect>& candidates, const QList<QRect>& readable);

}  // namespace UI
