#pragma once
// The theme the app root sets on itself: the regular font at fs(20), INK text,
// and a style sheet for scroll bars, sliders and tooltips.
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

namespace UI {

struct Theme {
  QFont font;
  QPalette palette;
  QString style_sheet;
};

Theme make_theme();
// Sets the theme on a root widget, from which its children inherit it.
void apply_theme(QWidget* root, const Theme& theme = make_theme());

}  // namespace UI
