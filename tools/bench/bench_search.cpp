// Library search over the whole course: every query of a word typed one key
// at a time (each prefix from 2 characters is one search, as the field runs
// it, with the suggestion the library asks for when a prefix finds nothing),
// slide queries, and the first search that folds the course once.
#include <QCoreApplication>

#include "bench_timing.h"
#include "content/data.h"
#include "content/search.h"
#include "core/log.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  Log::set_quiet(true);
  Data::ensure_loaded();
  std::printf("Recherche (%d chapitres, %d questions, %d cartes)\n", int(Data::chapters().size()),
              int(Data::all_questions().size()), int(Data::all_cards().size()));
  Bench::report("premier search (pliage du cours)", Bench::measure(1, [] { Data::search("jeton"); }), 0);

  const QStringList words = {"contre-suggestion",
                             "contre suggestion",
                             "contre sugestion",
                             "87 mois",
                             "Varnel",
                             "conservation",
                             "élève",
                             "cœur",
                             "PD",
                             "zzzz"};
  for (const QString& word : words) {
    QStringList prefixes;
    for (int n = 2; n <= word.size(); ++n) prefixes << word.left(n);
    int i = 0;
    const QByteArray label = ("frappe « " + word + " », une requête").toUtf8();
    Bench::report(label.constData(),
                  Bench::measure(int(prefixes.size()) * 10,
                                 [&] {
                                   const QString& q = prefixes[i++ % prefixes.size()];
                                   if (Data::search(q).isEmpty()) Data::suggestion(q);
                                 }),
                  5);
  }
  for (const char* slide : {"diapo 82", "diapos 116 et 118", "diapo 10-90"}) {
    const QByteArray label = QByteArray("« ") + slide + " »";
    Bench::report(label.constData(), Bench::measure(50, [&] { Data::search(slide); }), 5);
  }
  return 0;
}
