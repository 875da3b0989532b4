#pragma once
// Time that runs only while started, read from the frame clock when asked:
// a game's clock and the time a student takes over a card need no frame of
// their own, so a game left waiting wakes nobody. In tests the clock is
// manual and the watch follows its advance().
//
// Public surface: start(), stop(), restart(), seconds(), running().
#include "core/frame_clock.h"

class Stopwatch {
 public:
  // From now on the time runs (nothing when it already does).
  void start() {
    if (_running) return;
    _running = true;
    _since = FrameClock::instance().now();
  }
  // The time stands still, what ran is kept.
  void stop() {
    if (!_running) return;
    _banked += FrameClock::instance().now() - _since;
    _running = false;
  }
  // Back to zero, running or not as before.
  void restart() {
    _banked = 0;
    _since = FrameClock::instance().now();
  }
  double seconds() const { return _banked + (_running ? FrameClock::instance().now() - _since : 0.0); }
  bool running() const { return _running; }

 private:
  double _banked = 0;
  double _since = 0;
  bool _running = false;
};
