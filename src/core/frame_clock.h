#pragma once
// The one frame loop. Subscribers receive tick(dt) every frame while they need
// frames; one that needs none for a while says so with sleep(), and the loop
// stops altogether when nobody needs a frame, so an idle program is never
// woken: the timer then runs only up to the earliest sleeper's time, or not
// at all. dt is always the time since that subscriber's previous call (or
// since it subscribed), sleeps included. Subscribers are held by QPointer, so
// a freed owner simply stops receiving. Tests switch the clock to manual and
// call advance(dt): nothing sleeps, and sleepers are called once their time
// has been advanced past.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <limits>
#include <vector>

class FrameClock : public QObject {
  Q_OBJECT
 public:
  static FrameClock& instance();

  static constexpr int FRAME_MS = 16;
  static constexpr double FOREVER = std::numeric_limits<double>::infinity();

  // Calls fn(dt) every frame while owner lives; returns an id for unsubscribe.
  int subscribe(QObject* owner, std::function<void(double)> fn);
  void unsubscribe(int id);
  // The subscriber needs no call for `seconds` (FOREVER: until wake()); it is
  // then called once with all the time gone by. Inside its own call this
  // replaces the usual "next frame".
  void sleep(int id, double seconds);
  // The subscriber needs frames again from the next one.
  void wake(int id);
  // Hands over the time gone by since the subscriber's last call (or since it
  // subscribed), as if it had been called now: its next call is owed only the
  // time from now on. For a sleeper that must catch up before it changes.
  double take_time(int id);
  // Runs fn once at the next frame; a second request with the same (owner, key)
  // before that frame replaces the first.
  void next_frame(QObject* owner, const QString& key, std::function<void()> fn);

  // Manual mode for tests: the timer stops and only advance() moves time.
  void set_manual(bool manual);
  bool manual() const { return _manual; }
  void advance(double dt);
  // Advances in steps of at most `step` seconds up to `total` seconds.
  void run_for(double total, double step = 1.0 / 60.0);

  // The clock's time in seconds: real monotonic time, or in manual mode the
  // sum of the steps advanced. Measures durations that need no frames.
  double now() const;
  // Seconds of clock time gone by in frames since the clock started.
  double elapsed() const { return _now; }
  quint64 frame_count() const { return _frames; }
  // Beats: the clock's time cut into steps of 1/hz seconds. Subscribers that
  // step at the same rate and wait for the same beat wake in the same frame,
  // so their changes are repainted in one pass.
  long long beat(double hz) const;
  double seconds_to_beat(double hz) const;
  // Seconds until some subscriber needs a call: 0 while frames are needed,
  // FOREVER when nothing waits at all (the loop is then stopped).
  double seconds_to_next_frame() const;

 signals:
  void ticked(double dt);

 private:
  FrameClock();
  void _on_timer();
  void _frame(double dt);
  void _schedule();
  double _wall() const;

  struct Sub {
    int id;
    QPointer<QObject> owner;
    std::function<void(double)> fn;
    double owed;  // time gone by since its last call
    double due;   // clock time before which it needs no call; -inf: every frame
  };
  struct Pending {
    QPointer<QObject> owner;
    QString key;
    std::function<void()> fn;
  };
  Sub* _find(int id);
  QTimer _timer;
  QElapsedTimer _mono;
  double _wall_offset = 0;  // real mode: now() = _wall() + offset
  double _now = 0;          // time of the latest frame (manual: the time itself)
  bool _manual = false;
  bool _in_frame = false;
  quint64 _frames = 0;
  int _next_id = 1;
  std::vector<Sub> _subs;
  std::vector<Pending> _pending;
};
