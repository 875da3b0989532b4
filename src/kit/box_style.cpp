#include "kit/box_style.h"

#include <QCache>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

namespace UI {

BoxStyle flat(const QColor& color, qreal radius, qreal border, const QColor& border_color, qreal shadow) {
  BoxStyle s;
  s.bg = color;
  s.radius = radius;
  if (border > 0) s.border = QMarginsF(border, border, border, border);
  s.border_color = border_color;
  if (shadow > 0) {
    s.shadow_size = shadow;
    s.shadow_offset = QPointF(0, shadow / 2);
  }
  return s;
}

BoxStyle card_style(const QColor& color, qreal radius, const QColor& accent) {
  BoxStyle s = flat(color, radius, 0, LINE, 10);
  if (accent.alpha() > 0) {
    s.border = QMarginsF(0, 0, 0, 6);
    s.border_color = accent;
  }
  s.content = QMargins(22, 18, 22, 18);
  return s;
}

BoxStyle key_style(const QColor& color, bool pressed, qreal radius) {
  BoxStyle s = flat(color, radius);
  s.border_color = darkened(color, 0.25);
  s.border = QMarginsF(0, 0, 0, pressed ? 2 : 6);
  s.content = QMargins(18, pressed ? 12 : 8, 18, 8);
  if (pressed) {
    s.inset = QMarginsF(0, 4, 0, 0);
  } else {
    s.shadow_size = 4;
    s.shadow_offset = QPointF(0, 3);
    s.shadow_color = with_alpha(SHADOW, 0.12);
  }
  return s;
}

QRectF box_rect(const QRectF& rect, const BoxStyle& style) { return rect.marginsRemoved(style.inset); }

QRectF face_rect(const QRectF& rect, const BoxStyle& style) {
  return box_rect(rect, style).marginsRemoved(style.border);
}

QMarginsF shadow_reach(const BoxStyle& style) {
  if (style.shadow_size <= 0 || style.shadow_color.alpha() == 0) return {};
  const qreal s = style.shadow_size;
  const QPointF o = style.shadow_offset;
  auto reach = [](qreal v) { return std::max<qreal>(0, std::ceil(v)); };
  return QMarginsF(reach(s - o.x()), reach(s - o.y()), reach(s + o.x()), reach(s + o.y()));
}

QPainterPath rounded_path(const QRectF& rect, qreal radius, const QMarginsF& border) {
  QPainterPath path;
  if (rect.width() <= 0 || rect.height() <= 0) return path;
  const qreal hw = rect.width() / 2, hh = rect.height() / 2;
  // The radius is clamped on the outer box (rect plus its borders), so a
  // huge radius gives round ends, never an ellipse.
  const QRectF outer = rect.marginsAdded(border);
  radius = std::clamp(radius, 0.0, std::min(outer.width(), outer.height()) / 2);
  // Corner ellipse radii: the outer radius less the borders that meet there.
  auto rx = [&](qreal side) { return std::clamp(radius - side, 0.0, hw); };
  auto ry = [&](qreal side) { return std::clamp(radius - side, 0.0, hh); };
  const qreal tlx = rx(border.left()), tly = ry(border.top());
  const qreal trx = rx(border.right()), try_ = ry(border.top());
  const qreal brx = rx(border.right()), bry = ry(border.bottom());
  const qreal blx = rx(border.left()), bly = ry(border.bottom());
  const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
  path.moveTo(l + tlx, t);
  path.lineTo(r - trx, t);
  if (trx > 0 && try_ > 0) path.arcTo(QRectF(r - 2 * trx, t, 2 * trx, 2 * try_), 90, -90);
  path.lineTo(r, b - bry);
  if (brx > 0 && bry > 0) path.arcTo(QRectF(r - 2 * brx, b - 2 * bry, 2 * brx, 2 * bry), 0, -90);
  path.lineTo(l + blx, b);
  if (blx > 0 && bly > 0) path.arcTo(QRectF(l, b - 2 * bly, 2 * blx, 2 * bly), 270, -90);
  path.lineTo(l, t + tly);
  if (tlx > 0 && tly > 0) path.arcTo(QRectF(l, t, 2 * tlx, 2 * tly), 180, -90);
  path.closeSubpath();
  return path;
}

namespace {
// The whole pixels of a rounded box clear of its corners' arcs: a cross, and
// the square the arcs leave whole (r (1 - 1/sqrt 2) in from each corner).
// The radius is already clamped on the outer box: a face inside a border
// keeps corners that wide across, however thin it is.
QRegion whole_inside(const QRectF& box, qreal radius) {
  if (box.width() <= 0 || box.height() <= 0) return {};
  auto inner = [](const QRectF& r) {
    const int l = int(std::ceil(r.left())), t = int(std::ceil(r.top()));
    return QRect(QPoint(l, t), QPoint(int(std::floor(r.right())) - 1, int(std::floor(r.bottom())) - 1));
  };
  // One pixel more than the radius, for the anti-aliased edge of the arcs.
  const qreal r = radius > 0 ? std::ceil(radius) + 1 : 0;
  QRegion region(inner(box.adjusted(r, 0, -r, 0)));
  region += inner(box.adjusted(0, r, 0, -r));
  const qreal d = std::ceil(r * 0.3);
  region += inner(box.adjusted(d, d, -d, -d));
  return region;
}

// The corners' radius as rounded_path draws it: clamped on the box.
qreal box_radius(const QRectF& rect, const BoxStyle& style) {
  const QRectF box = box_rect(rect, style);
  return std::clamp(style.radius, 0.0, std::max(0.0, std::min(box.width(), box.height()) / 2));
}
}  // namespace

QRegion opaque_region(const QRectF& rect, const BoxStyle& style) {
  if (style.bg.alpha() < 255) return {};
  const bool bordered = style.border_color.alpha() > 0 && !style.border.isNull();
  // A translucent border leaves only the face opaque.
  return whole_inside(bordered && style.border_color.alpha() < 255 ? face_rect(rect, style) : box_rect(rect, style),
                      box_radius(rect, style));
}

QRegion plain_region(const QRectF& rect, const BoxStyle& style) {
  // The face's own corners are no rounder than the box's.
  return whole_inside(face_rect(rect, style), box_radius(rect, style));
}

void paint_box(QPainter& p, const QRectF& rect, const BoxStyle& style, bool with_shadow) {
  const QRectF box = box_rect(rect, style);
  if (box.width() <= 0 || box.height() <= 0) return;
  if (with_shadow) paint_shadow(p, rect, style);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPainterPath outer = rounded_path(box, style.radius);
  const bool bordered = style.border_color.alpha() > 0 && (style.border.left() > 0 || style.border.top() > 0 ||
                                                           style.border.right() > 0 || style.border.bottom() > 0);
  // The face color fills the whole box and the border is the ring around
  // the face: no dark halo appears on the sides that have no border.
  if (style.bg.alpha() > 0) p.fillPath(outer, style.bg);
  if (bordered) {
    // The ring is worked out once per box: subtracting one path from another
    // costs more than filling it, and boxes are repainted as they stand.
    struct Ring {
      QRectF box;
      qreal radius = 0;
      QMarginsF border;
      QPainterPath path;
    };
    thread_local std::array<Ring, 16> rings;
    thread_local size_t next = 0;
    const Ring* ring = nullptr;
    for (const Ring& r : rings)
      if (r.box == box && r.radius == style.radius && r.border == style.border && !r.path.isEmpty()) ring = &r;
    if (!ring) {
      const QRectF face = box.marginsRemoved(style.border);
      Ring& made = rings[next++ % rings.size()];
      made = {box, style.radius, style.border, outer.subtracted(rounded_path(face, style.radius, style.border))};
      ring = &made;
    }
    p.fillPath(ring->path, style.border_color);
  }
  p.restore();
}

namespace {
// A shadow nine-patch: the blurred silhouette of a (2r+1)-square box with
// corner radius r, padded by the shadow size. Straight edges have the same
// profile at any length, so one small image serves every box size.
QPixmap shadow_patch(int r, int s, const QColor& color, qreal dpr) {
  static QCache<QString, QPixmap> cache(64);
  const QString key = QStringLiteral("%1:%2:%3:%4").arg(r).arg(s).arg(color.rgba(), 0, 16).arg(dpr);
  if (QPixmap* hit = cache.object(key)) return *hit;
  // Drawn at the screen's resolution: the same shadow in more pixels.
  const int side = 2 * r + 1 + 2 * s;
  const int pixels = int(std::lround(side * dpr));
  QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  const double c = side / 2.0;  // centre
  const double half = r + 0.5;  // half side of the box
  for (int y = 0; y < pixels; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < pixels; ++x) {
      // Signed distance from the rounded square, in logical pixels.
      const double qx = std::abs((x + 0.5) / dpr - c) - (half - r);
      const double qy = std::abs((y + 0.5) / dpr - c) - (half - r);
      const double out = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
      const double d = out + std::min(std::max(qx, qy), 0.0) - r;
      double f = d <= 0 ? 1.0 : std::max(0.0, 1.0 - d / s);
      f = f * f * (3 - 2 * f);  // smooth falloff
      const int a = int(std::round(color.alphaF() * f * 255));
      line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
    }
  }
  QPixmap* pm = new QPixmap(QPixmap::fromImage(img));
  cache.insert(key, pm);
  return *pm;
}
}  // namespace

void paint_shadow(QPainter& p, const QRectF& rect, const BoxStyle& style) {
  if (style.shadow_size <= 0 || style.shadow_color.alpha() == 0) return;
  const QRectF box = box_rect(rect, style).translated(style.shadow_offset);
  if (box.width() < 1 || box.height() < 1) return;
  const int s = std::max(1, int(std::round(style.shadow_size)));
  const int r = int(std::floor(std::clamp(style.radius, 0.0, std::min(box.width(), box.height()) / 2)));
  const qreal dpr = painted_ratio(p);
  const QPixmap patch = shadow_patch(r, s, style.shadow_color, dpr);
  const qreal k = r + s;  // corner piece size
  const QRectF outer = box.adjusted(-s, -s, s, s);
  const qreal midw = outer.width() - 2 * k, midh = outer.height() - 2 * k;
  const qreal xs[3] = {outer.left(), outer.left() + k, outer.right() - k};
  const qreal ys[3] = {outer.top(), outer.top() + k, outer.bottom() - k};
  const qreal ws[3] = {k, midw, k}, hs[3] = {k, midh, k};
  const int sx[3] = {0, int(k), int(k) + 1}, sw[3] = {int(k), 1, int(k)};
  // The middle piece is plain color hidden under an opaque box: skip it.
  const QRectF middle(xs[1], ys[1], midw, midh);
  const bool hidden_middle = style.bg.alpha() == 255 && box_rect(rect, style).contains(middle);
  p.save();
  // Pieces are only stretched along their flat direction: smoothing matters
  // only when the painter itself scales or turns (an effect on the box).
  p.setRenderHint(QPainter::SmoothPixmapTransform, p.worldTransform().type() > QTransform::TxTranslate);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (ws[i] <= 0 || hs[j] <= 0) continue;
      if (i == 1 && j == 1 && hidden_middle) continue;
      p.drawPixmap(QRectF(xs[i], ys[j], ws[i], hs[j]), patch,
                   QRectF(sx[i] * dpr, sx[j] * dpr, sw[i] * dpr, sw[j] * dpr));
    }
  p.restore();
}

// ---------------------------------------------------------------------------

namespace {
QHash<const QWidget*, QPointer<ShadowLayer>>& layers() {
  static QHash<const QWidget*, QPointer<ShadowLayer>> table;
  return table;
}

// A container that only lays out its children: the class QWidget itself,
// without a filled background. A shadow may pass over it.
bool plain_container(const QWidget* w) {
  return w->metaObject() == &QWidget::staticMetaObject && !w->autoFillBackground() && !w->isWindow() &&
         w->parentWidget() && w->objectName() != QLatin1String("qt_scrollarea_viewport");
}
}  // namespace

ShadowLayer* ShadowLayer::of(QWidget* target) {
  if (!target) return nullptr;
  QPointer<ShadowLayer>& slot = layers()[target];
  if (!slot) {
    slot = new ShadowLayer(target);
    QObject::connect(target, &QObject::destroyed, [target] { layers().remove(target); });
  }
  return slot;
}

ShadowLayer::ShadowLayer(QWidget* target) : QWidget(target->parentWidget()), _target(target) {
  setObjectName(QStringLiteral("Shadow"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  connect(target, &QObject::destroyed, this, [this] {
    hide();
    deleteLater();
  });
  _follow();
}

void ShadowLayer::set_style(const BoxStyle& style) {
  if (style == _style) return;
  _style = style;
  _follow();
  update();
}

bool ShadowLayer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Hide:
    case QEvent::HideToParent:
      // Also sent while widgets are being destroyed: only hide, touch nothing.
      hide();
      break;
    case QEvent::Paint:
      // An effect on the box repaints it at every step: follow its pose. The
      // comparison stops the loop of the box repainting over the layer.
      if (watched == _target && _pose_of(_target) != _painted_pose) update();
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
      _follow();
      break;
    default:
      break;
  }
  return false;
}

void ShadowLayer::_watch(const QList<QWidget*>& chain) {
  bool same = chain.size() == _watched.size();
  for (int i = 0; same && i < chain.size(); ++i) same = chain[i] == _watched[i];
  if (same) return;
  for (const QPointer<QWidget>& w : _watched)
    if (w) w->removeEventFilter(this);
  _watched.clear();
  for (QWidget* w : chain) {
    w->installEventFilter(this);
    _watched.append(w);
  }
}

void ShadowLayer::_follow() {
  if (!_target) return;
  // The host: the nearest ancestor that is more than a layout container.
  QList<QWidget*> chain{_target};
  QWidget* path = _target;
  QWidget* host = _target->parentWidget();
  while (host && plain_container(host)) {
    chain.append(host);
    path = host;
    host = host->parentWidget();
  }
  // A parentless plain container hosts the layer only until it is put in a
  // parent: watch it so the layer can then climb on.
  if (host && host->metaObject() == &QWidget::staticMetaObject) chain.append(host);
  _watch(chain);
  if (parentWidget() != host) setParent(host);
  const QMarginsF reach = shadow_reach(_style);
  const bool wanted = host && !_target->isHidden() && _target->isVisibleTo(host) && !reach.isNull();
  if (!wanted) {
    // Always an explicit hide: a layer only hidden by a change of parent
    // would be shown again with its new parent's other children.
    hide();
    return;
  }
  const QRectF where(QPointF(_target->mapTo(host, QPoint(0, 0))), QSizeF(_target->size()));
  _box = box_rect(where, _style);
  setGeometry(_box.marginsAdded(reach).toAlignedRect());
  if (isHidden()) show();
  const QObjectList& order = host->children();
  if (order.indexOf(this) + 1 != order.indexOf(path)) stackUnder(path);
}

ShadowLayer::Pose ShadowLayer::_pose_of(const QWidget* target) {
  Pose pose;
  const QGraphicsEffect* effect = target ? target->graphicsEffect() : nullptr;
  if (!effect || !effect->isEnabled()) return pose;
  auto real = [effect](const char* name, qreal fallback) {
    const QVariant v = effect->property(name);
    return v.isValid() ? v.toReal() : fallback;
  };
  pose.sx = real("scaleX", 1);
  pose.sy = real("scaleY", 1);
  pose.rotation = real("rotation", 0);
  pose.opacity = real("opacity", 1);
  const QVariant offset = effect->property("offset");
  if (offset.isValid()) pose.offset = offset.toPointF();
  return pose;
}

void ShadowLayer::paintEvent(QPaintEvent* event) {
  if (!_target) return;
  _painted_pose = _pose_of(_target);
  const Pose& pose = _painted_pose;
  if (pose.opacity <= 0.001) return;
  QPainter p(this);
  BoxStyle s = _style;
  s.inset = {};
  const QRectF box = _box.translated(-QPointF(pos()));
  if (pose == Pose{}) {
    // At rest the shadow is copied from its pixmap: shapes drifting behind
    // repaint it several times a second.
    _drawing.paint(
        p, size(), {box, s}, [&](QPainter& inner) { paint_shadow(inner, box, s); }, event->region());
    return;
  }
  // The effect turns and scales the box about the centre of its widget.
  const QPointF c =
      QRectF(QPointF(_target->mapTo(parentWidget(), QPoint(0, 0)) - pos()), QSizeF(_target->size())).center();
  p.setOpacity(pose.opacity);
  p.translate(c + pose.offset);
  p.rotate(qRadiansToDegrees(pose.rotation));
  p.scale(pose.sx, pose.sy);
  p.translate(-c);
  paint_shadow(p, box, s);
}

}  // namespace UI
