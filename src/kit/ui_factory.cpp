/*
 * Builds the kit's widgets and layouts with their fonts, colours and sizes already set. A
 * clickable one takes a base colour, derives a look for each button state from it, stores these
 * with set_looks and has its clicks wired by connect_action. The touch mode is read during
 * building, so looks already made don't follow a later change. Apart from the column tile_content
 * puts in its tile, the builders pass no parent: the caller must place each result in a layout or
 * parent, which then owns it. Decorative pieces let the mouse through, so that a tile under them
 * gets the click, and pass_mouse does the same for a finished subtree.
 */
#include "kit/ui_factory.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScroller>

#include "kit/icons.h"
#include "kit/ui_fonts.h"
#include "kit/ui_state.h"

namespace UI {

namespace {
// Horizontal flags of an alignment, vertically centred for labels.
Qt::Alignment horizontal(Qt::Alignment align) {
  const Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
  // An alignment with only vertical flags, such as Qt::AlignTop, leaves 0 after the mask and falls
  // back to left.
  return h ? h : Qt::AlignLeft;
}

void connect_action(QAbstractButton* b, Action action) {
  // The button is also the connection's context, so the stored action goes away with it. An empty
  // action is never connected, since calling an empty std::function throws.
  if (action) QObject::connect(b, &QAbstractButton::clicked, b, [action] { action(); });
}
}  // namespace

ElidedLabel* label(const QString& text, double size, const QColor& color, bool bold, Qt::Alignment align) {
  auto* l = new ElidedLabel(text);
  l->setFont(font_px(size, bold));
  l->set_color(color);
  l->setAlignment(horizontal(align) | Qt::AlignVCenter);
  return l;
}

Paragraph* para(const QString& text, double size, const QColor& color, bool bold, Qt::Alignment align) {
  auto* p = new Paragraph(text);
  p->setFont(font_px(size, bold));
  p->set_color(color);
  // Unlike label(), a vertical flag given by the caller is kept; without one the text starts at
  // the top.
  p->setAlignment(horizontal(align) | (align & Qt::AlignVertical_Mask ? align & Qt::AlignVertical_Mask : Qt::AlignTop));
  return p;
}

ButtonLooks button_looks(const QColor& color) {
  ButtonLooks looks;
  looks.normal = key_style(color);
  // A finger doesn't hover, so in touch mode the hover look equals the normal one.
  looks.hover = touch() ? looks.normal : key_style(lightened(color, 0.1));
  looks.pressed = key_style(darkened(color, 0.06), true);
  looks.disabled = key_style(blended(color, QColor(0xc9, 0xc3, 0xb6), 0.7));
  looks.text = text_on(color);
  looks.text_disabled = with_alpha(looks.text, 0.55);
  return looks;
}

// Replaces the whole set of looks, text colours included: on a ghost_button this also drops its
// ink and accent text.
void set_button_color(KeyButton* button, const QColor& color) {
  if (button) button->set_looks(button_looks(color));
}

KeyButton* button(const QString& text, Action action, const QColor& color, double size, int min_w, int h) {
  auto* b = new KeyButton(text);
  b->set_text_font(font_px(size, true));
  set_button_color(b, color);
  // A height of 0 or less means the default, 64 px for touch and 56 otherwise. Both are minimums,
  // so a layout may still enlarge the button.
  b->setMinimumSize(std::max(0, min_w), h > 0 ? h : (touch() ? 64 : 56));
  connect_action(b, std::move(action));
  return b;
}

KeyButton* ghost_button(const QString& text, Action action, double size, int min_w) {
  KeyButton* b = button(text, std::move(action), WHITE, size, min_w);
  // Works on a copy of the white button's looks and changes only the text colours; the boxes of
  // every state stay as button_looks made them.
  ButtonLooks looks = b->looks();
  looks.text = INK;
  looks.text_disabled = with_alpha(INK, 0.55);
  // The text turns ACCENT under the pointer and while pressed.
  looks.text_hover = touch() ? INK : ACCENT;
  looks.text_pressed = ACCENT;
  b->set_looks(looks);
  return b;
}

KeyButton* icon_button(const QString& icon, Action action, const QColor& color, int d) {
  auto* b = new KeyButton();
  b->set_icon_name(icon);
  ButtonLooks looks;
  auto round = [d](const QColor& c, bool pressed) {
    // A radius of half the side makes the square a disc: d = 48 gives 24. The side paddings are
    // then cleared to leave the icon the full width.
    BoxStyle s = key_style(c, pressed, d / 2);
    s.content.setLeft(0);
    s.content.setRight(0);
    return s;
  };
  // White can't be lightened, so a white button gets a fixed tint under the pointer instead.
  const QColor hover = color == WHITE ? QColor(0xf3, 0xee, 0xfe) : lightened(color, 0.08);
  looks.normal = round(color, false);
  looks.hover = touch() ? looks.normal : round(hover, false);
  looks.pressed = round(darkened(color, 0.06), true);
  looks.disabled = round(blended(color, QColor(0xc9, 0xc3, 0xb6), 0.7), false);
  looks.text = text_on(color);
  looks.text_disabled = with_alpha(looks.text, 0.55);
  b->set_looks(looks);
  b->setFixedSize(d, d);
  connect_action(b, std::move(action));
  return b;
}

Chip* chip(const QString& text, const QColor& color, double size, bool bold) {
  auto* c = new Chip(text, color);
  c->setFont(font_px(size, bold));
  return c;
}

Tile* tile(Action action, const QColor& color, const QColor& accent, int radius) {
  auto* t = new Tile();
  ButtonLooks looks;
  looks.normal = card_style(color, radius, accent);
  // White cannot get lighter: a white tile warms to paper under the pointer.
  const QColor lit = color == CARD ? QColor(0xff, 0xfd, 0xf7) : lightened(color, 0.04);
  BoxStyle hover = card_style(lit, radius, accent);
  hover.shadow_size = 16;
  hover.shadow_offset = QPointF(0, 8);
  looks.hover = touch() ? looks.normal : hover;
  looks.pressed = card_style(darkened(color, 0.04), radius, accent);
  // A smaller, closer shadow than under the pointer (4 against 16) makes the tile seem to sink
  // when pressed.
  looks.pressed.shadow_size = 4;
  looks.pressed.shadow_offset = QPointF(0, 2);
  looks.disabled = looks.normal;
  looks.text = text_on(color);
  looks.text_disabled = with_alpha(looks.text, 0.55);
  t->set_looks(looks);
  connect_action(t, std::move(action));
  return t;
}

QVBoxLayout* tile_content(Tile* tile, int sep) {
  if (!tile) return nullptr;
  // A second call returns the column already there, so content can be added in several steps; sep
  // then has no effect.
  if (auto* existing = qobject_cast<QVBoxLayout*>(tile->layout())) return existing;
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(22, 16, 22, 20);
  column->setSpacing(sep);
  return column;
}

Panel* panel(const QColor& color, int radius, const QColor& accent) {
  return new Panel(card_style(color, radius, accent));
}

ProgressBar* progress_bar(double ratio, const QColor& color, int h, int w) {
  return new ProgressBar(ratio, color, h, w);
}

void set_progress(ProgressBar* bar, double ratio, bool animate) {
  if (bar) bar->set_progress(ratio, animate);
}

QWidget* stars(int n, int total, int d, double opacity) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = hbox(2);
  row->setLayout(layout);
  for (int i = 0; i < total; ++i) {
    const QColor c = i < n ? GOLD : with_alpha(INK, 0.15);
    // The opacity multiplies the colour's own alpha: an unearned star at 0.15 with opacity 0.5 is
    // drawn at 0.075.
    auto* star = new Icon(QStringLiteral("star"), d, with_alpha(c, c.alphaF() * opacity));
    star->setFixedSize(d, d);
    layout->addWidget(star);
  }
  row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return row;
}

QScrollArea* transparent_scroll(QWidget* inner, const QString& name) {
  auto* area = new QScrollArea;
  if (!name.isEmpty()) area->setObjectName(name);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFocusPolicy(Qt::NoFocus);
  // Transparent without style sheets: a style sheet here would be applied
  // again to every widget of the content, which costs more than building it.
  area->setAutoFillBackground(false);
  if (inner) {
    if (inner->objectName().isEmpty()) inner->setObjectName("scroll_content");
    inner->setAttribute(Qt::WA_TranslucentBackground);
    // The scroll area takes ownership of inner here.
    area->setWidget(inner);
    inner->setAutoFillBackground(false);  // setWidget turns it on
  }
  area->viewport()->setAutoFillBackground(false);
  // A finger drags the list and flings it, as touch screens do everywhere;
  // the mouse keeps its wheel and the scroll bar.
  QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
  // A finger that drags the list is scrolling, not pressing: the button it
  // landed on lets go without a click, though the content (and so the
  // button) moved along with the finger.
  QPointer<QScrollArea> guard = area;
  QObject::connect(QScroller::scroller(area->viewport()), &QScroller::stateChanged, area,
                   [guard](QScroller::State state) {
                     if (!guard || state != QScroller::Dragging || !guard->widget()) return;
                     for (QAbstractButton* b : guard->widget()->findChildren<QAbstractButton*>()) {
                       if (!b->isDown()) continue;
                       // The release lies outside the button, at (-1, -1), so Qt lifts it without
                       // emitting clicked. sendEvent delivers at once, which is why the event can
                       // live on the stack.
                       QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton,
                                        Qt::NoButton, Qt::NoModifier);
                       QCoreApplication::sendEvent(b, &away);
                     }
                   });
  return area;
}

Icon* icon(const QString& name, const QColor& color, int d) {
  auto* i = new Icon(name, d, color);
  i->setFixedSize(d, d);
  i->setAttribute(Qt::WA_TransparentForMouseEvents);
  return i;
}

QHBoxLayout* hbox(int sep) {
  auto* l = new QHBoxLayout();
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(sep);
  return l;
}

QVBoxLayout* vbox(int sep) {
  auto* l = new QVBoxLayout();
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(sep);
  return l;
}

FlowLayout* flow(int h_sep, int v_sep) { return new FlowLayout(nullptr, h_sep, v_sep); }

void clear_layout(QLayout* layout) {
  // Takes the first item until none is left; layout must not be null. Spacer items match neither
  // branch and are just deleted.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Hidden at once because deleteLater waits for the event loop, and the old widget would
      // otherwise still show beside its replacement. The delay also lets a button's own click
      // handler clear the layout holding it.
      w->hide();
      w->deleteLater();
    } else if (QLayout* inner = item->layout()) {
      clear_layout(inner);
    }
    // Deleting a widget's item leaves the widget alone. For a nested layout the item is the layout
    // itself, emptied just before.
    delete item;
  }
}

QWidget* spacer(bool vertical, int px) {
  auto* gap = new QWidget();
  gap->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (px > 0) {
    if (vertical)
      gap->setFixedHeight(px), gap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    else
      gap->setFixedWidth(px), gap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  } else {
    // With px of 0 or less the gap stretches along its axis and pushes its neighbours apart.
    gap->setSizePolicy(vertical ? QSizePolicy::Preferred : QSizePolicy::Expanding,
                       vertical ? QSizePolicy::Expanding : QSizePolicy::Preferred);
  }
  return gap;
}

QWidget* margin(QWidget* child, int l, int t, int r, int b) {
  auto* box = new QWidget();
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(l, t, r, b);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  return box;
}

namespace {
bool keeps_presses(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QLineEdit*>(w);
}
// Makes the passive part of a subtree transparent; returns whether the
// subtree holds something that keeps its presses. A container around such a
// widget stays reachable, since the attribute would hide its whole subtree.
bool pass_below(QWidget* widget) {
  bool interactive = false;
  for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (keeps_presses(child)) {
      // The search stops here: the children of a button, scroll area or line edit keep their own
      // mouse settings.
      interactive = true;
      continue;
    }
    // The recursion marks passive widgets inside child even when child itself must stay reachable.
    // In a box holding a label and a button, the label is marked and the box is not.
    if (pass_below(child))
      interactive = true;
    else
      child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  return interactive;
}
}  // namespace

void pass_mouse(QWidget* widget) {
  // The widget itself is never marked, only what lies below it, so it still receives the presses
  // its content lets through.
  if (widget) pass_below(widget);
}

}  // namespace UI
