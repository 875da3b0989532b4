// Build time of the screens (budget 33 ms, two frames): how long the root's go() takes to create, set up
// and build home, the map, a chapter, the quiz (chapter level 1, marathon with
// its 400 drawn questions, mock exam, age drill), the custom quiz builder,
// the results of a run with corrections, the clinic's screens and the revision screens
// (revision_bench.h), with all the real content loaded, on the offscreen
// platform; then the workshops (drills_bench.h and its siblings).
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

#include "bench_timing.h"
#include "content/data.h"
#include "core/frame_clock.h"
#include "core/log.h"
#include "drills_bench.h"
#include "kit/tts.h"
#include "materials_bench.h"
#include "number_games_bench.h"
#include "progress/save.h"
#include "revision/path_draw.h"
#include "revision_bench.h"
#include "screens.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Log::set_quiet(true);
  Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
  FrameClock::instance().set_manual(true);
  QTemporaryDir dir;
  register_all_screens();
  App app;
  app.save_path = dir.filePath("dazidez_kvz.json");
  app.resize(1280, 800);
  app.start();
  Save::set_setting("vu_aide", true);
  const QString first = Data::chapters().isEmpty() ? QString() : Data::chapters().first().value("id").toString();
  std::printf("Écrans (%d chapitres, %d questions chargées), charge moyenne de la machine %s\n",
              int(Data::chapters().size()), int(Data::all_questions().size()), qPrintable(Bench::load_average()));
  // The yardstick, timed in the same run: a plain Qt window of forty
  // ordinary labels and buttons, made, shown and painted once. Each figure
  // is also given as a multiple of it.
  auto plain_window = [] {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 20; ++i) {
      grid->addWidget(new QLabel(QStringLiteral("Étiquette %1").arg(i)), i % 10, (i / 10) * 2);
      grid->addWidget(new QPushButton(QStringLiteral("Bouton %1").arg(i)), i % 10, (i / 10) * 2 + 1);
    }
    window.resize(1280, 800);
    window.show();
    window.repaint();
  };
  const Bench::Figure yardstick = Bench::measure(30, plain_window);
  Bench::report("référence : fenêtre Qt de 40 widgets simples", yardstick, 0);
  Bench::reference_ms() = yardstick.median_ms;
  // `kvz_bench_screens revision` times the revision screens alone;
  // `kvz_bench_screens frise tri …` the workshops of those game keys alone
  // ("accueil" adds the home screen's frames for comparison).
  // `kvz_bench_screens reference map chapter …`: the home screen's frames
  // first, then again after each of those screens was opened 30 times (at
  // once, and once 8 s went by), to find a screen that leaves a cost behind.
  if (argc > 1 && QByteArray(argv[1]) == "reference") {
    const QMap<QString, QVariantMap> args_of = {{"chapter", {{"id", first}}},
                                                {"quiz", {{"mode", "marathon"}}},
                                                {"case", {{"id", "maxime"}}},
                                                {"passation", {{"id", "p_classif"}}}};
    auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    Bench::games::print_reference(app);
    for (int i = 2; i < argc; ++i) {
      const QString name = QString::fromLocal8Bit(argv[i]);
      Bench::measure(
          30, [&] { app.go(name, args_of.value(name)); }, settle);
      std::printf("après 30 × go(\"%s\"), aussitôt puis 8 s plus tard :\n", qPrintable(name));
      Bench::games::print_reference(app, 0);
      Bench::games::print_reference(app);
    }
    return 0;
  }
  if (argc > 1 && QByteArray(argv[1]) == "revision") {
    Bench::revision_screens(app);
    return 0;
  }
  if (argc > 1) {
    QStringList keys;
    for (int i = 1; i < argc; ++i) keys.append(QString::fromLocal8Bit(argv[i]));
    QStringList known = Bench::drill_keys() + Bench::number_game_keys() + Bench::material_keys();
    known.append(QStringLiteral("accueil"));
    for (const QString& key : keys)
      if (!known.contains(key)) {
        std::fprintf(stderr, "clé inconnue : %s (connues : %s)\n", qPrintable(key), qPrintable(known.join(' ')));
        return 2;
      }
    if (keys.contains(QStringLiteral("accueil"))) Bench::games::print_reference(app);
    Bench::drills(app, keys);
    Bench::number_games(app, keys);
    Bench::materials(app, keys);
    return 0;
  }
  auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
  auto screen = [&](const char* label, const char* name, const QVariantMap& args) {
    Bench::report(label,
                  Bench::measure(
                      30, [&] { app.go(name, args); }, settle),
                  33);
  };
  Bench::games::print_reference(app);  // before the other screens, and again after them
  screen("go(\"home\")", "home", {});
  screen("go(\"map\")", "map", {});
  // The click's whole pause: the screen, then its first two frames (the map
  // lays its markers and path out at the first, and paints them).
  for (const char* name : {"home", "map"}) {
    const QByteArray label = QByteArray("go(\"") + name + "\") et ses deux premières images";
    Bench::report(label.constData(),
                  Bench::measure(
                      30,
                      [&] {
                        app.go(name, {});
                        Bench::games::frame();
                        Bench::games::frame();
                      },
                      settle),
                  33);
  }
  {
    // The path through twelve chapters on a 1280 px window, sampled afresh.
    QVector<QPointF> points;
    for (int i = 0; i < 12; ++i) {
      const int row = i / 4, col = row % 2 ? 3 - i % 4 : i % 4;
      points.append({150.0 + 320 * col, 90.0 + 200 * row});
    }
    Bench::report("tracé du parcours : 12 étapes échantillonnées",
                  Bench::measure(30, [&] { PathDraw::samples(PathDraw::curve(points)); }), 0);
    // Against asking the path for the point at each length, for comparison.
    const QPainterPath curve = PathDraw::curve(points);
    Bench::report("  le même par percentAtLength à chaque point",
                  Bench::measure(5,
                                 [&] {
                                   QVector<QPointF> out;
                                   for (double at = 0; at <= curve.length(); at += PathDraw::SAMPLE_STEP)
                                     out.append(curve.pointAtPercent(curve.percentAtLength(at)));
                                 }),
                  0);
  }
  screen("go(\"chapter\")", "chapter", {{"id", first}});
  auto quiz = [&](const char* label, const QVariantMap& args) { screen(label, "quiz", args); };
  quiz("go(\"quiz\") chapitre, niveau 1", {{"mode", "chap"}, {"id", first}, {"niveau", 1}});
  quiz("go(\"quiz\") marathon", {{"mode", "marathon"}});
  quiz("go(\"quiz\") examen blanc", {{"mode", "examen"}});
  quiz("go(\"quiz\") âges éclair", {{"mode", "ages"}});
  screen("go(\"custom\")", "custom", {});

  // A finished chapter quiz with six corrections over three chapters.
  QVariantList answers;
  const auto& all = Data::all_questions();
  for (int i = 0; i < 8 && !all.isEmpty(); ++i)
    answers.append(QVariantMap{
        {"id", all.at((i * 37) % all.size()).value("id").toString()}, {"ok", i < 2}, {"given", "Une réponse"}});
  const QVariantMap result{{"mode", "chap"}, {"id", first},        {"niveau", 1},    {"titre", ""},
                           {"total", 8},     {"correct", 2},       {"score", 220},   {"best_combo", 2},
                           {"xp", 20},       {"answers", answers}, {"exam_time", 0}, {"day", -1}};
  Bench::report("go(\"results\") 6 corrections",
                Bench::measure(
                    30, [&] { app.go("results", result); }, settle),
                33);
  // The clinic: the two lists, a case and a passation at their first step, the profile board.
  screen("go(\"cases\")", "cases", {});
  screen("go(\"case\") maxime", "case", {{"id", "maxime"}});
  screen("go(\"passations\") 18 enfants", "passations", {});
  screen("go(\"passation\") p_classif", "passation", {{"id", "p_classif"}});
  screen("go(\"profil\")", "profil", {});
  Bench::games::print_reference(app);
  Bench::drills(app);
  Bench::number_games(app);
  Bench::materials(app);
  Bench::revision_screens(app);
  std::printf("charge moyenne de la machine à la fin : %s\n", qPrintable(Bench::load_average()));
  return 0;
}
