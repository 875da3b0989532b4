#pragma once
// Build time of the library (browsing, and rebuilt from the back stack with
// a query and its results), the help, the options, the statistics and the
// trophies; and the library's search as the student types a word, one key at
// a time, each prefix searched and shown as the field does it (the first
// result tiles built at once, the others at the next frames, timed apart;
// the search alone is bench_search's).
#include <QLineEdit>

#include "bench_timing.h"
#include "core/frame_clock.h"
#include "revision/library.h"
#include "shell/app.h"

namespace Bench {

inline void revision_screens(App& app) {
  // Between two runs the events a real event loop would have handled by
  // then: layout requests, widgets shown later, widgets deleted later.
  auto settle = [] {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  const struct {
    const char* label;
    const char* name;
    QVariantMap args;
  } rows[] = {
      {"go(\"library\")", "library", {}}, {"go(\"library\") avec « conservation »", "library", {{"q", "conservation"}}},
      {"go(\"help\")", "help", {}},       {"go(\"options\")", "options", {}},
      {"go(\"stats\")", "stats", {}},     {"go(\"trophies\")", "trophies", {}},
  };
  for (const auto& row : rows)
    report(row.label,
           measure(
               30, [&] { app.go(row.name, row.args); }, settle),
           33);

  // A query's whole page of results: the search, every tile, their layout
  // and their paint, frame after frame until no tile is added any more; and
  // how many frames that took (one: the page lands at once).
  app.go("library");
  if (auto* library = qobject_cast<LibraryScreen*>(app.current())) {
    app.show();
    int frames = 0;
    const Figure page = measure(
        30,
        [&] {
          library->field()->setText(QStringLiteral("conservation"));
          library->run_search();
          frames = 0;
          for (qsizetype shown = -1; shown != library->result_tiles().size() && frames < 20; ++frames) {
            shown = library->result_tiles().size();
            FrameClock::instance().advance(1 / 60.0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            app.repaint();
          }
        },
        [&] {
          library->field()->clear();
          library->run_search();
          settle();
        });
    const QByteArray label = QStringLiteral("library « conservation » : toute la page, %1 tuiles en %2 image%3")
                                 .arg(library->result_tiles().size())
                                 .arg(frames)
                                 .arg(frames > 1 ? "s" : "")
                                 .toUtf8();
    report(label.constData(), page, 16);
  }

  app.go("library");
  auto* library = qobject_cast<LibraryScreen*>(app.current());
  if (!library) return;
  for (const QString word : {"contre-suggestion", "conservation", "Varnel"}) {
    int i = 2;
    const QByteArray label = ("écran, frappe « " + word + " », une requête").toUtf8();
    report(label.constData(),
           measure(
               30 * int(word.size() - 1),
               [&] {
                 library->field()->setText(word.left(i));
                 library->run_search();
               },
               [&] {
                 settle();
                 i = i >= word.size() ? 2 : i + 1;
               }),
           50);
  }
}

}  // namespace Bench
