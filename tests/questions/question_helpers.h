#pragma once
// Shared by the question widget tests: records from JSON text, widgets set up
// with a seeded generator, key presses as the platform delivers them (digits
// by their physical key on a French layout), and an `answered` recorder.
#include <QJsonDocument>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

#include "core/frame_clock.h"
#include "core/rng.h"
#include "kit/ui_state.h"
#include "qt_warnings.h"
#include "questions/factory.h"
#include "questions/question.h"

namespace qh {

inline QJsonObject record(const char* json) {
  QJsonParseError error;
  const QJsonObject o = QJsonDocument::fromJson(QByteArray(json), &error).object();
  if (error.error != QJsonParseError::NoError) qFatal("bad test record: %s", json);
  return o;
}

// A widget for the record, set up with a generator of that seed.
template <class W = Question>
W* make(const QJsonObject& q, quint64 seed = 1, bool silent = false, const QColor& color = UI::ACCENT) {
  QtWarnings::watch();
  Question* w = Questions::create(q);
  w->set_silent(silent);
  Rng rng(seed);
  w->setup(q, color, &rng);
  W* typed = qobject_cast<W*>(w);
  if (!typed) qFatal("unexpected widget type");
  return typed;
}

// The digit row of a French keyboard: the keys type & é " ' ( - è _ ç à
// without Shift; the physical key (XKB code 10..19) says which digit it is.
inline QKeyEvent digit_row(int d) {
  static const int keys[10] = {Qt::Key_Agrave,     Qt::Key_Ampersand, Qt::Key_Eacute, Qt::Key_QuoteDbl,
                               Qt::Key_Apostrophe, Qt::Key_ParenLeft, Qt::Key_Minus,  Qt::Key_Egrave,
                               Qt::Key_Underscore, Qt::Key_Ccedilla};
  static const char* texts[10] = {"à", "&", "é", "\"", "'", "(", "-", "è", "_", "ç"};
  const quint32 scan = d == 0 ? 19 : quint32(9 + d);
  return QKeyEvent(QEvent::KeyPress, keys[d], Qt::NoModifier, scan, 0, 0, QString::fromUtf8(texts[d]));
}
inline QKeyEvent keypad_digit(int d) {
  static const quint32 scans[10] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
  return QKeyEvent(QEvent::KeyPress, Qt::Key_0 + d, Qt::KeypadModifier, scans[d], 0, 0, QString::number(d));
}
inline QKeyEvent letter(char c) {
  const char lower = char(std::tolower(c));
  return QKeyEvent(QEvent::KeyPress, Qt::Key_A + (std::toupper(c) - 'A'), Qt::NoModifier, 0, 0, 0,
                   QString(QChar(lower)));
}
inline QKeyEvent enter() { return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, "\r"); }
inline QKeyEvent keypad_enter() {
  return QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, 104, 0, 0, "\r");
}
inline QKeyEvent backspace() { return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, 22, 0, 0, "\b"); }

inline bool press(Question* w, QKeyEvent e) { return w->handle_key(&e); }

// Records every `answered` of a widget.
struct Answers {
  explicit Answers(Question* w) : spy(w, &Question::answered) {}
  int count() const { return int(spy.count()); }
  bool last() const { return spy.last().at(0).toBool(); }
  QSignalSpy spy;
};

// A top-level window holding the widget, shown and exposed (mouse tests).
inline QWidget* show_in_window(QWidget* w, int width = 900) {
  auto* window = new QWidget;
  auto* col = new QVBoxLayout(window);
  col->setContentsMargins(20, 20, 20, 20);
  col->addWidget(w);
  col->addStretch(1);
  window->resize(width, 700);
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) qWarning("window not exposed");
  return window;
}

// Clicks a widget in its centre.
inline void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

inline void manual_frames() { FrameClock::instance().set_manual(true); }

}  // namespace qh
