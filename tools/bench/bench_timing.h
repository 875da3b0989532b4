#pragma once
// Timing helpers shared by the benchmarks of this folder: the median and the
// worst of several runs, printed against a budget.
#include <QElapsedTimer>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace Bench {

struct Figure {
  double median_ms;
  double max_ms;
};

// Runs `setup` (not timed) then `work` (timed), `runs` times.
inline Figure measure(int runs, const std::function<void()>& work, const std::function<void()>& setup = {}) {
  QVector<double> times;
  for (int i = 0; i < runs; ++i) {
    if (setup) setup();
    QElapsedTimer t;
    t.start();
    work();
    times.append(double(t.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.last()};
}

// The machine's load average over the last minute, as /proc/loadavg gives it
// ("?" where there is none): a figure taken while other work ran is slower.
inline QString load_average() {
  std::FILE* f = std::fopen("/proc/loadavg", "r");
  if (!f) return QStringLiteral("?");
  char line[64] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  return read ? QString::fromLatin1(line).section(QLatin1Char(' '), 0, 0) : QStringLiteral("?");
}

// The yardstick of a run, when one was set: each figure is also printed as
// a multiple of it, which moves less than the figure itself on a busy machine.
inline double& reference_ms() {
  static double ms = 0;
  return ms;
}

// A budget of 0 prints the figure alone.
inline void report(const char* what, const Figure& f, double budget_ms) {
  // Padded by characters, not bytes, so accented labels stay aligned.
  const int pad = std::max(0, 54 - int(QString::fromUtf8(what).size()));
  std::printf("%s%*s médiane %7.3f ms  max %7.3f ms", what, pad, "", f.median_ms, f.max_ms);
  if (reference_ms() > 0) std::printf("  %6.1f × réf.", f.median_ms / reference_ms());
  if (budget_ms > 0) std::printf("  budget %3.0f ms  %s", budget_ms, f.median_ms < budget_ms ? "OK" : "DÉPASSÉ");
  std::printf("\n");
}

}  // namespace Bench
