#pragma once
// Words spoken on a clinical screen, in a panel of their own within the
// layout (never floating over what the student reads or presses): a pale
// wash of the screen's tint with a border of it, and the words wrapped in
// it. The child's words on the passation screen, the mascot's on the
// profile game.
#include <QString>

#include "kit/ui_widgets.h"

namespace UI {
class Paragraph;
}

class SpeechPanel : public UI::Panel {
  Q_OBJECT
 public:
  // The panel takes `name`, its paragraph `name` + "_text".
  SpeechPanel(const QColor& tint, const QString& name, QWidget* parent = nullptr);
  void set_text(const QString& text);
  QString text() const;

 private:
  UI::Paragraph* _text = nullptr;
};
