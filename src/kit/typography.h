#pragma once
// French as it is printed, applied when a text is shown (the content files
// and the texts the program keeps stay as they are): a no-break space before
// ":" and inside « » (a narrow one with OpenDyslexic, whose no-break space
// is drawn twice as wide as its space), a narrow no-break space before ";",
// "!" and "?", so that these signs never start a line nor leave their word. Every text
// widget of the kit (labels, paragraphs, buttons, chips) shows its text
// through it.
#include <QString>

namespace UI {

QString french_typography(const QString& text);

}  // namespace UI
