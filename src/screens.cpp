/*
 * Calls each group's registration function in turn, the first time only; later calls return at
 * once.
 */
#include "screens.h"

void register_quiz_screens();
void register_revision_screens();
void register_workshops_screens();
void register_clinic_screens();

void register_all_screens() {
  static bool done = false;
  if (done) return;
  done = true;
  register_revision_screens();
  register_quiz_screens();
  register_workshops_screens();
  register_clinic_screens();
}
