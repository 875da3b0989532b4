#pragma once
// The panel that floats over the quiz after an answer: a badge with a check
// or a cross, the title, the explanation and its source, and the button that
// leads on ("Continuer" or "Voir le résultat"), plus "Revoir dans la fiche"
// after a wrong answer to a question that a course-sheet section explains.
#include <QPointer>
#include <QString>
#include <functional>

#include "kit/anim.h"
#include "kit/key_button.h"
#include "kit/labels.h"
#include "kit/ui_widgets.h"

class FeedbackPanel : public UI::Panel {
  Q_OBJECT
 public:
  struct Content {
    bool ok = false;
    QString title;
    QString explanation;
    QString source;
    bool last = false;  // "Voir le résultat" instead of "Continuer"
    bool peek = false;  // offer "Revoir dans la fiche"
  };
  explicit FeedbackPanel(QWidget* screen);

  // Fills the panel for an answer, places it just under the screen's bottom
  // edge, and one frame later slides it up; `placed` runs once it is up
  // (at once with reduced motion), with its height known.
  void present(const Content& content, std::function<void()> placed);
  void dismiss();
  bool shown() const { return _shown; }
  // Keeps the width and the position when the screen is resized.
  void place();

  UI::KeyButton* next_button() const { return _next; }
  UI::KeyButton* peek_button() const { return _peek; }
  UI::ElidedLabel* title_label() const { return _title; }
  UI::Paragraph* explanation_label() const { return _text; }

  static constexpr int SIDE = 120;        // px from the screen's left edge
  static constexpr int LESS_WIDTH = 220;  // px narrower than the screen
  static constexpr int ABOVE_BOTTOM = 14;
  // On a screen too narrow for the row, the panel spans the screen but this
  // margin, and its button goes under the text.
  static constexpr int NARROW_SIDE = 12;
  // Whether the buttons sit under the text (narrow screen).
  bool stacked() const { return _stacked; }

 signals:
  void next_requested();
  void peek_requested();

 private:
  int _target_y() const;
  QWidget* _body = nullptr;
  QPointer<UI::KeyButton> _next;
  QPointer<UI::KeyButton> _peek;
  QPointer<UI::ElidedLabel> _title;
  QPointer<UI::Paragraph> _text;
  bool _shown = false;
  bool _up = false;
  bool _stacked = false;
  int _side = SIDE;
  AnimHandle _slide;
  int _generation = 0;
};
