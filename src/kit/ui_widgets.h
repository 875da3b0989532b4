#pragma once
// The kit's boxes: panels and cards, pressable tiles, chips and progress bars.
// All paint themselves with a BoxStyle; shadows are drawn by a ShadowLayer.
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "kit/box_style.h"
#include "kit/key_button.h"

namespace UI {

// A container painted with a box style; its contents margins are the style's
// inner margins, so a layout set on it keeps inside them (give the layout
// itself no margins, or they add up).
class Panel : public QWidget {
  Q_OBJECT
 public:
  explicit Panel(const BoxStyle& style = card_style(), QWidget* parent = nullptr);
  void set_style(const BoxStyle& style);
  const BoxStyle& style() const { return _style; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BoxStyle _style;
};

// A large pressable card. Children fill the whole tile (see tile_content).
class Tile : public KeyButton {
  Q_OBJECT
 public:
  explicit Tile(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

// A pill-shaped label. It keeps its natural height and paints itself centred
// vertically in whatever height its row gives it.
class Chip : public QLabel {
  Q_OBJECT
 public:
  explicit Chip(const QString& text = {}, const QColor& color = ACCENT, QWidget* parent = nullptr);
  void set_color(const QColor& color);
  QColor color() const { return _color; }
  // text_on of the color as it shows over white.
  QColor text_color() const;
  BoxStyle style() const;
  // Where the pill is drawn.
  QRectF pill() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // How many times the pill was drawn, not copied (tests, benchmarks).
  quint64 draws() const { return _drawing.draws(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _color;
  // The pill and its text are drawn once per look: a repaint under a
  // drifting shape copies them instead of shaping the text again.
  struct Look {
    QString text;
    QFont font;
    QRgb color = 0;
    bool operator==(const Look&) const = default;
  };
  void _paint_pill(class QPainter& p) const;
  PaintCache<Look> _drawing;
};

// A rounded bar filled from the left to a ratio; the fill is a child Panel
// named "Fill". A ratio above 0 fills at least a circle (h wide).
class ProgressBar : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressBar(double ratio = 0, const QColor& color = GOOD, int h = 14, int w = 0, QWidget* parent = nullptr);
  // The target ratio (clamped to 0..1) and the ratio the fill shows now.
  double ratio() const { return _ratio; }
  double shown_ratio() const { return _shown; }
  // Moves the fill's right edge over 0.35 s (cubic ease-out) when animated
  // and on screen with motion allowed; otherwise at once.
  void set_progress(double ratio, bool animate = true);
  void set_color(const QColor& color);
  QWidget* fill() const { return _fill; }
  bool animating() const { return _anim_id != 0; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _place_fill();
  void _stop();
  Panel* _fill;
  int _h, _w;
  double _ratio = 0, _shown = 0, _from = 0, _t = 0;
  int _anim_id = 0;
};

}  // namespace UI
