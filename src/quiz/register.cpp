#include "shell/screens.h"

// Adds this subsystem's screens to the screens table.
void register_quiz_screens() {}
