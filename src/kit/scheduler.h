#pragma once
// Timed work that belongs to one owner (a screen, a game, a widget). The
// scheduler is a child of its owner, so everything it holds dies with it. It
// only moves while it is not paused, not detached and, when the owner is a
// widget, while that widget is on screen: a hidden or set-aside screen never
// acts on a late timer. Time comes from the FrameClock, so tests drive it with
// FrameClock::set_manual(true) and advance(dt). It asks the clock for frames
// only while a per-frame function runs; with waits alone it sleeps until the
// first is due, and while it stands still (paused, hidden) or holds nothing it
// asks for nothing at all.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class Scheduler;

// A chain of waits and steps, run one after the other on a scheduler.
//   sched->sequence().wait(0.3).then([&]{ ... }).wait(0.5).then(...).start();
// A step added with step() receives the continuation and calls it when it is
// done (after an animation, for example); if it never calls it, the chain stops.
class Sequence {
 public:
  explicit Sequence(Scheduler* scheduler) : _scheduler(scheduler) {}
  Sequence& wait(double seconds);
  Sequence& then(std::function<void()> fn);
  Sequence& step(std::function<void(std::function<void()> next)> fn);
  void start();

 private:
  QPointer<Scheduler> _scheduler;
  std::vector<std::function<void(std::function<void()>)>> _steps;
};

class Scheduler : public QObject {
  Q_OBJECT
 public:
  explicit Scheduler(QObject* owner);
  ~Scheduler() override;

  // The owner's scheduler, created on first use (a direct child of the owner).
  static Scheduler* of(QObject* owner);

  // Runs fn once `seconds` of active time from now; returns an id for cancel().
  int after(double seconds, std::function<void()> fn);
  // Calls fn(dt) every active frame until cancel(); dt is the real frame time.
  int every_frame(std::function<void(double)> fn);
  void cancel(int id);
  bool pending(int id) const;
  Sequence sequence() { return Sequence(this); }

  // A paused scheduler keeps its work; time stands still for it.
  void pause();
  void resume();
  bool paused() const { return _paused; }
  // Drops every pending step, per-frame function and animation.
  void clear();
  // The owner is set aside: drops everything and never runs again. Called by
  // itself when the owner or one of its ancestors emits detaching().
  Q_SLOT void detach();
  bool detached() const { return _detached; }
  // Not paused, not detached, owner alive and (for a widget) on screen.
  bool active() const;

  QObject* owner() const { return parent(); }
  int size() const { return int(_items.size()); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    int id;
    double left;  // seconds to wait; < 0 for per-frame
    std::function<void()> once;
    std::function<void(double)> frame;
    double added;       // clock time it was added at
    bool fresh = true;  // not yet given any time
  };
  int _add(Item item);
  void _tick(double dt);
  // What to ask of the clock now: frames, a sleep up to the first wait, or nothing.
  void _plan();
  // Gives the time gone by since the last tick to the waits, firing nothing,
  // and lets go of the clock: the scheduler stands still from now on.
  void _stand_still();
  void _drop_subscription();
  double _share(Item& item, double dt) const;
  void _watch_ancestors();
  int _next_id = 1;
  int _sub_id = 0;
  int _generation = 0;  // bumped by clear(): a tick stops walking old items
  bool _paused = false;
  bool _detached = false;
  std::vector<Item> _items;
  std::vector<QPointer<QObject>> _watched;  // ancestors whose detaching() we follow
};
