/*
 * Reads three environment variables once, at install, and acts on them in order: the screen opens
 * at once, the button press waits for the event loop, and the counters start last. The counts live
 * in globals because a signal handler receives no object to read them from.
 */
#include "dev_hook.h"

#include <unistd.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <csignal>

#include "app.h"
#include "core/frame_clock.h"
#include "core/log.h"

namespace {

std::atomic<long long> g_paints{0}, g_passes{0}, g_frames{0}, g_timers{0};

// Counts on the event path: a widget's paint, a window's repaint pass, a timer.
class Counter : public QObject {
 public:
  using QObject::QObject;
  // Returns false in the end, so counted events still reach their targets.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        g_paints.fetch_add(1, std::memory_order_relaxed);
        break;
      case QEvent::UpdateRequest:
        // A window's QWindow can receive this event as well as its widget; only the widget's is
        // counted.
        if (watched->isWidgetType()) g_passes.fetch_add(1, std::memory_order_relaxed);
        break;
      case QEvent::Timer:
        g_timers.fetch_add(1, std::memory_order_relaxed);
        break;
      default:
        break;
    }
    return false;
  }
};

// Only async-signal-safe calls here: digits by hand, then one write().
char* put_number(char* at, long long n) {
  // Digits come out lowest first and are copied back reversed: 305 is stored as 5, 0, 3. The do
  // loop makes zero print "0".
  char digits[24];
  int len = 0;
  do {
    digits[len++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0 && len < 23);
  while (len > 0) *at++ = digits[--len];
  return at;
}

char* put_text(char* at, const char* text) {
  while (*text) *at++ = *text++;
  return at;
}

void write_counts(int) {
  // Four counts of at most 19 digits, the labels and the newline need 119 bytes.
  char line[160];
  char* at = put_text(line, "kvz-counts paints=");
  at = put_number(at, g_paints.load());
  at = put_text(at, " passes=");
  at = put_number(at, g_passes.load());
  at = put_text(at, " frames=");
  at = put_number(at, g_frames.load());
  at = put_text(at, " timers=");
  at = put_number(at, g_timers.load());
  *at++ = '\n';
  const ssize_t written = ::write(STDERR_FILENO, line, size_t(at - line));
  (void)written;
}

}  // namespace

void DevHook::install(App& app) {
  const QString screen = qEnvironmentVariable("KVZ_DEV_SCREEN");
  if (!screen.isEmpty()) {
    // Only the first colon splits, so those inside the JSON stay in the arguments.
    const int colon = screen.indexOf(':');
    const QString name = colon < 0 ? screen : screen.left(colon);
    QVariantMap args;
    if (colon >= 0) {
      QJsonParseError error;
      const QJsonDocument doc = QJsonDocument::fromJson(screen.mid(colon + 1).toUtf8(), &error);
      // Unreadable arguments are logged and the screen still opens, with an empty map.
      if (error.error != QJsonParseError::NoError || !doc.isObject())
        Log::error("KVZ_DEV_SCREEN : arguments illisibles : " + error.errorString());
      args = doc.object().toVariantMap();
    }
    app.go(name, args, false);
  }
  const QString press = qEnvironmentVariable("KVZ_DEV_PRESS");
  if (!press.isEmpty()) {
    QPointer<App> root = &app;
    // The zero delay lets the screen opened above be in place before its button is looked up.
    QTimer::singleShot(0, &app, [root, press] {
      auto* button = root ? root->findChild<QAbstractButton*>(press) : nullptr;
      if (button && button->isEnabled())
        button->click();
      else
        Log::error("KVZ_DEV_PRESS : aucun bouton « " + press + " » sur l'écran affiché");
    });
  }
  if (qEnvironmentVariableIntValue("KVZ_DEV_PAINTS") == 1) {
    qApp->installEventFilter(new Counter(qApp));
    QObject::connect(&FrameClock::instance(), &FrameClock::ticked, qApp,
                     [] { g_frames.fetch_add(1, std::memory_order_relaxed); });
    // Without this handler, SIGUSR1 keeps its default action and ends the process.
    std::signal(SIGUSR1, write_counts);
  }
}
