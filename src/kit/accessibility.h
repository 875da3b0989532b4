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

}  // namespace UI
