#include "chapter.h"
#include "home.h"
#include "map.h"
#include "shell/screens.h"

// Adds this subsystem's screens to the screens table.
void register_revision_screens() {
  Screens::add("home", [] { return new HomeScreen; });
  Screens::add("map", [] { return new MapScreen; });
  Screens::add("chapter", [] { return new ChapterScreen; });
}
