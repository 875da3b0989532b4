// The command line: help and version answer and leave before anything needs a
// display, anything else is refused with the usage.
#include <QProcess>
#include <QtTest>

#include "shell/command_line.h"

// Checks how command-line arguments are answered, first in process and then by running the built
// program. Both tests are data-driven: Qt Test runs the function once for each row of its _data
// partner, and QFETCH reads that row's columns by name and type. The in-process test compares the
// outcome of CommandLine::read, while the other launches the executable and looks at its exit code
// and output.
class TestCommandLine : public QObject {
  Q_OBJECT
 private slots:
  void arguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("none") << QStringList{} << true << 0 << ""
                          << "";
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << "Usage : dazidez-kvz"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << false << 0 << "Usage : dazidez-kvz"
                        << "";
    // KVZ_VERSION is joined to the text by literal concatenation, so it has to remain a string
    // literal macro.
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << "Dazidez K-VZ " KVZ_VERSION << "";
    QTest::newRow("-V") << QStringList{"-V"} << false << 0 << "Dazidez K-VZ " KVZ_VERSION << "";
    QTest::newRow("unknown") << QStringList{"--plein-ecran"} << false << 2 << ""
                             << "argument inconnu « --plein-ecran »";
    QTest::newRow("a file") << QStringList{"save.json"} << false << 2 << ""
                            << "argument inconnu « save.json »";
    // A valid option in front does not rescue the line: the message must name "x", the argument
    // that was not understood.
    QTest::newRow("help and more") << QStringList{"--help", "x"} << false << 2 << ""
                                   << "argument inconnu « x »";
    QTest::newRow("two options") << QStringList{"--help", "--version"} << false << 2 << ""
                                 << "une seule option";
  }
  void arguments() {
    QFETCH(QStringList, args);
    QFETCH(bool, starts);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const CommandLine::Outcome o = CommandLine::read(args);
    QCOMPARE(o.start_game, starts);
    QCOMPARE(o.exit_code, code);
    // An empty expectation means the stream must be empty, not that it goes unchecked. Otherwise
    // out is matched as a prefix and err as a fragment found anywhere.
    QVERIFY2(out.isEmpty() ? o.out.isEmpty() : o.out.startsWith(out), qPrintable(o.out));
    QVERIFY2(err.isEmpty() ? o.err.isEmpty() : o.err.contains(err), qPrintable(o.err));
    if (code == 2) QVERIFY(o.err.contains(CommandLine::usage()));
  }

  // The real program, with no display at all and the X11 platform asked for:
  // it would abort if it built its window.
  void the_program_answers_without_a_display_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("printed");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage : dazidez-kvz";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Dazidez K-VZ " KVZ_VERSION;
    QTest::newRow("unknown") << QStringList{"--quoi"} << 2 << "argument inconnu";
  }
  void the_program_answers_without_a_display() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, printed);
    // The game is looked up beside the test binary, so both have to be built into the same
    // directory.
    const QString program = QCoreApplication::applicationDirPath() + "/dazidez-kvz";
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // Overrides any platform inherited from the environment; under an offscreen one a window could
    // open and the test would prove nothing.
    env.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(env);
    p.start(program, args);
    // False after ten seconds, and also if the program could not be started.
    QVERIFY(p.waitForFinished(10000));
    // Checked before the code, because an exit code means nothing after a crash.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), code);
    const QString all = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(all.contains(printed), qPrintable(all));
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
