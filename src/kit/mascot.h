#pragma once
// Jeton, the mascot: a round token with a face, drawn in code. It breathes,
// sways, blinks, follows the pointer with its eyes, reacts with a few moods
// and speaks in a bubble. It asks the frame clock for frames only while
// something moves quickly (a jump, a squash, a blink, the eyes gliding, the
// bubble fading in); breathing is looked at BREATH_HZ times a second and
// redrawn only once the body has moved by a visible step; otherwise it sleeps
// until its next blink or the end of its mood or bubble, and the eyes wake it
// only when the pointer moves. Hidden, it asks for nothing. It never takes
// pointer input. With reduced motion it neither breathes, sways, jumps,
// squashes nor blinks (so that nothing is redrawn while nothing happens), but
// still looks at the pointer and changes face.
#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/rng.h"

class SpeechBubble;

class Mascot : public QWidget {
  Q_OBJECT
 public:
  static const QStringList& MOODS();  // "content", "bravo", "wow", "oups", "reflexion"
  // How often breathing and sway are looked at: on the frame clock's beats,
  // with the backdrop's shapes, so both are repainted in one pass.
  static constexpr int BREATH_HZ = 4;  // the backdrop's SHAPE_HZ

  // size > 0 gives a fixed square; otherwise a minimum of 120 x 120.
  explicit Mascot(QWidget* parent = nullptr, int size = 0);
  ~Mascot() override;

  QColor body_color = QColor(0x3f, 0x8e, 0xf0);
  // "auto": above, moved when it would leave the window; "below": under the
  // mascot, right-aligned.
  QString bubble_side = QStringLiteral("auto");

  void set_body_color(const QColor& c);
  // The mood for `duration` seconds, then back to "content". "bravo" and
  // "wow" jump, "oups" squashes (not with reduced motion). Unknown names look
  // like "content".
  void set_mood(const QString& mood, double duration = 1.6);
  QString mood() const { return _mood; }
  // The face drawn for the mood: an unknown mood looks "content".
  QString face() const;
  void jump();
  // Shows the text in the bubble for `duration` seconds; a new say replaces it.
  void say(const QString& text, double duration = 3.0);
  void hide_bubble();

  // State, for tests and tools.
  SpeechBubble* bubble() const { return _bubble; }
  double jump_level() const { return _jump; }
  double squash_level() const { return _squash; }
  double blink_level() const { return _blink; }
  QPointF look() const { return _look; }
  double time() const { return _t; }
  quint64 paints() const { return _paints; }
  // How many times the body sprite was drawn (a paint that only breathes
  // copies the last one).
  quint64 sprites_drawn() const { return _sprites_drawn; }
  // How many frames of a pose at rest were drawn (a repaint at a pose drawn
  // before copies its frame).
  quint64 frames_drawn() const { return _frames_drawn; }
  // Moves the mascot by dt seconds (the frame clock calls it).
  void step(double dt);
  // Where the pointer is, in this widget's coordinates (replaceable for tests:
  // a replaced source is asked at every step, since nothing says when it moves).
  void set_pointer_source(std::function<QPoint()> source);
  // Seconds until the mascot next needs the frame clock: 0 while something
  // moves, FrameClock::FOREVER when nothing is waited for (tests, tools).
  double seconds_to_next_step() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class PointerWatch;
  void _place_bubble();
  // Brings the clocks up to now before something changes.
  void _catch_up();
  // Asks for frames from the next one.
  void _wake();
  void _plan();
  void _on_pointer(QPoint global);
  void _draw_body(class QPainter& p, double r, double blink);
  void _draw_eyes(class QPainter& p, double r, double blink);
  void _draw_mouth(class QPainter& p, double r);
  QString _mood = QStringLiteral("content");
  double _mood_left = 0;
  double _t = 0, _blink = 0, _next_blink = 2, _jump = 0, _squash = 0;
  Rng _rng = Rng::from_random_source();  // blink times: tests seed it
  QPointF _look, _drawn_look;
  double _since_paint = 0;
  long long _breath_beat = -1;   // the clock's beat when breathing was last looked at
  QPointF _pointer_at;           // the pointer's last known place
  bool _pointer_polled = false;  // a replaced source: asked at every step
  bool _busy = true;             // something moves quickly: frames wanted
  int _sub = 0;
  double _drawn_pose[3] = {0, 0, 0};  // bob, sway and squash of the last drawing, in px
  void _pose_px(double out[3]) const;
  // The steps a pose at rest is drawn in, in px: the bob and the breath by
  // half pixels, the sway (at the rim) by whole ones.
  static constexpr double POSE_STEPS[3] = {0.5, 1.0, 0.5};
  static int _pose_step(const double pose[3], int i);
  QPointer<SpeechBubble> _bubble;
  double _bubble_left = 0;
  std::function<QPoint()> _pointer;
  quint64 _paints = 0;
  // What the body sprite shows.
  struct Sprite {
    double r = 0;
    qreal dpr = 0;
    QRgb colour = 0;
    QString face;
    int blink = 0;  // in BLINK_STEPS
    QPoint look;    // hundredths
    bool operator==(const Sprite&) const = default;
  };
  // A blink's openness is drawn in BLINK_STEPS steps (it lasts 1/BREATH_HZ s).
  static constexpr int BLINK_STEPS = 4;
  int _blink_step() const;
  int _drawn_blink = 0;  // the step on screen
  Sprite _sprite_key;    // what the sprites show, the blink aside
  QPixmap _sprites[BLINK_STEPS + 1];
  quint64 _sprite_generation = 0;  // changes with what the sprites show
  const QPixmap& _body_sprite(qreal dpr);
  // Draws the shadow and the body at a pose (bob, sway and squash in px).
  void _draw_pose(class QPainter& p, const QPixmap& body, const double pose[3]) const;
  void _draw_shadow(class QPainter& p) const;
  mutable QPixmap _shadow;  // the shadow at rest
  mutable QRect _shadow_box;
  void _draw_body_at(class QPainter& p, const QPixmap& body, const double pose[3]) const;
  // A pose at rest, in POSE_STEPS, and the frame drawn for it: the bob only
  // by its part finer than a device pixel, in quarters of one.
  struct Frame {
    quint64 sprites = 0;
    int bob = 0, sway = 0, squash = 0;
    bool operator==(const Frame&) const = default;
  };
  static constexpr size_t FRAMES_KEPT = 48;  // every pose of a breath and a sway
  std::vector<std::pair<Frame, QPixmap>> _frames;
  quint64 _frames_drawn = 0;
  quint64 _sprites_drawn = 0;
};

// The mascot's speech bubble: a white rounded panel with a soft shadow and a
// wrapped text, placed in the window above the neighbouring widgets,
// transparent to the pointer. Fades in over 0.2 s.
class SpeechBubble : public QWidget {
  Q_OBJECT
 public:
  static constexpr int SHADOW = 6;  // px of shadow around the panel
  static constexpr int TAIL = 7;    // how far the tail reaches out of the panel
  explicit SpeechBubble(QWidget* parent);
  void set_text(const QString& text);
  QString text() const { return _text; }
  // What it draws: the text through the French typography.
  QString shown_text() const { return _shown; }
  void set_opacity(double o);
  double opacity() const { return _opacity; }
  // The panel's rectangle inside the widget (the rest is shadow room).
  QRect panel_rect() const;
  // Places the panel (not the shadow room) at this rectangle's top-left.
  void move_panel_to(QPoint top_left);
  // A small tail on one edge of the panel, pointing at the speaker;
  // `along` is the tail's position along that edge, in panel coordinates.
  void set_tail(Qt::Edge edge, int along);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _text;
  QString _shown;  // the text through the French typography
  QFont _font;
  double _opacity = 1;
  QMargins _room;  // shadow and tail room around the panel
  Qt::Edge _tail_edge = Qt::BottomEdge;
  int _tail_along = -1;  // none when negative
};
