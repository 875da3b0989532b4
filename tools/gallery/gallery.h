#pragma once
// kvz-gallery: a developer tool that shows the kit's widgets, icons, effects
// and shapes on pages, to look at them (and screenshot them) outside the game.
//
// Each page lives in its own tools/gallery/gallery_<topic>.cpp (the folder is
// globbed, so a new file is picked up on the next configure) and registers
// itself at start-up with one line:
//
//   static const bool registered = Gallery::add_page("Boutons", 10, [] {
//     auto* page = new QWidget;  // built when the page is first shown
//     ...
//     return page;
//   });
//
// Pages are listed by `order`, then title. The gallery owns the returned
// widget and puts it in a scroll area over the paper background; a page that
// draws its own background may do so.
#include <QString>
#include <QWidget>
#include <functional>

namespace Gallery {

using PageBuilder = std::function<QWidget*()>;

// Returns true so it can initialise a static; safe to call before main().
bool add_page(const QString& title, int order, PageBuilder build);

// Helpers shared by pages: a section heading and a titled row of widgets.
QWidget* section(const QString& title, const QString& note = {});
QWidget* row(const QString& caption, const QList<QWidget*>& widgets, int spacing = 16);

}  // namespace Gallery
