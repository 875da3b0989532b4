#pragma once
// The paper behind every screen: a warm page with a wash of the screen's
// color at the top, a centred grid, a notebook margin, and 18 faint shapes
// that drift, bob and sway very slowly. The still page is drawn once into a
// cached layer (again only on resize and while the tint blends). The shapes
// move SHAPE_HZ times a second, each drawn from a cached sprite at whole
// pixels and whole angle steps: only a shape whose pixels changed is
// repainted, only in the rectangles it leaves and enters, and never where an
// opaque box or a veil above hides it (a veil stills the page). Between
// those steps the backdrop sleeps, so an idle window costs next to nothing.
// Transparent to the pointer. With reduced motion the shapes stand still and
// nothing wakes it but a new tint.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <atomic>
#include <memory>
#include <vector>

class Backdrop : public QWidget {
  Q_OBJECT
 public:
  static constexpr int ANIM_HZ = 30;  // the most the shapes are ever redrawn
  // How often they are moved. They drift 2 to 5 px/s and bob 7 px/s on
  // average (11 at most, for an instant), so a step moves a shape by a whole
  // pixel or two, three at the quickest of a bob: faint shapes this slow
  // read as the same glide, and each step costs a repaint pass of the window
  // (every widget over a moved shape, the flush), the most of what a
  // window at rest costs; six steps a second cost half as much again.
  static constexpr int SHAPE_HZ = 4;  // on the frame clock's beats
  static constexpr int SHAPE_COUNT = 18;
  static constexpr quint64 LAYOUT_SEED = 7;
  static constexpr double BLEND_RATE = 1.5;  // blend fraction per second

  struct Shape {
    double x, y;  // fractions of the width and height
    double size;  // px
    int kind;     // 0 disc, 1 square, 2 triangle, 3 strip
    double speed, phase, rotation;
    int color;  // 0 accent, 1 gold, 2 green
  };

  explicit Backdrop(QWidget* parent = nullptr);

  // Starts a blend from the color shown now to `tint`.
  void set_tint(const QColor& tint);
  QColor tint() const { return _tint; }
  // The accent shown now: the mix of the previous and the new tint.
  QColor accent() const;
  double blend() const { return _blend; }
  void set_animate(bool on) { _animate = on; }
  bool animate() const { return _animate; }

  const std::vector<Shape>& shapes() const { return _shapes; }
  // Where opaque boxes or a veil above the backdrop hide it now, in its own
  // pixels: the shapes are not repainted there.
  QRegion hidden() const;
  double time() const { return _t; }
  // Where a shape is drawn at time t: centre and rotation (radians).
  QPointF shape_centre(const Shape& s, double t) const;
  double shape_rotation(const Shape& s, double t) const;
  // Moves the animation by dt seconds (the frame clock calls it).
  void step(double dt);
  // How many times the shape layer and the base layer were redrawn, and how
  // many shape sprites were drawn (benchmarks, tests).
  quint64 shape_frames() const { return _shape_frames; }
  quint64 base_draws() const { return _base_draws; }
  quint64 sprite_draws() const { return _sprite_draws; }
  // Bytes held by the shapes' sprites now.
  qint64 sprite_bytes() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Where a shape is drawn: its sprite's top-left and its angle in steps.
  struct Pose {
    QPoint pos;
    int angle = 0;
    bool operator==(const Pose&) const = default;
  };
  // A shape drawn at one angle step, cut to the pixels it covers there.
  struct Sprite {
    int angle;
    QPoint offset;  // of the image's top-left from the pose's position
    QImage image;
  };
  static constexpr double ANGLE_STEP = 3.14159265358979323846 / 180;  // one degree, the finest step
  static constexpr double SWAY = 0.2;                                 // radians either way of a shape's own turn
  // Per shape, every step of its sway is kept: it goes back and forth over the
  // same few dozen angles, so a shape is drawn once per angle at most. This
  // bounds them should a shape ever turn further.
  static constexpr size_t SPRITES_KEPT = 48;
  static double _angle_step(const Shape& s);
  static int _half(const Shape& s);
  Pose _pose(const Shape& s, double t) const;
  static QRect _ink_rect(const Shape& s, const Pose& pose);
  // The shape drawn at an angle step (any thread may draw one).
  static Sprite _draw_sprite(const Shape& s, int angle, qreal dpr, const QColor& accent);
  const Sprite& _sprite(size_t i, int angle);
  void _forget_sprites(bool tinted_only);
  void _draw_base();
  void _draw_sprites(class QPainter& p, const QRect& where);
  void _paint_area(class QPainter& p, const QRect& r);
  static void _paint_shape(class QPainter& p, const Shape& s, const QColor& accent);
  // The sprites of every shape's whole sway are drawn ahead on a worker
  // thread once the tint has settled, and taken at the next step: at rest
  // the window's thread only copies them.
  struct Prepared {
    std::atomic<bool> done{false};
    quint64 generation = 0;
    std::vector<std::pair<size_t, Sprite>> sprites;
  };
  void _prepare_sprites();
  void _take_prepared();
  std::shared_ptr<Prepared> _prepared;
  quint64 _sprite_generation = 1;  // changes whenever sprites are forgotten
  quint64 _prepared_generation = 0;
  // Asks the frame clock for what comes next: frames while the tint blends,
  // a sleep up to the next shape step, or nothing.
  void _plan();
  void _on_clock(double dt);
  int _sub = 0;
  double _blend_since = 0;  // clock time of the latest blend step
  std::vector<Shape> _shapes;
  std::vector<Pose> _drawn;       // what is on screen now
  std::vector<QRect> _drawn_ink;  // and the pixels each covers
  // Per shape, the pixels it covers at its last angle step, from (0, 0): a
  // move without a turn only shifts them.
  struct Ink {
    int angle = 0;
    QRect rect;
  };
  std::vector<Ink> _ink_memo;
  QRect _ink(size_t i, const Pose& pose);
  std::vector<std::vector<Sprite>> _sprites;  // per shape, its latest angle steps
  std::vector<QRect> _moved;                  // where shapes moved at the last shape frame
  QColor _tint, _from;
  double _blend = 1;
  bool _animate = true;
  double _t = 0;               // animation time
  double _drawn_t = 0;         // time of the shapes on screen
  long long _drawn_beat = -1;  // the clock's beat when the shapes last moved
  QColor _shape_accent;        // the accent the shapes are drawn with
  QPixmap _base;
  bool _base_dirty = true;
  quint64 _shape_frames = 0, _base_draws = 0, _sprite_draws = 0;
  // Where opaque boxes hid the backdrop when last looked at: walking the
  // widgets costs more than the steps themselves, so it is looked at again
  // only after HIDDEN_KEPT seconds. A box that moves repaints what it
  // uncovers itself; a shape there catches up at the next look.
  static constexpr double HIDDEN_KEPT = 0.5;
  QRegion _hidden;
  double _hidden_at = -1e9;
};
