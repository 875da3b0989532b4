/*
 * Forwards each call to the source given to set_source, or to a system clock when none is set.
 */
#include "clock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {
class SystemClock final : public ClockSource {
 public:
  SystemClock() { _timer.start(); }
  qint64 epoch_secs() const override { return QDateTime::currentSecsSinceEpoch(); }
  int utc_offset_secs() const override { return QDateTime::currentDateTime().offsetFromUtc(); }
  qint64 monotonic_ms() const override { return _timer.elapsed(); }

 private:
  QElapsedTimer _timer;
};

ClockSource* g_source = nullptr;
ClockSource& source() {
  static SystemClock system;
  return g_source ? *g_source : system;
}
}  // namespace

namespace Clock {
qint64 epoch_secs() { return source().epoch_secs(); }
int utc_offset_secs() { return source().utc_offset_secs(); }
qint64 monotonic_ms() { return source().monotonic_ms(); }
qint64 local_day() {
  const qint64 local = epoch_secs() + utc_offset_secs();
  // Division truncates toward zero, so local = -1 gives day 0 with remainder -1 and must drop to
  // day -1; local = -86400 has remainder 0 and is already right at -1.
  qint64 day = local / 86400;
  if (local % 86400 < 0) --day;  // floor, also before 1970
  return day;
}
void set_source(ClockSource* s) { g_source = s; }
}  // namespace Clock
