#pragma once
// The screen base every screen derives from: the members the app root looks
// for (app, tint, music_name, keyboard_nav, the shared arguments dictionary,
// setup, build, remember_state, on_back, detach) and the frame every screen
// shares: title bar, content column, keyboard focus ring, scroll memory,
// confirmation dialogs and the quick-peek hook.
#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

#include "ring.h"

class App;
class QKeyEvent;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QScrollArea;
class QScrollBar;
class Mascot;

class ScreenBase : public QWidget {
  Q_OBJECT
 public:
  // The frame's margins around the top bar and the content, left and right, top and bottom.
  static constexpr int FRAME_SIDE = 44;
  static constexpr int FRAME_END = 22;
  // On a window narrower than NARROW_W (a phone, a small window) the side
  // margins shrink to FRAME_NARROW_SIDE, so the content keeps its room.
  static constexpr int NARROW_W = 600;
  static constexpr int FRAME_NARROW_SIDE = 16;
  static int frame_side(int width) { return width > 0 && width < NARROW_W ? FRAME_NARROW_SIDE : FRAME_SIDE; }
  int frame_side() const { return frame_side(width()); }

  explicit ScreenBase(QWidget* parent = nullptr);
  ~ScreenBase() override;

  // Set by the root before setup().
  App* app = nullptr;
  // Backdrop color and the title plate's color.
  QColor tint{0x6c, 0x5c, 0xe7};
  // Music track started after attaching; empty for none.
  QString music_name = QStringLiteral("menu");
  // The keyboard ring is active on this screen (screens set it in setup).
  bool keyboard_nav = false;

  // The arguments dictionary this screen was shown with. It is shared with the
  // back stack: what the screen writes here comes back when the user returns.
  QVariantMap& args() { return *_args; }
  std::shared_ptr<QVariantMap> args_ptr() const { return _args; }
  void set_args(std::shared_ptr<QVariantMap> args) { _args = std::move(args); }

  // Reads the arguments and sets tint, music_name and keyboard_nav; the screen
  // is not attached yet.
  virtual void setup(QVariantMap& args) {}
  // Builds the screen's content once it is attached to the screen layer.
  virtual void build() {}
  // Called just before the screen is pushed on the back stack; stores the main
  // scroll offset under "_scroll" (screens that extend it call this first).
  virtual void remember_state();
  // Asked first on every back request; true when the screen consumed it.
  virtual bool on_back() { return false; }
  // Key presses that no focused text field used come here first; true when
  // the screen consumed the key.
  virtual bool handle_key(QKeyEvent* event) { return false; }
  // Then the frame's keyboard ring; true when it consumed the key.
  virtual bool frame_key(QKeyEvent* event);
  // The screen is being set aside: stop timed work, speech and animations.
  virtual void detach();
  bool detached() const { return _detached; }

  // ---- Frame ----
  // Builds the frame; screens call it first in build().
  void build_frame(const QString& title, const QString& subtitle = QString(), bool back = true,
                   const QString& icon_name = QString());
  // A mascot of d × d with that body color at the end of top_right.
  Mascot* top_mascot(const QColor& color, int d = 64);
  // A vertical scroll area filling the parent (content by default); returns the column inside.
  QVBoxLayout* scroll_area(QBoxLayout* parent = nullptr);
  // Up, Down, Page Up, Page Down, Home and End move that scroll bar (by
  // three lines, a page less a line, or to an end); true when the key was
  // one of them. Ctrl and Alt combinations are left alone.
  static bool scroll_by_key(QScrollBar* bar, QKeyEvent* event);
  // Shortcut for the root's go() with push.
  void go(const QString& name, const QVariantMap& args = {});

  QVBoxLayout* root_box = nullptr;
  QHBoxLayout* top_bar = nullptr;
  QHBoxLayout* top_right = nullptr;
  QVBoxLayout* content = nullptr;
  QLabel* title_label = nullptr;

  // The scroll area of the screen that is visible, outside the peek, and the largest.
  QScrollArea* main_scroll_area() const;

  // ---- Dialogs ----
  // Opens a dialog (or returns the one already open): a veil over the screen,
  // a card with the text, a ghost button no_text that closes it and a button
  // yes_text in the color that closes it and runs on_yes.
  QWidget* confirm(const QString& text, const QString& yes_text, std::function<void()> on_yes,
                   const QString& no_text = QStringLiteral("Annuler"), const QColor& color = QColor(0xe5, 0x48, 0x4d));
  // Inserts a widget into the open dialog, after its text.
  void modal_add(QWidget* widget);
  bool modal_open() const;
  bool close_modal();
  QWidget* modal() const { return _veil; }

  // ---- Quick peek ----
  // Opens the quick peek for a question (the peek widget is provided by the
  // course-sheet screens through set_peek_opener).
  void open_peek(const QVariantMap& question, bool with_open = true);
  bool close_peek();
  QWidget* peek() const { return _peek; }
  using PeekOpener = std::function<QWidget*(ScreenBase* screen, const QVariantMap& question, bool with_open)>;
  static void set_peek_opener(PeekOpener opener);
  // Whether the course-sheet screens have installed the peek (controls that open it hide until then).
  static bool has_peek_opener();

  // ---- Keyboard ring ----
  // Enter, keypad Enter or Space that belongs to the ring's target (one in
  // the current scope: not a button behind an open peek or dialog).
  bool ring_owns_key(QKeyEvent* event) const;
  // The buttons the ring can reach in the current scope, in reading order (a
  // button with the property "ring_skip" set is left out: a token already put
  // in its box is reached through its box).
  QList<QAbstractButton*> ring_candidates() const;
  QAbstractButton* ring_target() const { return _ring_target; }
  // Where the ring moves now: the open dialog, else the peek, else the
  // narrowed part, else the whole screen.
  QWidget* ring_scope() const { return _ring_scope(); }
  FocusRing* ring() const { return _ring; }
  // Moves the ring to a button (shows it, plays "tick" unless quiet, scrolls it into view).
  void ring_to(QAbstractButton* button, bool quiet = false);
  // Takes the ring away (it comes back with the next Tab or arrow).
  void ring_clear();
  // Whether the user is moving by keys: the ring shows, or waits hidden on an answer.
  bool ring_shown() const;
  // Moves the ring, quietly, to the first button inside `area` in reading
  // order (waiting there hidden when it is an answer, see UI::mark_answer);
  // false when there is none.
  bool ring_into(QWidget* area);
  // The button the next Tab or arrow goes to while the ring waits hidden.
  QAbstractButton* ring_waiting_on() const { return _ring_parked; }
  // Tab goes through these parts of the screen one after the other (a list
  // of contents, then the text beside it) instead of line by line across
  // them; buttons in none of them come first.
  void set_ring_groups(const QList<QWidget*>& groups);
  // The frame's title size. The top-right slot goes on its own row under the
  // title when, beside it, the title would have less than TITLE_ROOM px (or
  // its whole line, when shorter) or a word would not fit; a word longer
  // than the title's row takes a smaller title font, down to TITLE_LEAST of
  // the size, rather than break.
  static constexpr int TITLE_PX = 32;
  static constexpr int TITLE_ROOM = 320;
  static constexpr double TITLE_LEAST = 0.6;

  // Narrows the ring to a part of the screen (an overlay) while it lives;
  // an open dialog or peek still comes first.
  void set_ring_scope(QWidget* scope) { _ring_scope_widget = scope; }

 signals:
  void detaching();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void _fit_top_bar();
  QWidget* _ring_scope() const;
  void _ring_move(int qt_key);
  void _ring_step(const std::function<int(const QList<QAbstractButton*>&, int)>& pick);
  void _ring_tab(bool forward);
  void _ring_place();
  void _ring_press(QAbstractButton* target);
  bool _ring_target_usable() const;
  void _ring_follow_changed();
  bool _ring_target_lost() const;
  void _ring_lost();
  void _ring_recover();
  void _ring_park(QAbstractButton* button);
  void _restore_scroll(int offset);

  std::shared_ptr<QVariantMap> _args = std::make_shared<QVariantMap>();
  bool _detached = false;
  QPointer<QAbstractButton> _ring_target;
  // Where the ring's button was, in the screen's coordinates, the parts of the
  // screen it sat in (nearest first) and the buttons there were then: when the
  // button goes, the ring moves to a button of the same part.
  QRect _ring_last_rect;
  QList<QPointer<QWidget>> _ring_trail;
  QList<QPointer<QAbstractButton>> _ring_known;
  QPointer<QAbstractButton> _ring_parked;
  bool _ring_by_keys = false;  // from the first ring move to ring_clear
  QPointer<FocusRing> _ring;
  QPointer<QWidget> _veil;
  QPointer<QWidget> _peek;
  QPointer<QWidget> _ring_scope_widget;
  QList<QPointer<QWidget>> _ring_groups;
  QVBoxLayout* _modal_column = nullptr;
  int _modal_insert = 1;
  int _title_px = 0;  // the title's font size before any step down
};
