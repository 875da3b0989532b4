#pragma once
// The four-page presentation that the mascot gives on first start (and again
// when the student asks for it in the help screen). A veil over the whole
// screen that takes every pointer input, with a centred card.
#include <QPointer>
#include <QWidget>

#include "kit/veil.h"

class QHBoxLayout;
class QKeyEvent;
class QVBoxLayout;
class Mascot;
class Icon;
namespace UI {
class ElidedLabel;
class Paragraph;
class KeyButton;
}  // namespace UI

class Onboarding : public UI::Veil {
  Q_OBJECT
 public:
  struct Page {
    const char* icon;
    const char* title;
    const char* body;
  };
  static const Page PAGES[4];

  explicit Onboarding(QWidget* screen);

  int page() const { return _page; }
  // Shows page i (clamped to 0..3); past the last page the overlay ends
  // without opening the map.
  void show_page(int i);
  // Right, Enter, keypad Enter, Space: next page; Left: previous. True when used.
  bool handle_key(QKeyEvent* event);
  // Ends the overlay; finished(go_map) is emitted once, then it removes itself.
  void close(bool go_map = false);

  UI::KeyButton* skip_button() const { return _skip; }
  UI::KeyButton* previous_button() const { return _previous; }
  UI::KeyButton* map_button() const { return _map; }
  UI::KeyButton* next_button() const { return _next; }

 signals:
  void finished(bool go_map);

 protected:
  void parent_resized() override { _fit(); }

 private:
  // Sizes the card to the window: its width, the title's place, its height.
  void _fit();

  int _page = 0;
  QWidget* _card = nullptr;
  QVBoxLayout* _column = nullptr;
  QHBoxLayout* _head = nullptr;  // the mascot, the page icon and (when it fits) the title
  bool _done = false;
  Mascot* _mascot = nullptr;
  Icon* _icon = nullptr;
  QWidget* _title = nullptr;
  UI::Paragraph* _body = nullptr;
  QWidget* _stars = nullptr;
  UI::KeyButton *_skip = nullptr, *_previous = nullptr, *_map = nullptr, *_next = nullptr;
};
