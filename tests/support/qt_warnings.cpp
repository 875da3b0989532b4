#include "qt_warnings.h"

#include <QList>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Allowed {
  QRegularExpression pattern;
  QString why;
};

// Known warnings every test may meet, each with the reason it is harmless.
QList<Allowed>& allowed() {
  static QList<Allowed> list{
      {QRegularExpression(QStringLiteral("^This plugin does not support propagateSizeHints\\(\\)")),
       QStringLiteral("the tests' offscreen platform has no window manager to pass a top-level widget's size "
                      "hints to; widgets tested alone are such windows")},
  };
  return list;
}

QtMessageHandler g_next = nullptr;
bool g_installed = false;
int g_seen = 0;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg || type == QtCriticalMsg) {
    ++g_seen;
    for (const Allowed& a : allowed())
      if (a.pattern.match(message).hasMatch()) return;
  }
  if (g_next) g_next(type, context, message);
}

}  // namespace

namespace QtWarnings {

void watch() {
  // Installed after QtTest's own handler (which is in place once the tests
  // run), so that QTest::ignoreMessage still sees every message we pass on.
  if (!g_installed) {
    g_next = qInstallMessageHandler(handler);
    g_installed = true;
  }
  QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"), QRegularExpression::DotMatchesEverythingOption));
}

void allow(const QString& pattern, const QString& why) {
  Q_ASSERT_X(!why.trimmed().isEmpty(), "QtWarnings::allow", "an allowed warning needs its reason");
  allowed().append({QRegularExpression(pattern), why});
}

int seen() { return g_seen; }

}  // namespace QtWarnings
