/*
 * Picks the rectangle the keyboard reaches next and draws the outline around the chosen one. The
 * geometry functions return indexes into the caller's vector, so the result must be read against
 * the same list. FocusRing::follow stores a callback and filters the events of the target and its
 * parents; eventFilter passes that callback to the frame clock. The ring doesn't move itself: the
 * callback has to lead to another surround call.
 */
#include "ring.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/frame_clock.h"
#include "kit/ui_palette.h"

namespace Ring {

QVector<int> reading_order(const QVector<QRectF>& rects) {
  QVector<int> by_top(rects.size());
  std::iota(by_top.begin(), by_top.end(), 0);
  std::stable_sort(by_top.begin(), by_top.end(), [&](int a, int b) { return rects[a].top() < rects[b].top(); });
  QVector<int> out;
  out.reserve(rects.size());
  qsizetype start = 0;
  while (start < by_top.size()) {
    // The line is measured from its first top, not from the previous one: with tops 0, 10 and 20,
    // the 10 joins the first line but the 20 starts a second, so a gradual staircase can't chain
    // into one line.
    const double first_top = rects[by_top[start]].top();
    qsizetype end = start + 1;
    while (end < by_top.size() && rects[by_top[end]].top() - first_top <= LINE_TOLERANCE) ++end;
    std::stable_sort(by_top.begin() + start, by_top.begin() + end,
                     [&](int a, int b) { return rects[a].left() < rects[b].left(); });
    for (qsizetype i = start; i < end; ++i) out.append(by_top[i]);
    start = end;
  }
  return out;
}

int arrow_target(const QVector<QRectF>& rects, int from, int qt_key) {
  if (from < 0 || from >= rects.size()) return -1;
  QPointF dir;
  switch (qt_key) {
    case Qt::Key_Left:
      dir = {-1, 0};
      break;
    case Qt::Key_Right:
      dir = {1, 0};
      break;
    case Qt::Key_Up:
      dir = {0, -1};
      break;
    case Qt::Key_Down:
      dir = {0, 1};
      break;
    default:
      return -1;
  }
  const QPointF origin = rects[from].center();
  int best = -1;
  double best_score = 0;
  for (int i = 0; i < rects.size(); ++i) {
    if (i == from) continue;
    const QPointF d = rects[i].center() - origin;
    const double along = d.x() * dir.x() + d.y() * dir.y();
    if (along <= MIN_ALONG) continue;
    const double across = std::fabs(d.x() * dir.y() - d.y() * dir.x());
    // Moving right, a centre 100 straight ahead scores 100, while one 40 ahead and 30 to the side
    // scores 40 + 2.5 × 30 = 115 and loses. On a tie the lower index stays.
    const double score = along + ACROSS_WEIGHT * across;
    if (best < 0 || score < best_score) {
      best = i;
      best_score = score;
    }
  }
  return best;
}

}  // namespace Ring

FocusRing::FocusRing(QWidget* screen) : QWidget(screen) {
  setObjectName("FocusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

void FocusRing::surround(const QRect& target) {
  setGeometry(target.adjusted(-GROW, -GROW, GROW, GROW));
  QWidget* screen = parentWidget();
  if (screen && screen->children().constLast() != this) raise();
  show();
}

void FocusRing::follow(QWidget* target, std::function<void()> changed) {
  _changed = std::move(changed);
  QList<QPointer<QWidget>> chain;
  QWidget* screen = parentWidget();
  for (QWidget* w = target; w; w = w->parentWidget()) {
    chain.append(w);
    if (w == screen) break;
  }
  // The new callback is already stored, so an unchanged chain needs nothing more. A watched widget
  // that was destroyed reads as null, which makes the lists differ.
  if (chain == _watched) return;
  for (const QPointer<QWidget>& w : _watched)
    if (w) w->removeEventFilter(this);
  _watched = chain;
  for (const QPointer<QWidget>& w : _watched) w->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (watched != parentWidget()) break;
      [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ParentChange:
    case QEvent::EnabledChange:
    case QEvent::ChildRemoved:  // the button itself, or a part that held it, may have gone
      if (_changed) FrameClock::instance().next_frame(this, QStringLiteral("follow"), _changed);
      break;
    default:
      break;
  }
  return false;
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(UI::ACCENT, BORDER);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so a 2 px inset keeps the whole 4 px stroke inside the widget;
  // the path radius of 20 gives an outer radius of 22.
  const double h = BORDER / 2.0;
  p.drawRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), RADIUS - h, RADIUS - h);
}
