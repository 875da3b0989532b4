#pragma once
// The widget factory: every screen builds its labels, buttons and boxes here,
// so that the font, the text size and the look reach every new widget.
// Sizes are nominal (they go through fs). Buttons take no keyboard focus,
// show a pointing hand and play "click" before their action.
#include <QBoxLayout>
#include <QScrollArea>
#include <QString>
#include <functional>

#include "kit/flow_layout.h"
#include "kit/key_button.h"
#include "kit/labels.h"
#include "kit/ui_palette.h"
#include "kit/ui_widgets.h"

class Icon;

namespace UI {

using Action = std::function<void()>;

// The least height (and width) of anything a finger must hit.
constexpr int TOUCH_PX = 44;

// One line of text, vertically centred, transparent to the pointer.
ElidedLabel* label(const QString& text, double size = 20, const QColor& color = INK, bool bold = false,
                   Qt::Alignment align = Qt::AlignLeft);
// Wrapped text (a word is broken only when it alone is too long), stretching
// across its row, at least 40 px wide.
Paragraph* para(const QString& text, double size = 20, const QColor& color = INK, bool bold = false,
                Qt::Alignment align = Qt::AlignLeft);

// A key button in bold text; h = 0 means 64 on touch devices, 56 otherwise.
KeyButton* button(const QString& text, Action action = {}, const QColor& color = ACCENT, double size = 22,
                  int min_w = 0, int h = 0);
// Restyles a button (normal, hover, pressed, disabled) for a new color.
void set_button_color(KeyButton* button, const QColor& color);
// The looks set_button_color gives.
ButtonLooks button_looks(const QColor& color);
// A white key with INK text turning ACCENT under the pointer and when pressed.
KeyButton* ghost_button(const QString& text, Action action = {}, double size = 20, int min_w = 0);
// A round d x d key holding an icon in text_on(color).
KeyButton* icon_button(const QString& icon, Action action = {}, const QColor& color = WHITE, int d = 56);
// A pill-shaped label.
Chip* chip(const QString& text, const QColor& color, double size = 15, bool bold = true);
// A large pressable card.
Tile* tile(Action action = {}, const QColor& color = CARD, const QColor& accent = TRANSPARENT, int radius = 22);
// Puts a column (margins 22, 16, 22, 20) into a tile and returns it.
QVBoxLayout* tile_content(Tile* tile, int sep = 8);
// A card-styled container.
Panel* panel(const QColor& color = CARD, int radius = 20, const QColor& accent = TRANSPARENT);
ProgressBar* progress_bar(double ratio, const QColor& color = GOOD, int h = 14, int w = 0);
void set_progress(ProgressBar* bar, double ratio, bool animate = true);
// A row of `total` stars, the first n in GOLD, the others INK at 15 %, all
// faded to `opacity`.
QWidget* stars(int n, int total = 3, int d = 28, double opacity = 1.0);
// A scroll area that shows what lies under it: no frame, no horizontal bar,
// never the toolkit's focus, `inner` (translucent) as its resizable content.
QScrollArea* transparent_scroll(QWidget* inner, const QString& name = {});
// An icon widget d x d, transparent to the pointer.
Icon* icon(const QString& name, const QColor& color = INK, int d = 32);
// A row or a column with that spacing and no margins.
QHBoxLayout* hbox(int sep = 12);
QVBoxLayout* vbox(int sep = 12);
// A wrapping row of widgets.
FlowLayout* flow(int h_sep = 8, int v_sep = 8);
// Empties a layout, freeing its widgets at the end of the frame (one of them
// may be running the code that asked for this); inner layouts are emptied too.
void clear_layout(QLayout* layout);
// A fixed gap of px along the axis, or with px = 0 a gap taking all free room.
QWidget* spacer(bool vertical = false, int px = 0);
// A container holding child (may be null) inside those margins.
QWidget* margin(QWidget* child = nullptr, int l = 0, int t = 0, int r = 0, int b = 0);
// Lets presses reach the widget through its labels and decorations: every
// descendant that is not a button, a scroll area or a line edit becomes
// transparent to the pointer.
void pass_mouse(QWidget* widget);

}  // namespace UI
