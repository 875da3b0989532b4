#pragma once
// Listen buttons show only while a French voice can read aloud: a screen
// opened before the speech engine found its voice gets them when it does.
#include <QWidget>

#include "kit/tts.h"

namespace Tts {

// Hides the button until a French voice is ready, then shows it (left as it
// is when one is ready already).
inline void show_when_ready(QWidget* button) {
  if (!button || available()) return;
  button->hide();
  when_ready(button, [button] { button->show(); });
}

}  // namespace Tts
