// The screen tests' watch on Qt warnings: any warning fails the running test
// function, unless the test expects it or it is allowed with a reason.
#include <QProcess>
#include <QTest>

#include "qt_warnings.h"

class TestQtWarnings : public QObject {
  Q_OBJECT
 private slots:
  void init() { QtWarnings::watch(); }

  // Run alone in a child process by the next test: a warning, nothing else.
  void child_warns() {
    if (!qEnvironmentVariableIsSet("KVZ_WARNING_CHILD")) QSKIP("run by a_warning_fails_the_test");
    qWarning("QPainter::begin: A paint device can only be painted by one painter at a time.");
  }

  void a_warning_fails_the_test() {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KVZ_WARNING_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child_warns")});
    QVERIFY(child.waitForFinished(30000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitCode(), 1);  // one failed test function
    QVERIFY2(out.contains(QStringLiteral("FAIL!  : TestQtWarnings::child_warns()")), qPrintable(out));
    QVERIFY(out.contains(QStringLiteral("one painter at a time")));
  }

  void an_expected_warning_passes() {
    QTest::ignoreMessage(QtWarningMsg,
                         "QLayout: Attempting to add QLayout \"\" to QWidget \"\", which already has a layout");
    qWarning("QLayout: Attempting to add QLayout \"\" to QWidget \"\", which already has a layout");
  }

  void an_allowed_warning_passes_and_is_still_seen() {
    const int before = QtWarnings::seen();
    QtWarnings::allow(QStringLiteral("^Harmless in this test"), QStringLiteral("written by the test itself"));
    qWarning("Harmless in this test: nothing is drawn here");
    QCOMPARE(QtWarnings::seen(), before + 1);
  }
};

QTEST_MAIN(TestQtWarnings)
#include "test_qt_warnings.moc"
