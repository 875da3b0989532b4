#pragma once
// The fixed diagram of the flowers' class inclusion: 10 flowers, of which 6
// tulips (2 red, 4 not red) and 4 flowers that are not tulips, with the
// complementary classes in green. As wide as its container; redrawn at every
// size. When the container is too narrow for the boxes to stand apart, the
// whole drawing is scaled down instead of letting them overlap.
#include <QColor>
#include <QWidget>

class InclusionTree : public QWidget {
  Q_OBJECT
 public:
  static constexpr int HEIGHT = 210;
  explicit InclusionTree(const QColor& accent = QColor(0xe0, 0x5a, 0xa0), QWidget* parent = nullptr);
  void set_accent(const QColor& accent);
  QColor accent() const { return _accent; }
  // The narrowest width at which the drawing needs no scaling (depends on the text size).
  int natural_width() const;
  QSize sizeHint() const override { return {natural_width(), HEIGHT}; }
  QSize minimumSizeHint() const override { return {120, HEIGHT}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _accent;
};
