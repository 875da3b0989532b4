#pragma once
// The one frame loop: a 16 ms precise timer that delivers tick(dt) to every
// subscriber. Subscribers are held by QPointer, so a freed owner simply stops
// receiving. Tests switch it to manual and call advance(dt): nothing sleeps.
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class FrameClock : public QObject {
  Q_OBJECT
 public:
  static FrameClock& instance();

  // Calls fn(dt) every frame while owner lives; returns an id for unsubscribe.
  int subscribe(QObject* owner, std::function<void(double)> fn);
  void unsubscribe(int id);
  // Runs fn once at the next frame; a second request with the same (owner, key)
  // before that frame replaces the first.
  void next_frame(QObject* owner, const QString& key, std::function<void()> fn);

  // Manual mode for tests: the timer stops and only advance() moves time.
  void set_manual(bool manual);
  bool manual() const { return _manual; }
  void advance(double dt);
  // Advances in steps of at most `step` seconds up to `total` seconds.
  void run_for(double total, double step = 1.0 / 60.0);

  // Seconds of real (unclamped) elapsed time since the clock started.
  double elapsed() const { return _elapsed; }
  quint64 frame_count() const { return _frames; }

 signals:
  void ticked(double dt);

 private:
  FrameClock();
  void _on_timer();
  void _frame(double dt);
  void _ensure_running();

  struct Sub {
    int id;
    QPointer<QObject> owner;
    std::function<void(double)> fn;
  };
  struct Pending {
    QPointer<QObject> owner;
    QString key;
    std::function<void()> fn;
  };
  QTimer _timer;
  QElapsedTimer _wall;
  qint64 _last_ms = -1;
  bool _manual = false;
  double _elapsed = 0;
  quint64 _frames = 0;
  int _next_id = 1;
  std::vector<Sub> _subs;
  std::vector<Pending> _pending;
};
