/*
 * Fills the screens table with five factories, each under its own name; every call of a factory
 * makes a new screen object and passes it no parent.
 */
#include "clinic/case_play.h"
#include "clinic/cases.h"
#include "clinic/passation_play.h"
#include "clinic/passations.h"
#include "clinic/profil_game.h"
#include "shell/screens.h"

// Adds this subsystem's screens to the screens table.
void register_clinic_screens() {
  Screens::add("cases", [] { return new CasesScreen; });
  Screens::add("case", [] { return new CaseScreen; });
  Screens::add("passations", [] { return new PassationsScreen; });
  Screens::add("passation", [] { return new PassationScreen; });
  Screens::add("profil", [] { return new ProfilScreen; });
}
