// Digits by physical key (French layout, keypad, characters) and taps.
#include <QtTest>

#include "kit/ui.h"

namespace {
// Builds a key press that carries both the Qt key and the native scan code. The native virtual key
// and native modifiers are fixed at 0, so a test can vary just the scan code, the Qt key, the text
// and the modifiers.
QKeyEvent key(int qt_key, quint32 scan, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return QKeyEvent(QEvent::KeyPress, qt_key, mods, scan, 0, 0, text);
}
}  // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to fill the
// table that QFETCH reads row by row.
class TestUiKeys : public QObject {
  Q_OBJECT

 private slots:
  // The digit-row rows fit (scan - 9) % 10: scan 10 gives 1, 14 gives 5 and 19 gives 10 % 10 = 0.
  void digit_of_data() {
    QTest::addColumn<int>("qt_key");
    QTest::addColumn<int>("scan");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("digit");
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, kp = Qt::KeypadModifier;
    // French layout: the digit row without Shift types symbols.
    QTest::newRow("fr & is 1") << int(Qt::Key_Ampersand) << 10 << "&" << none << 1;
    QTest::newRow("fr é is 2") << int(Qt::Key_Eacute) << 11 << "é" << none << 2;
    QTest::newRow("fr ( is 5") << int(Qt::Key_ParenLeft) << 14 << "(" << none << 5;
    QTest::newRow("fr à is 0") << int(Qt::Key_Agrave) << 19 << "à" << none << 0;
    QTest::newRow("fr shift 1") << int(Qt::Key_1) << 10 << "1" << shift << 1;
    QTest::newRow("us 9") << int(Qt::Key_9) << 18 << "9" << none << 9;
    // Same Qt key and text as "fr ( is 5", but scan 18 instead of 14: the physical key must win
    // over the character.
    QTest::newRow("us shift 9") << int(Qt::Key_ParenLeft) << 18 << "(" << shift << 9;
    // Keypad, with and without Num Lock.
    QTest::newRow("keypad 7") << int(Qt::Key_7) << 79 << "7" << kp << 7;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << 90 << "0" << kp << 0;
    // Without Num Lock the key is Home and there is no text, so the scan code is what tells 7.
    QTest::newRow("keypad home") << int(Qt::Key_Home) << 79 << "" << kp << 7;
    QTest::newRow("keypad, no scan code") << int(Qt::Key_4) << 0 << "4" << kp << 4;
    // No physical code: the character decides.
    QTest::newRow("character 3") << int(Qt::Key_3) << 0 << "3" << none << 3;
    QTest::newRow("letter") << int(Qt::Key_A) << 24 << "a" << none << -1;
    QTest::newRow("letter no scan") << int(Qt::Key_A) << 0 << "a" << none << -1;
    QTest::newRow("enter") << int(Qt::Key_Return) << 36 << "\r" << none << -1;
    // The keypad modifier alone must not turn a key into a digit.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << 104 << "\r" << kp << -1;
  }
  void digit_of() {
    QFETCH(int, qt_key);
    QFETCH(int, scan);
    QFETCH(QString, text);
    QFETCH(int, mods);
    QFETCH(int, digit);
    QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
    const QKeyEvent e = key(qt_key, quint32(scan), text, Qt::KeyboardModifiers(mods));
    QCOMPARE(UI::digit_of(&e), digit);
  }

  void digit_of_through_a_widget() {
    // The event a widget receives from the platform keeps its scan code.
    struct Probe : QWidget {
      // Starts at -2 because -1 is a real answer of digit_of; a press that never arrives would
      // leave -2.
      int last = -2;
      void keyPressEvent(QKeyEvent* e) override { last = UI::digit_of(e); }
    } probe;
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Ampersand, Qt::NoModifier, 10, 0, 0, "&");
    QApplication::sendEvent(&probe, &e);
    QCOMPARE(probe.last, 1);
    QCOMPARE(UI::digit_of(nullptr), -1);
  }

  void is_tap() {
    const QPointF at(5, 5);
    QMouseEvent left(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent right(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QVERIFY(UI::is_tap(&left));
    QVERIFY(!UI::is_tap(&release));
    QVERIFY(!UI::is_tap(&right));
    // Qt sends a double-click event in place of the second press, so ignoring it would lose every
    // other tap of a quick series.
    QVERIFY(UI::is_tap(&twice));
    QVERIFY(!UI::is_tap(&k));
    QVERIFY(!UI::is_tap(nullptr));
  }
};

QTEST_MAIN(TestUiKeys)
#include "test_ui_keys.moc"
