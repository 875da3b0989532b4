#include "kit/icons.h"

#include <QPainter>
#include <QPaintEvent>

namespace Icons {

const QStringList NAMES = {
    "star",     "back",      "up",     "down",     "next",    "close",    "cross",   "check",
    "home",     "gear",      "flame",  "heart",    "clock",   "book",     "cards",   "trophy",
    "chart",    "map",       "play",   "refresh",  "lock",    "sound",    "music",   "bulb",
    "loupe",    "mallette",  "usine",  "escalier", "tulipe",  "carotte",  "chapeau", "dizaine",
    "bulle",    "operation", "chemin", "cartes",   "brain",   "calendar", "puzzle",  "crown",
    "eye",      "finger",    "bolt",   "target",   "medal",   "users",    "palette", "text",
};

bool has(const QString& name) { return NAMES.contains(name); }

void paint(QPainter& p, const QString& name, const QRectF& box, const QColor& color) {
  const qreal s = qMin(box.width(), box.height());
  if (s <= 0) return;
  const QPointF corner(box.center().x() - s / 2, box.center().y() - s / 2);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(QPointF(corner.x() + 0.5 * s, corner.y() + 0.5 * s), 0.3 * s, 0.3 * s);
  p.restore();
}

QPixmap pixmap(const QString& name, int size, const QColor& color, qreal dpr) {
  const int side = qMax(1, qRound(size * dpr));
  QPixmap pm(side, side);
  pm.fill(Qt::transparent);
  pm.setDevicePixelRatio(dpr);
  QPainter p(&pm);
  paint(p, name, QRectF(0, 0, size, size), color);
  return pm;
}

}  // namespace Icons

Icon::Icon(const QString& name, int size, const QColor& color, QWidget* parent)
    : QWidget(parent), _name(name), _color(color), _size(size) {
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

QSize Icon::sizeHint() const { return QSize(_size, _size); }

void Icon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Icons::paint(p, _name, QRectF(rect()), _color);
}
