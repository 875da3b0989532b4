#include "toast.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>

#include "core/frame_clock.h"

namespace {
const QColor INK(0x2b, 0x24, 0x40), DIM(0x66, 0x5f, 0x80);
constexpr int SHADOW = 14;  // transparent margin that holds the soft shadow
constexpr int ICON = 40, SPACING = 14;
constexpr int PAD_L = 18, PAD_T = 10, PAD_R = 22, PAD_B = 12, EDGE = 8;

QFont text_font(int px, bool bold) {
  QFont f;
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}
}  // namespace

Toast::Toast(const ToastRecord& record, QWidget* overlay) : QWidget(overlay), _record(record) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName("Toast");
  const QFontMetrics title(text_font(20, true)), sub(text_font(16, false));
  int text_w = title.horizontalAdvance(record.text);
  int text_h = title.height();
  if (!record.sub.isEmpty()) {
    text_w = std::max(text_w, sub.horizontalAdvance(record.sub));
    text_h += sub.height();
  }
  const int inner_w = EDGE + PAD_L + ICON + SPACING + text_w + PAD_R;
  const int inner_h = PAD_T + std::max(ICON, text_h) + PAD_B;
  resize(inner_w + 2 * SHADOW, inner_h + 2 * SHADOW);
  _place(0);
  show();
  raise();
}

void Toast::run(std::function<void()> done) {
  _done = std::move(done);
  FrameClock::instance().subscribe(this, [this](double dt) {
    _t += std::min(dt, 0.1);
    _place(_t);
    if (_t >= SLIDE_IN + STAY + SLIDE_OUT) {
      hide();
      auto done = std::move(_done);
      _done = nullptr;
      deleteLater();
      if (done) done();
    }
  });
}

void Toast::_place(double t) {
  const int w = parentWidget() ? parentWidget()->width() : 1280;
  const int panel_w = width() - 2 * SHADOW;
  const double off = w + 10, on = w - panel_w - 28;
  double x;
  if (t < SLIDE_IN) {
    x = off + (on - off) * QEasingCurve(QEasingCurve::OutBack).valueForProgress(t / SLIDE_IN);
  } else if (t < SLIDE_IN + STAY) {
    x = on;
  } else {
    const double p = std::min(1.0, (t - SLIDE_IN - STAY) / SLIDE_OUT);
    x = on + (off - on) * p;
  }
  move(int(std::round(x)) - SHADOW, TOP - SHADOW);
}

void Toast::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(SHADOW, SHADOW, -SHADOW, -SHADOW);
  // Soft shadow: a few widening rounded rectangles with falling alpha.
  for (int i = SHADOW; i > 0; i -= 2) {
    QColor c(0.17 * 255, 0.13 * 255, 0.27 * 255);
    c.setAlphaF(0.16 * (1.0 - double(i) / SHADOW) / 3.0);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(box.adjusted(-i, -i + 3, i, i + 3), 18 + i, 18 + i);
  }
  QPainterPath outer;
  outer.addRoundedRect(box, 18, 18);
  p.fillPath(outer, _record.color);
  QPainterPath inner;
  inner.addRoundedRect(box.adjusted(EDGE, 0, 0, 0), 18 - EDGE / 2.0, 18 - EDGE / 2.0);
  p.fillPath(outer.intersected(inner), Qt::white);

  const QColor icon_color = _record.color.darker(111);
  const QRectF icon_box(box.left() + EDGE + PAD_L, box.center().y() - ICON / 2.0, ICON, ICON);
  p.setPen(Qt::NoPen);
  p.setBrush(icon_color);
  p.drawEllipse(icon_box.adjusted(8, 8, -8, -8));

  const double tx = icon_box.right() + SPACING;
  const QFont title = text_font(20, true), sub = text_font(16, false);
  const QFontMetricsF tm(title), sm(sub);
  double total = tm.height() + (_record.sub.isEmpty() ? 0 : sm.height());
  double y = box.center().y() - total / 2;
  p.setPen(INK);
  p.setFont(title);
  p.drawText(QPointF(tx, y + tm.ascent()), _record.text);
  if (!_record.sub.isEmpty()) {
    p.setPen(DIM);
    p.setFont(sub);
    p.drawText(QPointF(tx, y + tm.height() + sm.ascent()), _record.sub);
  }
}
