/*
 * Shows short messages over a window: a Toast slides in from the right, rests and slides out,
 * while a Notice sits centred near the bottom with no timing of its own. Both measure their text
 * once at construction, size themselves from it and share one painting function. Each widget is
 * larger than its visible panel by the shadow margin on all sides, so rectangles handed out
 * describe the panel and moves subtract the margin. A toast advances only after run subscribes it
 * to the frame clock.
 */
#include "toast.h"

#include <QEasingCurve>
#include <QPainter>

#include "core/frame_clock.h"
#include "kit/box_style.h"
#include "kit/icons.h"
#include "kit/ui.h"

namespace {
using UI::DIM;
using UI::INK;
constexpr int SHADOW = 14;  // transparent margin that holds the soft shadow
constexpr int ICON = 40, SPACING = 14;
constexpr int PAD_L = 18, PAD_T = 10, PAD_R = 22, PAD_B = 12, EDGE = 8;

QFont text_font(int size, bool bold) { return UI::font_px(size, bold); }

UI::BoxStyle toast_style(const QColor& color) {
  UI::BoxStyle style = UI::flat(UI::CARD, 18, 0, color, SHADOW);
  // Only the left side has a border, a stripe in the record's colour; EDGE must therefore be
  // counted in the panel's width and the icon's position.
  style.border = QMarginsF(EDGE, 0, 0, 0);
  return style;
}

// The text column's size for a panel whose text column is at most max_text
// wide.
struct TextBox {
  int w = 0, title_h = 0, h = 0;
};
// The width is that of the wider wrapped text, so short messages get a narrow panel. The total
// height includes the title, which is also kept apart to place the second text under it.
TextBox measure(const ToastRecord& record, int max_text) {
  const QFontMetrics title(text_font(20, true)), sub(text_font(16, false));
  const QRect title_box = title.boundingRect(QRect(0, 0, max_text, 10000), Qt::TextWordWrap, record.text);
  TextBox out{title_box.width(), title_box.height(), title_box.height()};
  if (!record.sub.isEmpty()) {
    const QRect sub_box = sub.boundingRect(QRect(0, 0, max_text, 10000), Qt::TextWordWrap, record.sub);
    out.w = std::max(out.w, sub_box.width());
    out.h += sub_box.height();
  }
  return out;
}

// A text 200 wide and 24 high gives 8 + 18 + 40 + 14 + 200 + 22 = 302 by 10 + 40 + 12 = 62: the
// icon sets the least height.
QSize panel_size(const TextBox& text) {
  return QSize(EDGE + PAD_L + ICON + SPACING + text.w + PAD_R, PAD_T + std::max(ICON, text.h) + PAD_B);
}

// The panel in `widget`, inside its shadow margin.
void paint_panel(QWidget* widget, const ToastRecord& record, int text_w, int title_h) {
  QPainter p(widget);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(widget->rect()).adjusted(SHADOW, SHADOW, -SHADOW, -SHADOW);
  UI::paint_box(p, box, toast_style(record.color));

  const QRectF icon_box(box.left() + EDGE + PAD_L, box.center().y() - ICON / 2.0, ICON, ICON);
  Icons::paint(p, record.icon, icon_box, UI::darkened(record.color, 0.1));

  const double tx = icon_box.right() + SPACING;
  const QFont title = text_font(20, true), sub = text_font(16, false);
  const QFontMetrics sm(sub);
  const int sub_h =
      record.sub.isEmpty() ? 0 : sm.boundingRect(QRect(0, 0, text_w, 10000), Qt::TextWordWrap, record.sub).height();
  const double y = box.center().y() - (title_h + sub_h) / 2.0;
  p.setPen(INK);
  p.setFont(title);
  // The spare pixel gives slack over the measured width, so a line that just fitted is less likely
  // to wrap again and overflow its height.
  p.drawText(QRectF(tx, y, text_w + 1, title_h), Qt::TextWordWrap, record.text);
  if (!record.sub.isEmpty()) {
    p.setPen(DIM);
    p.setFont(sub);
    p.drawText(QRectF(tx, y + title_h, text_w + 1, sub_h), Qt::TextWordWrap, record.sub);
  }
}
}  // namespace

Toast::Toast(const ToastRecord& record, QWidget* overlay) : QWidget(overlay), _record(record) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName("Toast");
  // Sized to its content, but a long text wraps rather than running off the
  // window: the text column is at most 520 px (less on a narrow window).
  const int window_w = overlay ? overlay->width() : 1280;
  // The fixed parts take 102 px: a 1280 px window would allow 1122 and is capped at 520, a 500 px
  // one gives 342, and below 318 the floor of 160 holds.
  const int max_text = std::max(160, std::min(520, window_w - 56 - (EDGE + PAD_L + ICON + SPACING + PAD_R)));
  const TextBox text = measure(record, max_text);
  _title_h = text.title_h;
  _text_w = text.w;
  resize(panel_size(text) + QSize(2 * SHADOW, 2 * SHADOW));
  _place(0);
  show();
  raise();
}

void Toast::run(std::function<void()> done) {
  _done = std::move(done);
  auto& clock = FrameClock::instance();
  _sub = clock.subscribe(this, [this](double dt) {
    // Slides take at most a short step at once; the stay is slept through.
    const bool resting = _t >= SLIDE_IN && _t < SLIDE_IN + STAY;
    // During the stay the full dt counts, or a long sleep would advance the time by only 0.1 s. In
    // a slide, a 0.5 s stall moves it 0.1 s instead of skipping the animation.
    _t += resting ? dt : std::min(dt, 0.1);
    _place(_t);
    if (_t >= SLIDE_IN + STAY + SLIDE_OUT) {
      hide();
      // The callback is moved out and cleared first, so a further tick before the deferred
      // deletion can't call it twice.
      auto done = std::move(_done);
      _done = nullptr;
      deleteLater();
      if (done) done();
      return;
    }
    // The remainder is worked out at each tick, so waking early just leads to another, shorter
    // sleep.
    if (_t >= SLIDE_IN && _t < SLIDE_IN + STAY) FrameClock::instance().sleep(_sub, SLIDE_IN + STAY - _t);
  });
}

QRect Toast::resting_rect() const {
  const int w = parentWidget() ? parentWidget()->width() : 1280;
  const int panel_w = width() - 2 * SHADOW, panel_h = height() - 2 * SHADOW;
  return QRect(w - panel_w - 28, _top, panel_w, panel_h);
}

// Placing again at the current time changes the height without restarting or disturbing a slide.
void Toast::set_top(int top) {
  _top = top;
  _place(_t);
}

void Toast::_place(double t) {
  const int w = parentWidget() ? parentWidget()->width() : 1280;
  const int panel_w = width() - 2 * SHADOW;
  // Left edges of the panel: with a 1280 px overlay and a 302 px panel, off is 1290 and on is 950.
  const double off = w + 10, on = w - panel_w - 28;
  double x;
  if (t < SLIDE_IN) {
    // OutBack overshoots, so the panel passes a little to the left of its resting place before
    // settling.
    x = off + (on - off) * QEasingCurve(QEasingCurve::OutBack).valueForProgress(t / SLIDE_IN);
  } else if (t < SLIDE_IN + STAY) {
    x = on;
  } else {
    // The clamp keeps a late last tick from pushing the panel beyond its off position.
    const double p = std::min(1.0, (t - SLIDE_IN - STAY) / SLIDE_OUT);
    x = on + (off - on) * p;
  }
  move(int(std::round(x)) - SHADOW, _top - SHADOW);
}

void Toast::paintEvent(QPaintEvent*) { paint_panel(this, _record, _text_w, _title_h); }

Notice::Notice(const ToastRecord& record, QWidget* overlay) : QWidget(overlay), _record(record) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName("Notice");
  setAccessibleName(record.sub.isEmpty() ? record.text : record.text + " " + record.sub);
  // Wider than a toast: it stays, so it may say a little more; on a narrow
  // window it keeps 16 px from each edge.
  const int window_w = overlay ? overlay->width() : 1280;
  // On a 400 px window the text gets 400 - 32 - 102 = 266, making the panel 368 wide and leaving
  // 16 px on each side.
  const int max_text = std::max(160, std::min(640, window_w - 32 - (EDGE + PAD_L + ICON + SPACING + PAD_R)));
  const TextBox text = measure(record, max_text);
  _title_h = text.title_h;
  _text_w = text.w;
  resize(panel_size(text) + QSize(2 * SHADOW, 2 * SHADOW));
  place_at(overlay ? overlay->height() - BOTTOM : 800 - BOTTOM);
  show();
  raise();
}

// Here bottom is the panel's lower edge in the parent's coordinates; a taller notice grows upwards
// from it.
QRect Notice::rect_at(int bottom) const {
  const int w = parentWidget() ? parentWidget()->width() : 1280;
  const int panel_w = width() - 2 * SHADOW, panel_h = height() - 2 * SHADOW;
  return QRect((w - panel_w) / 2, bottom - panel_h, panel_w, panel_h);
}

void Notice::place_at(int bottom) {
  const QRect r = rect_at(bottom);
  move(r.left() - SHADOW, r.top() - SHADOW);
}

void Notice::paintEvent(QPaintEvent*) { paint_panel(this, _record, _text_w, _title_h); }
