#include "shell/screens.h"

// Adds this subsystem's screens to the screens table.
void register_clinic_screens() {}
