#include "kit/ui_widgets.h"

#include <QEasingCurve>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/frame_clock.h"
#include "kit/typography.h"
#include "kit/ui_state.h"

namespace UI {

// --- Panel -----------------------------------------------------------------

Panel::Panel(const BoxStyle& style, QWidget* parent) : QWidget(parent) { set_style(style); }

void Panel::set_style(const BoxStyle& style) {
  _style = style;
  setContentsMargins(style.content);
  ShadowLayer::of(this)->set_style(style);
  update();
}

namespace {
// The size hint of a box holding a layout of wrapped text. QLayout's
// totalSizeHint asks the height for a width that wrongly includes the
// widget's contents margins, so wrapped text inside a box with inner margins
// comes out a line short, and a centred card takes that hint as its height.
// Ask again at the width the box will have (a fixed or capped width).
QSize box_hint(const QWidget* box, QSize fallback) {
  QLayout* l = box->layout();
  if (!l) return fallback;
  QSize s = l->totalSizeHint();
  if (!l->hasHeightForWidth()) return s;
  s.setWidth(std::clamp(s.width(), box->minimumWidth(), box->maximumWidth()));
  s.setHeight(l->totalHeightForWidth(s.width()));
  return s;
}
}  // namespace

QSize Panel::sizeHint() const { return box_hint(this, QWidget::sizeHint()); }

void Panel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Shapes drifting behind a translucent panel, or a mascot over its edge,
  // repaint pieces of it several times a second: where only the face shows,
  // a plain fill; the rounded path only where the rest is dirty.
  const QRegion dirty = event->region();
  const QRegion plain = dirty & plain_region(QRectF(rect()), _style);
  if (_style.bg.alpha() > 0)
    for (const QRect& r : plain) p.fillRect(r, _style.bg);
  const QRegion rest = dirty - plain;
  if (rest.isEmpty()) return;
  if (!plain.isEmpty()) p.setClipRegion(rest);
  paint_box(p, QRectF(rect()), _style, false);
}

// --- Tile ------------------------------------------------------------------

Tile::Tile(QWidget* parent) : KeyButton(QString(), parent) {
  set_children_on_face(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize Tile::sizeHint() const { return box_hint(this, QSize(120, 80)).expandedTo(minimumSize()); }

QSize Tile::minimumSizeHint() const { return layout() ? layout()->totalMinimumSize() : QSize(40, 40); }

// --- Chip ------------------------------------------------------------------

Chip::Chip(const QString& text, const QColor& color, QWidget* parent) : QLabel(text, parent), _color(color) {
  setTextFormat(Qt::PlainText);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignCenter);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void Chip::set_color(const QColor& color) {
  _color = color;
  update();
}

QColor Chip::text_color() const {
  // A translucent chip is read as the color it shows over white.
  QColor opaque = _color;
  opaque.setAlpha(255);
  return text_on(blended(WHITE, opaque, _color.alphaF()));
}

BoxStyle Chip::style() const {
  BoxStyle s = flat(_color, 999);
  s.content = QMargins(12, 3, 12, 4);
  return s;
}

QSize Chip::sizeHint() const {
  const QFontMetricsF fm(font());
  const QMargins m = style().content;
  return QSize(int(std::ceil(fm.horizontalAdvance(french_typography(text())))) + m.left() + m.right(),
               int(std::ceil(fm.height())) + m.top() + m.bottom());
}

QSize Chip::minimumSizeHint() const { return sizeHint(); }

QRectF Chip::pill() const {
  const qreal h = std::min<qreal>(sizeHint().height(), height());
  return QRectF(0, (height() - h) / 2, width(), h);
}

void Chip::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  _drawing.paint(
      p, size(), Look{text(), font(), _color.rgba()}, [this](QPainter& inner) { _paint_pill(inner); }, event->region());
}

void Chip::_paint_pill(QPainter& p) const {
  const BoxStyle s = style();
  const QRectF box = pill();
  paint_box(p, box, s, false);
  p.setFont(font());
  p.setPen(text_color());
  const QRectF area = box.marginsRemoved(QMarginsF(s.content));
  const QString shown = QFontMetricsF(font()).elidedText(french_typography(text()), Qt::ElideRight, area.width() + 0.5);
  p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

// --- ProgressBar -------------------------------------------------------------

ProgressBar::ProgressBar(double ratio, const QColor& color, int h, int w, QWidget* parent)
    : QWidget(parent), _h(std::max(1, h)), _w(std::max(0, w)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setMinimumSize(_w, _h);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  _fill = new Panel(flat(color, _h / 2.0), this);
  _fill->setObjectName(QStringLiteral("Fill"));
  _fill->setAttribute(Qt::WA_TransparentForMouseEvents);
  _ratio = _shown = std::clamp(ratio, 0.0, 1.0);
  _place_fill();
}

QSize ProgressBar::sizeHint() const { return QSize(std::max(_w, 120), _h); }
QSize ProgressBar::minimumSizeHint() const { return QSize(std::max(_w, _h), _h); }

void ProgressBar::set_color(const QColor& color) { _fill->set_style(flat(color, _h / 2.0)); }

void ProgressBar::set_progress(double ratio, bool animate) {
  ratio = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.0;
  _ratio = ratio;
  if (!animate || reduced_motion() || !isVisible() || ratio == _shown) {
    _stop();
    _shown = ratio;
    _place_fill();
    return;
  }
  _from = _shown;
  _t = 0;
  if (_anim_id == 0) {
    _anim_id = FrameClock::instance().subscribe(this, [this](double dt) {
      _t += dt;
      const double k = std::min(1.0, _t / 0.35);
      _shown = _from + (_ratio - _from) * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(k);
      if (k >= 1.0) {
        _shown = _ratio;
        _stop();
      }
      _place_fill();
    });
  }
}

void ProgressBar::_stop() {
  if (_anim_id) FrameClock::instance().unsubscribe(_anim_id);
  _anim_id = 0;
}

void ProgressBar::_place_fill() {
  const int h = height() > 0 ? height() : _h;
  int w = int(std::round(_shown * width()));
  // The small-ratio dot: any progress shows at least a circle.
  if (_ratio > 0 || _shown > 0) w = std::max(w, std::min(h, width()));
  _fill->setGeometry(0, 0, w, h);
  _fill->setVisible(w > 0);
}

void ProgressBar::resizeEvent(QResizeEvent*) {
  _fill->set_style(flat(_fill->style().bg, height() / 2.0));
  _place_fill();
}

void ProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint_box(p, QRectF(rect()), flat(with_alpha(INK, 0.08), height() / 2.0), false);
}

}  // namespace UI
