#pragma once
// What assistive technology hears of the kit's painted widgets. Every
// KeyButton (buttons, icon buttons, tiles, question options) is a push button
// whose name is its text, else the texts laid on it (a tile's title and
// subtitle, an option's letter and choice), else the French name of its
// icon; its description says the option's state after an answer; its press
// action clicks it. The keyboard ring reports its moves as focus changes.
#include <QString>

class QWidget;

namespace UI {

// Installs the accessible interfaces of the kit (once; later calls do nothing).
void install_accessibility();
// The French name read for an icon-only button ("back" → "Retour").
QString icon_spoken_name(const QString& icon);
// Tells assistive technology that the keyboard focus is now on `widget`;
// null: the last one announced is no longer focused.
void announce_focus(QWidget* widget);
// Marks a button that answers a question. The keyboard ring never lands on
// one by itself (after its button went, or on a new question): it waits there
// hidden, and the next Tab or arrow shows it there, so that no answer ever
// looks chosen in advance.
void mark_answer(QWidget* button);
bool is_answer(const QWidget* button);
// A part of a screen whose news a screen reader reads without the student
// moving (a feedback panel, a result card, a speech bubble): an alert. Call
// once when the widget is made, before anything asks for its interface.
void make_live(QWidget* widget);
// Tells assistive technology `text` now, through the live widget `where`
// (its name becomes the text): read at once, whatever is focused.
void announce(QWidget* where, const QString& text);
// A set of choices read as one group of that name (the reading fonts).
void make_group(QWidget* widget, const QString& name);
// The last text announced (tests read it).
QString last_announcement();

}  // namespace UI
