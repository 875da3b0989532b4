#pragma once
// The keyboard ring's geometry rules, kept free of widgets so they can be
// checked on plain rectangles.
#include <QPointer>
#include <QRectF>
#include <QVector>
#include <QWidget>
#include <functional>

namespace Ring {

// Tops within this distance of a line's first top belong to that line.
constexpr double LINE_TOLERANCE = 12.0;
// Weight of the distance across the direction in an arrow move.
constexpr double ACROSS_WEIGHT = 2.5;
// A candidate must lie more than this far along the direction.
constexpr double MIN_ALONG = 4.0;
// Buttons this narrow or narrower are never reached.
constexpr double MIN_WIDTH = 8.0;

// Indexes of the rectangles in reading order: sorted by top edge, swept into
// lines (a new line starts when a top lies more than LINE_TOLERANCE below the
// first top of the current line), each line sorted by left edge. Unlike a
// pairwise "same line" comparison this is a strict order, whatever the input.
QVector<int> reading_order(const QVector<QRectF>& rects);

// The rectangle an arrow key moves to from rects[from]: the lowest score of
// (distance along the direction + ACROSS_WEIGHT × distance across), between
// centres, among those more than MIN_ALONG along; -1 when none.
int arrow_target(const QVector<QRectF>& rects, int from, int qt_key);

}  // namespace Ring

// The ring itself: a rounded rectangle outline drawn above the screen,
// transparent to the pointer. It follows its button without asking for
// frames: it watches the button and its ancestors up to the screen, and
// calls back at the next frame after one of them moved, resized, showed,
// hid, turned enabled or disabled or lost a child, or after the screen gained
// a child that may stack above the ring.
class FocusRing : public QWidget {
  Q_OBJECT
 public:
  static constexpr int GROW = 5, BORDER = 4, RADIUS = 22;
  explicit FocusRing(QWidget* screen);
  // Places the ring around a rectangle given in the screen's coordinates.
  void surround(const QRect& target);
  // Watches `target` (nothing when null) and calls `changed` after it moves.
  void follow(QWidget* target, std::function<void()> changed);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QPointer<QWidget>> _watched;
  std::function<void()> _changed;
};
