#include "home.h"
#include "shell/screens.h"

// Adds this subsystem's screens to the screens table.
void register_revision_screens() {
  Screens::add("home", [] { return new HomeScreen; });
}
