#pragma once
// In-app drag and drop, without QDrag: a press on a source widget followed by
// a move beyond QApplication::startDragDistance() starts a drag. A preview
// widget (made by the source's own function) floats above everything in the
// window, transparent to the pointer, and follows the pointer through the
// source's implicit mouse grab (touch arrives as synthesised mouse events, so
// it drags the same way). On release the widget under the pointer and its
// parents are asked, nearest first, whether they are a DropTarget; the first
// one found decides at that moment (a widget that locked meanwhile refuses),
// and takes the drop. There is no nested event loop: timers that fire during
// a drag find the program in its ordinary state, and a drag can be driven
// entirely by QTest mouse events.
//
//   UI::Drag::attach(row, {.can_start = [this] { return !locked(); },
//                          .payload = [row] { return row->property("idx"); },
//                          .make_preview = [row] { return UI::chip(...); }});
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace UI {

// What a drop target is offered: the source's payload, the source itself and
// where the pointer was released (global coordinates).
struct DropInfo {
  QVariant payload;
  QPointer<QWidget> source;
  QPoint global;
};

// Implemented by widgets that take drops (next to QWidget, by inheritance).
class DropTarget {
 public:
  virtual ~DropTarget() = default;
  // Asked at release time; false leaves the drop to no one (the drag is
  // simply cancelled).
  virtual bool accepts_drop(const DropInfo& info) = 0;
  virtual void drop(const DropInfo& info) = 0;
};

class Drag : public QObject {
  Q_OBJECT
 public:
  struct Options {
    // Asked on press: false means this press can never become a drag.
    std::function<bool()> can_start;
    // The payload handed to the target.
    std::function<QVariant()> payload{};
    // The preview, made when the drag starts; the controller owns it.
    std::function<QWidget*()> make_preview{};
    // Opacity of the source while it is dragged (1: unchanged).
    double source_opacity = 0.5;
  };

  // Makes `source` draggable; the controller is its child and dies with it.
  static Drag* attach(QWidget* source, Options options);
  // The controller of a source, or nullptr.
  static Drag* of(const QWidget* source);
  // The drag under way in the program, or nullptr (there is one pointer).
  static Drag* current();

  QWidget* source() const;
  bool dragging() const { return _dragging; }
  QWidget* preview() const { return _preview; }
  // Ends the drag under way without a drop.
  void cancel();

 signals:
  void started();
  // After the preview is gone and the source's opacity is restored.
  void ended(bool dropped);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Drag(QWidget* source, Options options);
  ~Drag() override;
  void _start(const QPoint& global);
  void _follow(const QPoint& global);
  bool _release(const QPoint& global);
  void _end(bool dropped);
  void _set_source_opacity(double opacity);

  Options _options;
  QPointer<QWidget> _preview;
  QPoint _press_global;
  bool _armed = false;
  bool _dragging = false;
};

// The nearest DropTarget at a global position in a window: the widget under
// it (widgets transparent to the pointer are skipped), then its parents.
DropTarget* drop_target_at(QWidget* window, const QPoint& global);

}  // namespace UI
