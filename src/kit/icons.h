#pragma once
// The program's pictograms, drawn in code from a name: no image files.
// Each icon is laid out in a unit square (x right, y down) scaled to the
// largest square centred in the target box, in one color (a few icons keep
// fixed colors for their details), so it takes any color and any size.

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "kit/paint_cache.h"
#include "kit/ui_palette.h"

class QPainter;

namespace Icons {

// The 48 names, in their reference order ("close" and "cross" are one drawing).
extern const QStringList NAMES;

// Whether `name` is one of NAMES. Any other name draws a plain centred disc.
bool has(const QString& name);

// Draws icon `name` into the largest square centred in `box`, in `color`.
// The painter's state is left as it was.
void paint(QPainter& p, const QString& name, const QRectF& box, const QColor& color);

// The icon on a transparent square pixmap of `size` logical pixels.
QPixmap pixmap(const QString& name, int size, const QColor& color, qreal dpr = 1.0);

}  // namespace Icons

// A leaf widget showing one icon; transparent to the pointer, so presses go
// to whatever holds it. Changing the name, the color or the size redraws it.
class Icon : public QWidget {
  Q_OBJECT

 public:
  explicit Icon(const QString& name = QStringLiteral("star"), int size = 24, const QColor& color = UI::INK,
                QWidget* parent = nullptr);

  void set_icon(const QString& name);
  void set_color(const QColor& c);
  // Fixes the widget to size x size; a widget resized otherwise draws in the
  // largest square centred in it.
  void set_size(int size);
  QString icon() const { return _name; }
  QColor color() const { return _color; }

  QSize sizeHint() const override;
  // How many times the icon was drawn, not copied (tests, benchmarks).
  quint64 draws() const { return _drawing.draws(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _name;
  QColor _color;
  int _size;
  // Drawn once per name and colour: repaints under the backdrop's shapes copy it.
  struct Look {
    QString name;
    QRgb color = 0;
    bool operator==(const Look&) const = default;
  };
  UI::PaintCache<Look> _drawing;
};
