#pragma once
// A toast: a small white panel with a colored left edge that slides in at
// the top right, stays, and slides out. Takes no pointer input.
// A notice: the same panel, standing still at the bottom of the window for as
// long as what it says holds (a save that cannot be written).
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

struct ToastRecord {
  QString text;
  QString icon = QStringLiteral("star");
  QColor color;
  QString sub;
  bool operator==(const ToastRecord&) const = default;
};

class Toast : public QWidget {
  Q_OBJECT
 public:
  static constexpr double SLIDE_IN = 0.35, STAY = 2.6, SLIDE_OUT = 0.3;
  static constexpr int TOP = 96;

  Toast(const ToastRecord& record, QWidget* overlay);
  // Starts the slide; done() runs once the toast has left and been freed.
  void run(std::function<void()> done);
  const ToastRecord& record() const { return _record; }
  // Holds the toast where it stands t seconds into its slide (for previews).
  void hold(double t) { _place(t); }
  // Where the toast rests once in, in its parent's pixels (the panel, not its shadow).
  QRect resting_rect() const;
  // The height of the panel's top edge (TOP unless a control is there).
  void set_top(int top);
  int top() const { return _top; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void _place(double t);
  ToastRecord _record;
  double _t = 0;
  int _sub = 0;
  int _top = TOP;
  int _text_w = 0, _title_h = 0;
  std::function<void()> _done;
};

class Notice : public QWidget {
  Q_OBJECT
 public:
  static constexpr int BOTTOM = 16;  // gap under the panel
  Notice(const ToastRecord& record, QWidget* overlay);
  const ToastRecord& record() const { return _record; }
  // The panel's rectangle (without its shadow) in its parent's pixels, with
  // its bottom edge at `bottom`, centred across.
  QRect rect_at(int bottom) const;
  void place_at(int bottom);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ToastRecord _record;
  int _text_w = 0, _title_h = 0;
};
