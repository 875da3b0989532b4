#pragma once
// French as it is printed, applied when a text is shown (the content files
// and the texts the program keeps stay as they are): a no-break space before
// ":" and inside « », a narrow one before ";", "!" and "?", and a narrow one
// between the groups of three digits of a number ("1 000 000"), so that
// these signs never start a line nor leave their word, and a number never
// splits nor leaves its unit ("90 s", "12 mois", "50 %"); "K-VZ" never
// breaks at its hyphen. Each space is one the current font draws itself, at its width:
// where the font lacks the no-break spaces (OpenDyslexic has neither the
// narrow one nor a no-break space as narrow as its space), its own space
// is held to its neighbours by word joiners, which are drawn as nothing.
// Every text widget of the kit (labels, paragraphs, buttons, chips) shows
// its text through it.
#include <QString>

namespace UI {

QString french_typography(const QString& text);

// The unbreakable spaces the pass writes with the current font: `wide`
// before ":" and inside « », `narrow` before ";", "!", "?" and in numbers.
struct FrenchSpaces {
  QString wide, narrow;
};
FrenchSpaces french_spaces();

}  // namespace UI
