#pragma once
// The dim veil laid over a whole screen under a dialog, the onboarding, a
// list of contents or a quick peek: it covers its parent and follows its
// size, dims what is behind, and takes every press, release, double click
// and wheel turn, so nothing behind it is used while it is open.
//
// Public surface: Veil(parent, opacity), opacity(), set_opacity(), the
// parent_resized() hook a veil's owner overrides to refit its card, and
// under_veil(widget) for what may rest while a veil dims it.
#include <QWidget>

namespace UI {

class Veil : public QWidget {
  Q_OBJECT
 public:
  // How dark: a dialog hides the screen most, a list over the sheet least.
  static constexpr double DIALOG = 0.88, OVERLAY = 0.82, LIGHT = 0.6;

  explicit Veil(QWidget* parent, double opacity = LIGHT);
  double opacity() const { return _opacity; }
  void set_opacity(double opacity);

 protected:
  // The parent changed size and the veil with it: a card on it refits here.
  virtual void parent_resized() {}

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  double _opacity;
};

// Whether a shown veil lies over `w` (stacked above it or above one of its
// ancestors): its motion is then dimmed to nothing and need not be drawn.
bool under_veil(const QWidget* w);

}  // namespace UI
