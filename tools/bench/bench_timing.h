#pragma once
// Timing helpers shared by the benchmarks of this folder: the median and the
// worst of several runs, printed against a budget.
#include <QElapsedTimer>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cstdio>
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

// A budget of 0 prints the figure alone.
inline void report(const char* what, const Figure& f, double budget_ms) {
  // Padded by characters, not bytes, so accented labels stay aligned.
  const int pad = std::max(0, 54 - int(QString::fromUtf8(what).size()));
  std::printf("%s%*s médiane %7.3f ms  max %7.3f ms", what, pad, "", f.median_ms, f.max_ms);
  if (budget_ms > 0) std::printf("  budget %3.0f ms  %s", budget_ms, f.median_ms < budget_ms ? "OK" : "DÉPASSÉ");
  std::printf("\n");
}

}  // namespace Bench
