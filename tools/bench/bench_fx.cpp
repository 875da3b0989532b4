// Figures for the effects layer, on a 1280 x 800 window shaped like an idle
// screen (backdrop, a few cards, the top mascot):
//   1. idle CPU of the whole process over 20 s of real time (budget: < 3 % of
//      one core), with the real frame clock;
//   2. the frame time of a 70-piece confetti burst over that window (budget:
//      < 8 ms of painting per frame), frame by frame on a manual clock.
// Run it under Xvfb for real window flushes:
//   xvfb-run -s '-screen 0 1280x800x24' kvz_bench_fx [--seconds 20] [--shot out.png]
// Without a display it falls back to the offscreen platform. To see where the
// idle time goes: --no-mascot, --no-cards, --still (reduced motion),
// --idle-only (skips the frame figures).
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/frame_clock.h"
#include "kit/backdrop.h"
#include "kit/fx.h"
#include "kit/fx_layers.h"
#include "kit/mascot.h"
#include "kit/ui.h"

namespace {

double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// A window like an idle screen: the backdrop under a few cards and the mascot.
bool g_no_mascot = false, g_no_cards = false, g_still = false, g_idle_only = false;
struct Window {
  QWidget root;
  Backdrop* backdrop;
  QWidget* screen;
  Window() {
    root.resize(1280, 800);
    backdrop = new Backdrop(&root);
    backdrop->setGeometry(root.rect());
    backdrop->set_tint(QColor("#3f8ef0"));
    screen = new QWidget(&root);
    screen->setGeometry(root.rect());
    auto* col = UI::vbox(16);
    screen->setLayout(col);
    col->setContentsMargins(120, 40, 120, 40);
    auto* top = UI::hbox(12);
    top->addWidget(UI::label(QStringLiteral("Étape 3 : la sériation"), 32, UI::INK, true));
    top->addStretch(1);
    if (!g_no_mascot) top->addWidget(new Mascot(nullptr, 64));
    col->addLayout(top);
    for (int i = 0; i < (g_no_cards ? 0 : 3); ++i) {
      auto* card = UI::panel();
      auto* inner = UI::vbox(6);
      card->setLayout(inner);
      inner->addWidget(UI::label(QStringLiteral("Carte %1").arg(i + 1), 22, UI::INK, true));
      inner->addWidget(UI::para(QStringLiteral("Un texte de cours sur deux lignes, pour que la carte ait "
                                               "l'épaisseur d'une vraie carte de l'écran."),
                                17, UI::DIM));
      col->addWidget(card);
    }
    col->addStretch(1);
    root.show();
  }
};

// Counts repaints and their area, and the time spent in the backdrop's paint.
class PaintSpy : public QObject {
 public:
  qint64 area = 0;
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) area += qint64(r.width()) * r.height();
    }
    return false;
  }
};

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  double seconds = 20;
  QString shot;
  for (int i = 1; i + 1 < argc; ++i) {
    if (QString(argv[i]) == "--seconds") seconds = QString(argv[i + 1]).toDouble();
    if (QString(argv[i]) == "--shot") shot = argv[i + 1];
  }
  for (int i = 1; i < argc; ++i) {
    if (QString(argv[i]) == "--no-mascot") g_no_mascot = true;
    if (QString(argv[i]) == "--no-cards") g_no_cards = true;
    if (QString(argv[i]) == "--still") g_still = true;
    if (QString(argv[i]) == "--idle-only") g_idle_only = true;
  }
  UI::set_reduced_motion(g_still);
  std::printf("Effets, plateforme %s, fenêtre 1280 x 800\n", qPrintable(QGuiApplication::platformName()));

  // 1. Idle: the real frame clock, nothing but the backdrop and the mascot moving.
  {
    Window w;
    QElapsedTimer warm;
    warm.start();
    while (warm.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    PaintSpy spy;
    w.backdrop->installEventFilter(&spy);
    const quint64 shapes0 = w.backdrop->shape_frames(), frames0 = FrameClock::instance().frame_count();
    const double cpu0 = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(int(seconds * 1000), &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = cpu_seconds() - cpu0, real = wall.elapsed() / 1000.0;
    const double share = 100.0 * cpu / real;
    std::printf(
        "  inactif : %.2f %% d'un cœur sur %.1f s (%.3f s de CPU), %llu images, %llu dessins des formes "
        "(%.1f par s), fond redessiné %llu fois — budget 3 %% : %s\n",
        share, real, cpu, (unsigned long long)(FrameClock::instance().frame_count() - frames0),
        (unsigned long long)(w.backdrop->shape_frames() - shapes0), (w.backdrop->shape_frames() - shapes0) / real,
        (unsigned long long)w.backdrop->base_draws(), share < 3.0 ? "tenu" : "DÉPASSÉ");
    std::printf("  fond : %d dessins, %.0f px par dessin (%.1f %% de la fenêtre)\n", spy.paints,
                spy.paints ? double(spy.area) / spy.paints : 0.0,
                spy.paints ? 100.0 * spy.area / spy.paints / (1280.0 * 800.0) : 0.0);
  }

  if (g_idle_only) return 0;

  // 1b. One shape frame of the backdrop, split into its motion and its painting.
  {
    FrameClock::instance().set_manual(true);
    Window w;
    settle();
    FrameClock::instance().run_for(1.0);
    settle();
    double step_total = 0, paint_total = 0;
    const int frames = 120;
    QElapsedTimer t;
    for (int i = 0; i < frames; ++i) {
      t.start();
      FrameClock::instance().advance(1.0 / 60);
      FrameClock::instance().advance(1.0 / 60);
      step_total += t.nsecsElapsed() / 1e6;
      t.start();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      paint_total += t.nsecsElapsed() / 1e6;
    }
    std::printf("  une image des formes : calcul %.3f ms, dessin %.3f ms\n", step_total / frames, paint_total / frames);
    FrameClock::instance().set_manual(false);
  }

  // 2. Confetti: 70 pieces, frame by frame at 60 Hz on a manual clock.
  {
    FrameClock::instance().set_manual(true);
    Window w;
    settle();
    FrameClock::instance().run_for(1.0);  // the tint settles
    settle();
    std::vector<double> paint_ms, step_ms;
    Fx::confetti(w.screen, QPointF(640, 700), 70);
    QElapsedTimer t;
    for (int frame = 0; frame < 160; ++frame) {  // 2.67 s: the whole burst
      t.start();
      FrameClock::instance().advance(1.0 / 60);
      step_ms.push_back(t.nsecsElapsed() / 1e6);
      t.start();
      QCoreApplication::sendPostedEvents();  // the update requests: painting and the flush
      QCoreApplication::processEvents();
      paint_ms.push_back(t.nsecsElapsed() / 1e6);
      if (frame == 24 && !shot.isEmpty()) w.root.grab().save(shot);
    }
    auto stats = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      double sum = 0;
      for (double x : v) sum += x;
      return std::tuple(sum / v.size(), v[v.size() * 95 / 100], v.back());
    };
    const auto [pa, p95, pmax] = stats(paint_ms);
    const auto [sa, s95, smax] = stats(step_ms);
    std::printf(
        "  confettis (70 pièces, 160 images) : dessin moyen %.2f ms, 95e centile %.2f ms, max %.2f ms ; "
        "calcul moyen %.3f ms, max %.3f ms — budget 8 ms : %s\n",
        pa, p95, pmax, sa, smax, pmax < 8.0 ? "tenu" : (p95 < 8.0 ? "tenu au 95e centile" : "DÉPASSÉ"));
  }
  return 0;
}
