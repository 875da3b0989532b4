/*
 * Serves as Clock's source from construction until destruction, which clears it.
 */
#include "manual_clock.h"

ManualClock::ManualClock(qint64 epoch_secs, int utc_offset_secs)
    : _epoch_ms(epoch_secs * 1000), _offset(utc_offset_secs) {
  Clock::set_source(this);
}
ManualClock::~ManualClock() { Clock::set_source(nullptr); }

void ManualClock::advance_ms(qint64 ms) {
  _epoch_ms += ms;
  _mono_ms += ms;
}

void ManualClock::set_local_day(qint64 day, int secs_into_day) {
  // Day 1 at 0 s with offset 3600 gives 82800000 ms; monotonic time stays put.
  _epoch_ms = (day * 86400 + secs_into_day - _offset) * 1000;
}

qint64 ManualClock::local_day() const { return Clock::local_day(); }
