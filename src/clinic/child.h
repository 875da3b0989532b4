#pragma once
// The fictional child of a simulated administration: a small portrait (head
// and shoulders) drawn in code, with four moods. It breathes gently, glances
// from side to side and blinks at random intervals, on its own scheduler, so
// it stands still while hidden; with reduced motion it does not move at all.
// It takes no pointer input.
//
// Redraws: on a beat of 20 a second, shared by every figure so that a list of
// them repaints in one pass, and only once a blink, breathing or the glance
// has moved the drawing by a visible amount; at once when a property changes.
// Between beats nothing wakes the program (a blink of a seventh of a second
// reads well in three drawings, as in a cartoon).
#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/rng.h"

class ChildFigure : public QWidget {
  Q_OBJECT
 public:
  // "content", "pensif", "fier", "perdu".
  static const QStringList& MOODS();
  static constexpr double REDRAW_HZ = 20;
  // Smallest move, in device pixels, worth a drawing.
  static constexpr double VISIBLE_PX = 0.5;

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
  // The animation's clock: the shared beat.
  void _tick(double dt);
  void _next_beat();
  double _last_tick = 0;
  quint64 _paints = 0;
};
