// The shared frame of the screen base: title bar with back button, icon plate,
// title and subtitle, the top-right slot, the content column, scroll areas
// and the mascot slot.
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app.h"
#include "base.h"
#include "kit/icons.h"
#include "kit/labels.h"
#include "kit/mascot.h"
#include "kit/ui.h"
#include "kit/ui_factory.h"

void ScreenBase::build_frame(const QString& title, const QString& subtitle, bool back, const QString& icon_name) {
  // The margins and the outer column are the screen's own layout, so they
  // never stand between the pointer and the buttons.
  root_box = new QVBoxLayout(this);
  root_box->setContentsMargins(frame_side(), FRAME_END, frame_side(), FRAME_END);
  root_box->setSpacing(16);

  top_bar = new QHBoxLayout;
  top_bar->setSpacing(16);
  top_bar->addSpacerItem(new QSpacerItem(0, 60, QSizePolicy::Fixed, QSizePolicy::Fixed));
  root_box->addLayout(top_bar);

  if (back) {
    auto* back_button = UI::icon_button("back", [this] {
      if (app) app->on_back_request();
    });
    back_button->setObjectName("back");
    top_bar->addWidget(back_button, 0, Qt::AlignVCenter);
  }
  if (!icon_name.isEmpty()) {
    auto* plate = new UI::Panel(UI::flat(tint, 16));
    plate->setObjectName("icon_plate");
    auto* plate_box = new QHBoxLayout(plate);
    plate_box->setContentsMargins(8, 8, 8, 8);
    plate_box->addWidget(UI::icon(icon_name, UI::text_on(tint), 38));
    top_bar->addWidget(plate, 0, Qt::AlignVCenter);
  }
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  titles->addStretch();
  // Title and subtitle wrap rather than lose their end on a narrow window or
  // at a large text size: the bar grows instead.
  auto* title_text = UI::para(title, TITLE_PX, UI::INK, true);
  _title_px = title_text->font().pixelSize();
  title_label = title_text;
  title_label->setObjectName("title");
  titles->addWidget(title_label);
  if (!subtitle.isEmpty()) {
    auto* sub = UI::para(subtitle, 17, UI::DIM);
    sub->setObjectName("subtitle");
    titles->addWidget(sub);
  }
  titles->addStretch();
  top_bar->addLayout(titles, 1);

  top_right = new QHBoxLayout;
  top_right->setSpacing(12);
  top_bar->addLayout(top_right);

  content = new QVBoxLayout;
  content->setSpacing(16);
  root_box->addLayout(content, 1);

  if (args().contains("_scroll")) _restore_scroll(args().value("_scroll").toInt());
  _fit_top_bar();
}

void ScreenBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _fit_top_bar();
}

bool ScreenBase::event(QEvent* event) {
  // Screens fill the top-right slot after the frame is built: its width is known only now.
  if (event->type() == QEvent::LayoutRequest) _fit_top_bar();
  return QWidget::event(event);
}

void ScreenBase::_fit_top_bar() {
  if (!top_bar || !top_right || !root_box) return;
  if (root_box->contentsMargins().left() != frame_side())
    root_box->setContentsMargins(frame_side(), FRAME_END, frame_side(), FRAME_END);
  auto* title = qobject_cast<UI::Paragraph*>(title_label);
  if (!title || width() <= 0) return;
  // The title's room: the bar less the back button and the icon plate, and
  // less the top-right slot while it stays beside the title.
  int room = width() - 2 * frame_side();
  for (int i = 0; i < top_bar->count(); ++i) {
    QLayoutItem* item = top_bar->itemAt(i);
    if (item->layout() == top_right || (item->layout() && item->layout()->indexOf(title) >= 0)) continue;
    if (item->widget() && item->widget()->isHidden()) continue;
    if (item->widget() || item->layout()) room -= item->sizeHint().width() + top_bar->spacing();
  }
  room -= 4;  // the titles column is never exactly its share
  // Beside the title, the top-right slot leaves it at least a readable
  // column (or its whole line, when shorter) and every word whole;
  // otherwise it goes on its own row under the title.
  const QSize right = top_right->sizeHint();
  const int beside = room - right.width() - top_bar->spacing();
  const int line = QFontMetrics(title->font()).horizontalAdvance(title->text());
  const bool below = right.width() > 0 && beside < std::max(title->widest_word(), std::min(line, TITLE_ROOM));
  // A word longer than the row takes a smaller title font, by steps, rather than break.
  // (Words widen with the font's size: measured once at the size shown.)
  const int wanted = below ? room : beside;
  const int shown_px = title->font().pixelSize();
  const double word_per_px = double(title->widest_word()) / std::max(1, shown_px);
  int px = _title_px;
  while (px - 2 >= _title_px * TITLE_LEAST && word_per_px * px > wanted) px -= 2;
  if (px != shown_px) {
    QFont f = title->font();
    f.setPixelSize(px);
    title->setFont(f);
  }
  const bool is_below = top_bar->indexOf(top_right) < 0;
  if (below == is_below) return;
  // The layout moves, its widgets stay the screen's children.
  if (below) {
    top_bar->removeItem(top_right);
    top_right->setParent(nullptr);
    top_right->insertStretch(0);
    root_box->insertLayout(1, top_right);
  } else {
    root_box->removeItem(top_right);
    top_right->setParent(nullptr);
    if (QLayoutItem* stretch = top_right->itemAt(0); stretch && stretch->spacerItem()) delete top_right->takeAt(0);
    top_bar->addLayout(top_right);
  }
}

Mascot* ScreenBase::top_mascot(const QColor& color, int d) {
  if (!top_right) return nullptr;
  auto* mascot = new Mascot(this, d);
  mascot->set_body_color(color);
  mascot->bubble_side = QStringLiteral("below");
  top_right->addWidget(mascot, 0, Qt::AlignVCenter);
  mascot->raise();
  return mascot;
}

QVBoxLayout* ScreenBase::scroll_area(QBoxLayout* parent) {
  if (!parent) parent = content;
  auto* inner = new QWidget;
  inner->setObjectName("scroll_inner");
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(6, 6, 18, 18);
  column->setSpacing(16);
  QScrollArea* area = UI::transparent_scroll(inner);
  if (parent) parent->addWidget(area, 1);
  return column;
}

bool ScreenBase::scroll_by_key(QScrollBar* bar, QKeyEvent* event) {
  if (!bar || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const int line = std::max(40, bar->singleStep() * 3);
  const int page = std::max(line, bar->pageStep() - line);
  int to = bar->value();
  switch (event->key()) {
    case Qt::Key_PageDown:
      to += page;
      break;
    case Qt::Key_PageUp:
      to -= page;
      break;
    case Qt::Key_Home:
      to = bar->minimum();
      break;
    case Qt::Key_End:
      to = bar->maximum();
      break;
    case Qt::Key_Down:
      to += line;
      break;
    case Qt::Key_Up:
      to -= line;
      break;
    default:
      return false;
  }
  bar->setValue(std::clamp(to, bar->minimum(), bar->maximum()));
  return true;
}
