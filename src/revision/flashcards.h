#pragma once
// The flash-card review: one card at a time, its front first; the user turns
// it, reads the back and says honestly whether they knew it (buttons, arrow
// keys or a swipe). Each first answer moves the card's box; a card answered
// "À revoir" comes back once at the end of the same review. Two reviews: the
// cards of one chapter (mode "chap", due ones first) and the cards due today
// across the course (any other mode: missed cards, then due ones, then a few
// new ones, at most SESSION_MAX; the order is the progress store's).
#include <QJsonObject>
#include <QList>
#include <QPointer>

#include "kit/key_button.h"
#include "progress/card_queue.h"
#include "progress/undo.h"
#include "shell/base.h"

class Mascot;
class QHBoxLayout;
class QLabel;
class QScrollArea;
namespace UI {
class FlowLayout;
class ProgressBar;
}  // namespace UI

// The card itself: a big key that turns on a tap and follows a drag. It
// never emits clicked(), so it neither clicks nor reaches the ring.
class FlashCard : public UI::KeyButton {
  Q_OBJECT
 public:
  explicit FlashCard(QWidget* parent = nullptr);
  // The look of the front or of the back, in the chapter color.
  void set_face(bool back, const QColor& color);
  // At least `least` high, `wish` when the layout has the room.
  void set_heights(int least, int wish);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Its heights are set, not asked of its text (which would keep it at the least).
  bool hasHeightForWidth() const override { return false; }

 signals:
  void drag_started();
  void dragged(int dx);
  void released(int dx);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint _start;
  bool _held = false;
  int _wish = 0;
};

class FlashcardsScreen : public ScreenBase {
  Q_OBJECT
 public:
  static constexpr int SESSION_MAX = Save::EXPRESS_MAX;
  // The card's width, and its height where the screen has the room (it
  // takes less on a short screen, down to what its text needs, and more
  // when its text needs more).
  static constexpr int CARD_W = 660, CARD_H = 340;
  // A release past this travel answers; under TAP_PX it turns the card.
  static constexpr int SWIPE_PX = 120, TAP_PX = 12;

  void setup(QVariantMap& args) override;
  void build() override;
  bool on_back() override;
  bool handle_key(QKeyEvent* event) override;
  void detach() override;

  // The review's state, for the tests.
  const QList<QJsonObject>& deck() const { return _deck; }
  int index() const { return _index; }
  bool back_shown() const { return _back; }
  bool animating() const { return _anim; }
  bool ended() const { return _ended; }
  int known_count() const { return _known; }
  int again_count() const { return _again; }
  FlashCard* card() const { return _card; }

  void flip();
  void answer(bool known);
  // Takes back the last answer of this review (one step): the card's box and
  // due day, the XP and the counters as before it, and the card shown again,
  // also from the end panel when that answer ended the review.
  bool undo();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* _counter_panel(const QString& icon, const QColor& color, QLabel** label);
  QWidget* _front_face();
  QWidget* _back_face();
  bool _current() const { return !_ended && _index >= 0 && _index < _deck.size(); }
  void _build_review();
  void _show_card();
  void _swap_face();
  void _fly(bool known);
  void _next();
  void _finish();
  void _end_panel();
  void _drag(int dx);
  void _release(int dx);
  void _read_aloud();
  void _place();
  void _fit_card();
  void _place_mascot();
  void _arrange_buttons(bool narrow);

  QString _mode, _chap_id;
  QList<QJsonObject> _deck;
  int _index = -1;
  bool _back = false;
  int _known = 0, _again = 0;
  qint64 _xp_start = 0;
  qint64 _shown_ms = 0;  // when the current card's front came up (monotonic)
  bool _anim = false;
  bool _ended = false;

  QPointer<FlashCard> _card;
  QScrollArea* _scroll = nullptr;
  QWidget* _front = nullptr;
  QWidget* _back_page = nullptr;
  QPointer<Mascot> _mascot;
  QLabel* _known_label = nullptr;
  QLabel* _again_label = nullptr;
  QLabel* _counter = nullptr;
  UI::ProgressBar* _bar = nullptr;
  UI::KeyButton* _again_button = nullptr;
  UI::KeyButton* _flip_button = nullptr;
  UI::KeyButton* _known_button = nullptr;
  UI::KeyButton* _listen = nullptr;
  UI::KeyButton* _undo_button = nullptr;
  Save::UndoPoint _undo;
  struct Before {
    QList<QJsonObject> deck;
    int index = 0, known = 0, again = 0;
  } _before;
  UI::FlowLayout* _row_a = nullptr;
  UI::FlowLayout* _row_b = nullptr;
  bool _narrow = false;
  QColor _card_color;
};
