#pragma once
// A clock that only moves when the test moves it. Installed for its lifetime.
#include "core/clock.h"

class ManualClock final : public ClockSource {
 public:
  // Starts at the given UTC time with a local offset (default: 2026-03-02 10:00 UTC, +1 h).
  explicit ManualClock(qint64 epoch_secs = 1772445600, int utc_offset_secs = 3600);
  ~ManualClock() override;

  qint64 epoch_secs() const override { return _epoch_ms / 1000; }
  int utc_offset_secs() const override { return _offset; }
  qint64 monotonic_ms() const override { return _mono_ms; }

  // Moves wall and monotonic time forward together.
  void advance_ms(qint64 ms);
  void advance_secs(double secs) { advance_ms(qint64(secs * 1000)); }
  // Moves to the start (local midnight) of the day number plus some seconds.
  void set_local_day(qint64 day, int secs_into_day = 10 * 3600);
  void set_offset(int utc_offset_secs) { _offset = utc_offset_secs; }
  qint64 local_day() const;

 private:
  qint64 _epoch_ms;
  int _offset;
  qint64 _mono_ms = 1000;
};
