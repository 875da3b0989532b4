#pragma once
// The illustration drawn above a question: one small scene of the battery's
// material described by the question's "v" record (heaps of tokens, a child
// laying out tokens, gardens, rabbits and carrots, two sticks, a child
// counting, the numbers 2 and 4 with tokens, an operation acted out).
//
// Three kinds are short animations ("jetons", "comptage", "manip"): they run
// on the widget's own Scheduler (so they stop when it is hidden or freed, and
// tests drive them with FrameClock::set_manual(true) and advance(dt)), carry
// a "↻ Revoir" key that restarts them, and jump to their end state with
// reduced motion. Every other kind is drawn once. A record of an unknown kind
// draws only the white background.
//
// The widget itself lets pointer input pass through to its host (only its
// replay key takes presses); it stretches horizontally and takes 220 px as
// its minimum height when the host gave it none. On a narrow card (a phone)
// the scenes keep their content inside: the fixed-position scenes shrink as
// a whole, gardens share the row, and nothing is drawn under the replay key.
#include <QHash>
#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include "kit/key_button.h"

// One token of a token string "kind:color:motif" ("carre:rouge:rayures",
// "rond"), as it is drawn.
struct VisualToken {
  QString kind;        // a kind of Shapes::KINDS(), or "" for a plain disc
  QString color_name;  // as written; "bleu" when missing or empty
  QColor color;        // the material color (ACCENT for an unknown name)
  QString motif;       // "points", "rayures" or "" (none)
  bool known = true;   // false when the kind or the color was not recognised
};

// The counting scenarios shown by "comptage": where the dots are (fractions
// of the drawing area), what the child points at and says, step by step.
struct CountingStep {
  QVector<int> target;  // one dot, a group, or empty (the child points at nothing)
  bool group = false;   // the target is a group (rings) rather than one dot (pointer)
  QString words;
};
struct CountingScenario {
  QVector<QPointF> points;
  QVector<CountingStep> steps;
  QString final_text;
  QString pointer;  // "doigt", "oeil" or "groupe"
};

class Visual : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { None, Tas, Jetons, Fleurs, Ronds, Lapins, Baguettes2, Comptage, Nombre24, Manip };

  explicit Visual(QWidget* parent = nullptr);
  explicit Visual(const QJsonObject& data, QWidget* parent = nullptr);

  // The illustration record; setting it starts the scene from the beginning.
  void set_data(const QJsonObject& data);
  const QJsonObject& data() const { return _data; }
  Kind kind() const { return _kind; }

  // Seconds of animation elapsed, and whether an animated scene is still
  // running (true from the start and after each replay until the scene has
  // run its full duration; always false for a still kind).
  double t() const { return _t; }
  bool playing() const { return _playing; }
  // Seconds an animated scene runs: "jetons" 0.35 per token + 0.5,
  // "comptage" 0.85 per step + 1.4, "manip" 3.2; 0 for the other kinds.
  double duration() const;
  // "comptage": the step being said (-1 before the first, the number of
  // steps once the final text shows); -1 for the other kinds.
  int counting_step() const;
  // Back to t = 0, playing again (at once at the end with reduced motion).
  void restart();
  // A still frame of the scene at time t, with nothing running per frame
  // (galleries and previews); restart() plays it again.
  void show_frame(double t);
  // The "↻ Revoir" key of an animated kind; null for the others.
  UI::KeyButton* replay_button() const { return _replay; }

  // Widths under which the scenes of fixed layout are drawn scaled down.
  static constexpr double MANIP_WIDTH = 640;
  static constexpr double NOMBRE24_WIDTH = 360;

  static Kind kind_of(const QString& type);
  static bool animated(Kind kind);
  static VisualToken parse_token(const QString& text);
  // The scenario table, built on first use and shared by every illustration.
  static const QHash<QString, CountingScenario>& counting_scenarios();
  // The scenario a "comptage" record shows ("pd" when absent or unknown).
  static QString scenario_key(const QJsonObject& data);

 signals:
  // A counting step began with its tick (every step after the first).
  void step_ticked(int step);
  // The animated scene has run its full duration (or jumped to its end).
  void finished();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void _sync_replay();
  void _place_replay();
  void _run();
  void _frame(double dt);
  void _jump_to_end();
  int _step_count() const;

  QJsonObject _data;
  Kind _kind = Kind::None;
  double _t = 0;
  bool _playing = false;
  int _last_step = 0;  // the counting step that last began (the first begins silently)
  int _frame_id = 0;
  QPointer<UI::KeyButton> _replay;
};
