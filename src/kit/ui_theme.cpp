/*
 * Gathers font, palette and style sheet into one value, then sets them on a root widget and on the
 * tooltips. make_theme reads the family and text scale of the moment, so after either changes a
 * new theme must be made and applied.
 */
#include "kit/ui_theme.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"

namespace UI {

namespace {
// The opacity of c itself is ignored; INK with 0.25 gives "rgba(43, 36, 64, 0.25)".
QString rgba(const QColor& c, double alpha) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}
}  // namespace

Theme make_theme() {
  Theme t;
  t.font = font(false);
  t.font.setPixelSize(fs(20));

  // Starting from the application's palette leaves the roles not set below as they were.
  t.palette = QApplication::palette();
  // setColor without a color group covers all groups, so disabled text is INK too.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) t.palette.setColor(role, INK);
  t.palette.setColor(QPalette::ToolTipBase, INK);
  t.palette.setColor(QPalette::ToolTipText, WHITE);
  t.palette.setColor(QPalette::Highlight, ACCENT);
  t.palette.setColor(QPalette::HighlightedText, WHITE);

  const QString handle = rgba(INK, 0.25), handle_hot = rgba(INK, 0.40), track = rgba(INK, 0.05);
  const QString groove = rgba(INK, 0.12), accent = ACCENT.name();
  // The numbers follow the order of the arguments at the end, so a new color goes last, as %7.
  // Round ends need a radius of half the outer size: 6 for the 12 px bars, 11 for the slider
  // handle, which is 16 + 2 x 3 = 22 px wide with its border.
  t.style_sheet = QStringLiteral(R"(
QScrollBar:vertical { background: %1; width: 12px; border-radius: 6px; margin: 0; }
QScrollBar:horizontal { background: %1; height: 12px; border-radius: 6px; margin: 0; }
QScrollBar::handle:vertical { background: %2; border-radius: 6px; min-height: 36px; }
QScrollBar::handle:horizontal { background: %2; border-radius: 6px; min-width: 36px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %3; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QSlider:horizontal { min-height: 28px; }
QSlider::groove:horizontal { background: %4; border-radius: 6px; height: 12px; margin: 4px 0; }
QSlider::sub-page:horizontal, QSlider::sub-page:horizontal:hover { background: %5; border-radius: 6px; margin: 4px 0; }
QSlider::handle:horizontal { background: white; border: 3px solid %5; width: 16px; height: 16px; margin: -6px 0; border-radius: 11px; }
QSlider::handle:horizontal:hover { background: #f3eefe; }
QToolTip { background-color: %6; color: white; border: none; border-radius: 8px; padding: 6px 10px; }
)")
                      .arg(track, handle, handle_hot, groove, accent, INK.name());
  return t;
}

void apply_theme(QWidget* root, const Theme& theme) {
  if (!root) return;
  root->setFont(theme.font);
  root->setPalette(theme.palette);
  root->setStyleSheet(theme.style_sheet);
  // Tooltips are windows of their own: give them the look too.
  QToolTip::setPalette(theme.palette);
  // This font comes from the current settings, not from the theme passed in; 15 is nominal, so
  // Lexend at scale 1.15 gives 17 px.
  QToolTip::setFont(font_px(15));
}

}  // namespace UI
