#pragma once
// Text widgets of the kit. Both are QLabels (so text() and findChildren work
// as usual) that paint themselves:
// - ElidedLabel: one line, vertically centred; when allowed to shrink
//   (set_elide) it is cut with "…" instead of overflowing.
// - Paragraph: word-wrapped text that breaks a word only when that word alone
//   is wider than the line, stretches across its row, reports its height for
//   a width, and can be cut with "…" after a number of lines.
// Neither reacts to the pointer: presses go to whatever holds them. Both show
// their text with French typography (kit/typography.h); text() stays as set.
// Both keep their drawing in a PaintCache: a repaint with the same text,
// font, colour and size copies it instead of laying the text out again.
#include <QLabel>

#include "kit/paint_cache.h"

namespace UI {

// What a label's cached drawing shows (its size and resolution aside).
struct TextLook {
  QString text;
  QFont font;  // compared field by field: cheaper than its key string
  QRgb color = 0;
  int alignment = 0;
  QRect contents;
  int max_lines = 0;
  bool operator==(const TextLook&) const = default;
};

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);
  void set_color(const QColor& c);
  QColor color() const { return _color; }
  // When on, the label may be narrower than its text and shows an ellipsis.
  void set_elide(bool on);
  bool elided() const;  // the text is cut right now

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _color;
  bool _elide = false;
  // The shown text, worked out again only when the text, font or width
  // changes: eliding shapes the whole text, too dear for every repaint.
  mutable QString _shown, _shown_for;
  mutable QFont _shown_font;
  mutable qreal _shown_width = -1;
  PaintCache<TextLook> _drawing;
};

class Paragraph : public QLabel {
  Q_OBJECT
 public:
  explicit Paragraph(const QString& text = {}, QWidget* parent = nullptr);
  void set_color(const QColor& c);
  QColor color() const { return _color; }
  // At most n lines (0: no limit); the last shown line ends with "…".
  void set_max_lines(int n);
  int max_lines() const { return _max_lines; }
  // Number of lines the text takes at a width (after the limit).
  int line_count(int width) const;
  // The line limit cuts the text right now (its last line ends with "…").
  bool elided() const;
  // The width of the widest piece the lines never break inside (a word, or
  // the part of a hyphenated word up to its hyphen): narrower than this, a
  // word is broken in the middle.
  int widest_word() const;
  // A word is broken across two lines right now.
  bool breaks_word() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Line {
    QString text;
    qreal y = 0;
    bool cut = false;  // the last allowed line, ended with "…"
  };
  QList<Line> _lines(qreal width) const;
  QList<Line> _layout_lines(qreal width) const;
  void _paint_lines(class QPainter& p) const;
  PaintCache<TextLook> _drawing;
  QColor _color;
  int _max_lines = 0;
  // Layouts ask for the same widths again and again: keep the last answer.
  struct Cache {
    QString text;
    QFont font;
    qreal width = -1;
    int max_lines = 0;
    QList<Line> lines;
  };
  mutable Cache _cache;
};

}  // namespace UI
