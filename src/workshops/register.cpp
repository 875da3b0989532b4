#include "atelier.h"
#include "shell/screens.h"

// Adds this subsystem's screens to the screens table.
void register_workshops_screens() {
  Screens::add("atelier", [] { return new AtelierScreen; });
}
