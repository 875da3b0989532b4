#pragma once
// The fictional child of a simulated administration: a small portrait (head
// and shoulders) drawn in code, with four moods. It breathes gently, glances
// from side to side and blinks at random intervals, on its own scheduler, so
// it stands still while hidden; with reduced motion it does not move at all.
// It takes no pointer input.
//
// Redraws: on beats shared by every figure, so that a list of them repaints
// in one pass, and only once a blink, breathing or the glance has moved the
// drawing by a visible amount; at once when a property changes. Breathing and
// glances are slow and looked at on the backdrop's beat (SHAPE_HZ), so they
// are drawn in the passes that move its shapes; a blink runs on a beat of 20
// a second (a blink of a seventh of a second reads well in three drawings, as
// in a cartoon). Between beats nothing wakes the program.
//
// A figure among many (one per tile of a list) rests instead: it stands
// still and blinks now and then, each blink one closed drawing on the
// backdrop's beat, so that it is drawn in the pass that moves the backdrop's
// shapes and otherwise sleeps until its next blink. It wakes (breathes,
// glances, blinks as often as a figure alone) while its tile is under the
// pointer or holds the keyboard ring.
#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/rng.h"
#include "kit/backdrop.h"

class ChildFigure : public QWidget {
  Q_OBJECT
 public:
  // "content", "pensif", "fier", "perdu".
  static const QStringList& MOODS();
  // The blink's beat.
  static constexpr double REDRAW_HZ = 20;
  // Smallest move, in device pixels, worth a drawing.
  static constexpr double VISIBLE_PX = 0.5;
  // The backdrop's beat, for breathing, glances and a resting figure's
  // blinks, and a resting figure's seconds between blinks.
  static constexpr double REST_HZ = Backdrop::SHAPE_HZ;
  static constexpr double REST_BLINK_MIN = 6, REST_BLINK_MAX = 14;

  explicit ChildFigure(QWidget* parent = nullptr);

  QColor hair() const { return _hair; }
  QColor sweater() const { return _sweater; }
  QColor skin() const { return _skin; }
  QString mood() const { return _mood; }
  // An invalid color keeps the current one.
  void set_hair(const QColor& c);
  void set_sweater(const QColor& c);
  void set_skin(const QColor& c);
  // Any text; one outside MOODS draws as "content".
  void set_mood(const QString& mood);
  // Hair and sweater from a passation's child record ("cheveux", "pull",
  // written #rrggbb); a missing or malformed color gives the default.
  void dress(const QJsonObject& enfant);
  // From now on the figure rests, except while `host` (its tile) is under
  // the pointer or holds the keyboard ring.
  void wake_with(QWidget* host);
  // It breathes and glances now (always, unless it was given a host).
  bool awake() const { return !_host || _host_active; }

  // ---- State, for tests and tools ----
  // Advances the animation by dt seconds (the scheduler calls it every frame).
  void step(double dt);
  double time() const { return _t; }
  double blink() const { return _blink; }
  double next_blink() const { return _next_blink; }
  quint64 paints() const { return _paints; }
  // Head centre and radius for the current size and time.
  QPointF head_centre() const;
  double head_radius() const;

  QSize sizeHint() const override { return {160, 160}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QColor _hair{0x8a, 0x5a, 0x35};
  QColor _sweater{0x3f, 0xa7, 0xf5};
  QColor _skin{0xf6, 0xc9, 0xa8};
  QString _mood = QStringLiteral("content");
  Rng _rng;
  double _t = 0;
  double _blink = 0;
  double _next_blink = 2;
  double _since_paint = 0;
  bool _blink_drawn = false;  // the last drawing showed a blink
  QPointF _drawn_pose;        // head bob and pupil shift of the last drawing, in px
  double _drawn_eyes = 0;     // eye height of the last drawing, in px
  QPointF _pose_px() const;
  double _eyes_px() const;
  // The animation's clock: the shared beat while awake; while resting, the
  // backdrop's beat of the next blink.
  void _tick();
  void _plan();
  void _set_host_active(bool active);
  QWidget* _host = nullptr;
  bool _hovered = false;      // the host is under the pointer
  bool _host_active = false;  // under the pointer or holding the ring
  int _wake = 0;              // the scheduler's pending wake, 0 for none
  double _planned = 0;        // seconds that wake was planned for
  double _last_tick = 0;
  quint64 _paints = 0;
};
