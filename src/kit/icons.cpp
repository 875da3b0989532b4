/*
 * Paints named one-colour pictograms and wraps one of them in a widget. A name is looked up in a
 * table of drawing functions, and the function found draws through a Canvas that maps the unit
 * square to the target square. Icons::paint is the common entry: pixmap() and the Icon widget both
 * go through it, and it decides between drawing directly and going through an intermediate image.
 * The table is built on first use and is not changed afterwards.
 */
#include "kit/icons.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include "kit/icons_canvas.h"

namespace Icons {

// This list does not feed the drawing table, which has() and the painting consult; a new icon
// needs an entry in both.
const QStringList NAMES = {
    "star",    "back",    "up",    "down",      "next",   "close",    "cross",   "check",    "home",   "gear",
    "flame",   "heart",   "clock", "book",      "cards",  "trophy",   "chart",   "map",      "play",   "refresh",
    "lock",    "sound",   "music", "bulb",      "loupe",  "mallette", "usine",   "escalier", "tulipe", "carotte",
    "chapeau", "dizaine", "bulle", "operation", "chemin", "cartes",   "brain",   "calendar", "puzzle", "crown",
    "eye",     "finger",  "bolt",  "target",    "medal",  "users",    "palette", "text",
};

namespace {

const detail::Drawings& drawings() {
  // A function-local static is filled at the first call, so it does not depend on the order in
  // which other files' globals are initialised.
  static const detail::Drawings table = [] {
    detail::Drawings t;
    detail::add_interface_drawings(t);
    detail::add_picture_drawings(t);
    return t;
  }();
  return table;
}

// Draws with an opaque color: the icon's parts may overlap.
void draw(QPainter& p, const QString& name, const QPointF& corner, qreal side, const QColor& color) {
  // The canvas changes pen and brush freely, so the caller's state is saved around the whole
  // drawing.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  detail::Canvas canvas(p, corner, side, color);
  const auto it = drawings().constFind(name);
  if (it != drawings().constEnd())
    (*it)(canvas);
  else
    canvas.disc({0.5, 0.5}, 0.3);  // an unknown name still shows a plain mark
  p.restore();
}

// How many device pixels one logical pixel covers under the painter.
qreal device_scale(const QPainter& p) {
  const QTransform t = p.deviceTransform();
  // Length of the transformed x axis, which also holds under rotation: a scale of 2 turned by 90°
  // has m11 = 0 and m12 = 2, giving 2. Values below 1 are raised to 1.
  return qMax(qreal(1), qSqrt(t.m11() * t.m11() + t.m12() * t.m12()));
}

}  // namespace

bool has(const QString& name) { return drawings().contains(name); }

void paint(QPainter& p, const QString& name, const QRectF& box, const QColor& color) {
  const qreal side = qMin(box.width(), box.height());
  if (side <= 0 || !color.isValid() || color.alpha() == 0) return;
  // In a 40 by 24 box the side is 24 and the icon starts 8 from the left edge.
  const QPointF corner = box.center() - QPointF(side, side) / 2;
  if (color.alpha() == 255) {
    draw(p, name, corner, side, color);
    return;
  }
  // A translucent color: draw the icon opaque on a layer, then lay the layer
  // down at the color's opacity, so overlapping parts do not darken.
  const qreal scale = device_scale(p);
  // Rounded up so the last partial pixel is kept: side 25 at scale 1.25 needs 31.25 pixels and
  // gets 32.
  const int px = qCeil(side * scale);
  QImage layer(px, px, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the image is read below.
    QPainter lp(&layer);
    lp.scale(scale, scale);
    QColor opaque = color;
    opaque.setAlpha(255);
    draw(lp, name, QPointF(0, 0), side, opaque);
  }
  p.save();
  p.setOpacity(p.opacity() * color.alphaF());
  // The target is px / scale, not side: 32 pixels at scale 1.25 cover 25.6 units, so the image is
  // not squeezed.
  p.drawImage(QRectF(corner, QSizeF(px, px) / scale), layer);
  p.restore();
}

QPixmap pixmap(const QString& name, int size, const QColor& color, qreal dpr) {
  // At least one pixel, so a size of 0 still yields a valid pixmap. dpr must be above zero, since
  // it divides below.
  const int side = qMax(1, qRound(size * dpr));
  QPixmap pm(side, side);
  pm.fill(Qt::transparent);
  pm.setDevicePixelRatio(dpr);
  QPainter p(&pm);
  paint(p, name, QRectF(0, 0, side / dpr, side / dpr), color);
  return pm;
}

}  // namespace Icons

Icon::Icon(const QString& name, int size, const QColor& color, QWidget* parent)
    : QWidget(parent), _name(name), _color(color), _size(size) {
  // A leaf: presses go to whatever holds the icon (a button, a tile).
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(size, size);
}

void Icon::set_icon(const QString& name) {
  if (name == _name) return;
  _name = name;
  update();
}

void Icon::set_color(const QColor& c) {
  if (c == _color) return;
  _color = c;
  update();
}

void Icon::set_size(int size) {
  if (size == _size) return;
  _size = size;
  // The fixed size alone does not change the size hint, so layouts are told separately on the next
  // line.
  setFixedSize(size, size);
  updateGeometry();
}

QSize Icon::sizeHint() const { return QSize(_size, _size); }

void Icon::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Look carries the name and colour, and the size is passed beside it. Any further input to the
  // drawing would have to join Look, or a stale picture could be copied.
  _drawing.paint(
      p, size(), Look{_name, _color.rgba()},
      [this](QPainter& inner) { Icons::paint(inner, _name, QRectF(rect()), _color); }, event->region());
}
