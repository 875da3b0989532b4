#pragma once
// Styled boxes: a flat color with rounded corners, a border per side and a
// soft drop shadow. Every kit widget (key buttons, panels, tiles, chips,
// progress bars) paints itself through paint_box, and other widgets can too.
//
// A widget cannot paint outside its own rectangle, so a shadow that reaches
// past the box is drawn by a ShadowLayer: a widget transparent to the pointer,
// stacked just under the box, that follows its geometry. The box's widget
// rectangle is therefore exactly the visible box, and layout gaps are the
// gaps the user sees. The layer lives in the nearest ancestor that paints
// something (plain layout containers are skipped), so a tight row or column
// does not cut the shadow off.
#include <QColor>
#include <QMargins>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include "kit/paint_cache.h"

#include "kit/ui_palette.h"

class QPainter;
class QPainterPath;

namespace UI {

struct BoxStyle {
  QColor bg = CARD;
  qreal radius = 16;
  QMarginsF border;  // width per side; 0 = none
  QColor border_color = LINE;
  qreal shadow_size = 0;  // 0 = no shadow
  QPointF shadow_offset;  // the shadow moves this far (y > 0: down)
  QColor shadow_color = SHADOW;
  QMargins content;  // inner margins for the text or the children
  QMarginsF inset;   // the box is drawn this far inside the rectangle
                     // (a pressed key's face drops by its top inset)
  bool operator==(const BoxStyle&) const = default;
};

// The basic flat style: color, corner radius, uniform border, shadow of that
// size offset down by half of it.
BoxStyle flat(const QColor& color, qreal radius = 16, qreal border = 0, const QColor& border_color = LINE,
              qreal shadow = 0);
// A card: flat without border, shadow 10, a 6 px bottom edge in the accent
// when it is not transparent, inner margins 22 / 18.
BoxStyle card_style(const QColor& color = CARD, qreal radius = 20, const QColor& accent = TRANSPARENT);
// A keyboard key: a bottom edge in the color darkened by 0.25, 6 px released
// and 2 px pressed; the face drops 4 px when pressed; a soft shadow when released.
BoxStyle key_style(const QColor& color, bool pressed = false, qreal radius = 16);

// The box proper inside a widget rectangle (the rectangle less the inset).
QRectF box_rect(const QRectF& rect, const BoxStyle& style);
// The face: the box less its borders.
QRectF face_rect(const QRectF& rect, const BoxStyle& style);
// How far the shadow reaches past the box on each side.
QMarginsF shadow_reach(const BoxStyle& style);
// A rounded rectangle whose corner radii are clamped to half its sides;
// per-side borders give elliptic inner corners, as a border-box does.
QPainterPath rounded_path(const QRectF& rect, qreal radius, const QMarginsF& border = {});

// The pixels of the rectangle that paint_box covers with fully opaque color
// (less the rounded corners' edges); empty for a translucent box. What lies
// behind them never shows, so it needs no repainting.
QRegion opaque_region(const QRectF& rect, const BoxStyle& style);
// The pixels that show the face's color alone, opaque or not (no border, no
// corner, no edge): a repaint there is a plain fill.
QRegion plain_region(const QRectF& rect, const BoxStyle& style);

// Paints the box (shadow first when with_shadow, then border, then face).
void paint_box(QPainter& p, const QRectF& rect, const BoxStyle& style, bool with_shadow = true);
// Only the shadow of the box that paint_box would draw in rect.
void paint_shadow(QPainter& p, const QRectF& rect, const BoxStyle& style);

// The sibling that draws a widget's shadow outside its rectangle. Made once
// per widget by ShadowLayer::of(); it follows the widget's moves, resizes,
// visibility, parent and stacking, and dies with it.
class ShadowLayer : public QWidget {
  Q_OBJECT
 public:
  static ShadowLayer* of(QWidget* target);
  void set_style(const BoxStyle& style);
  const BoxStyle& style() const { return _style; }
  QWidget* target() const { return _target; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit ShadowLayer(QWidget* target);
  void _follow();
  void _watch(const QList<QWidget*>& chain);
  QPointer<QWidget> _target;
  QList<QPointer<QWidget>> _watched;
  QRectF _box;  // the box in the host's pixels
  // The scale, turn, offset and fade of an effect on the box (an effect that
  // pops, wobbles or fades it in), mirrored so the shadow moves with the box.
  struct Pose {
    qreal sx = 1, sy = 1, rotation = 0, opacity = 1;
    QPointF offset;
    bool operator==(const Pose&) const = default;
  };
  static Pose _pose_of(const QWidget* target);
  Pose _painted_pose;
  BoxStyle _style;
  struct Drawing {
    QRectF box;
    BoxStyle style;
    bool operator==(const Drawing&) const = default;
  };
  PaintCache<Drawing> _drawing;  // the shadow at rest
};

}  // namespace UI
