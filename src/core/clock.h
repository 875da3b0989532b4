#pragma once
// Time facade: every use of the wall clock and of the monotonic clock goes
// through here, so tests can move across midnight or through a long exam
// without sleeping.
#include <QtGlobal>

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual qint64 epoch_secs() const = 0;    // seconds since 1970-01-01 UTC
  virtual int utc_offset_secs() const = 0;  // local offset from UTC, seconds
  virtual qint64 monotonic_ms() const = 0;  // never goes back
};

namespace Clock {
qint64 epoch_secs();
int utc_offset_secs();
qint64 monotonic_ms();
// Day number in local time: whole days since 1970-01-01, floor division.
qint64 local_day();
// Replaces the source (nullptr restores the system clock). Not owned.
void set_source(ClockSource* source);
}  // namespace Clock
