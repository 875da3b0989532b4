#include "chapter.h"
#include "fiche.h"
#include "flashcards.h"
#include "help.h"
#include "home.h"
#include "library.h"
#include "map.h"
#include "options.h"
#include "plan.h"
#include "quick_peek.h"
#include "shell/screens.h"
#include "stats.h"
#include "trophies.h"

// Adds this subsystem's screens to the screens table.
void register_revision_screens() {
  Screens::add("home", [] { return new HomeScreen; });
  Screens::add("map", [] { return new MapScreen; });
  Screens::add("chapter", [] { return new ChapterScreen; });
  Screens::add("fiche", [] { return new FicheScreen; });
  Screens::add("cards", [] { return new FlashcardsScreen; });
  Screens::add("options", [] { return new OptionsScreen; });
  Screens::add("library", [] { return new LibraryScreen; });
  Screens::add("help", [] { return new HelpScreen; });
  Screens::add("stats", [] { return new StatsScreen; });
  Screens::add("trophies", [] { return new TrophiesScreen; });
  Screens::add("plan", [] { return new PlanScreen; });
  // "Revoir dans la fiche" on the quiz, results, case and passation screens.
  QuickPeek::install();
}
