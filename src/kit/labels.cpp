/*
 * Measures and paints the text of two QLabel subclasses in the form french_typography() gives it,
 * while text() keeps what was set. ElidedLabel shortens its single line to the current width
 * inside paintEvent. Paragraph takes its line breaks from _lines(), which keeps the last layout,
 * so its height, line count, cut test and painting follow the same breaking rules. Both then hand
 * a TextLook to a PaintCache as the key of the stored drawing. Setters ask for a new layout only
 * when the change can affect a size.
 */
#include "kit/labels.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

#include "kit/typography.h"
#include "kit/ui_palette.h"

namespace UI {

namespace {
void make_passive(QLabel* label) {
  // Both labels draw plain strings, so markup in the text has to count as ordinary characters, not
  // be interpreted by QLabel.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setFocusPolicy(Qt::NoFocus);
}

// Aligns a line of `width` in `box` horizontally by the label's alignment.
qreal line_x(Qt::Alignment align, qreal box_width, qreal width) {
  // A 150-wide line in a 200-wide box starts at 25 when centred and at 50 when right-aligned;
  // other alignments start at 0.
  if (align & Qt::AlignHCenter) return (box_width - width) / 2;
  if (align & Qt::AlignRight) return box_width - width;
  return 0;
}
}  // namespace

// --- ElidedLabel -----------------------------------------------------------

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent), _color(INK) {
  make_passive(this);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ElidedLabel::set_color(const QColor& c) {
  _color = c;
  update();
}

void ElidedLabel::set_elide(bool on) {
  // The flag changes only the minimum width; painting shortens the text whenever it does not fit,
  // with the flag on or off.
  _elide = on;
  updateGeometry();
  update();
}

bool ElidedLabel::elided() const {
  const QRect r = contentsRect();
  // The half pixel is the same allowance paintEvent gives elidedText: a text of 100.4 in a width
  // of 100 counts as fitting.
  return QFontMetricsF(font()).horizontalAdvance(french_typography(text())) > r.width() + 0.5;
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetricsF fm(font());
  const QMargins m = contentsMargins();
  return QSize(int(std::ceil(fm.horizontalAdvance(french_typography(text())))) + m.left() + m.right(),
               int(std::ceil(fm.height())) + m.top() + m.bottom());
}

QSize ElidedLabel::minimumSizeHint() const {
  QSize s = sizeHint();
  if (_elide)
    s.setWidth(std::min(s.width(), int(std::ceil(QFontMetricsF(font()).horizontalAdvance(QStringLiteral("…"))))));
  return s;
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRectF r = contentsRect();
  if (r.width() != _shown_width || text() != _shown_for || font() != _shown_font) {
    _shown = QFontMetricsF(font()).elidedText(french_typography(text()), Qt::ElideRight, r.width() + 0.5);
    _shown_for = text();
    _shown_font = font();
    _shown_width = r.width();
  }
  // The key must hold everything the drawing depends on; a value left out would let an outdated
  // drawing be reused.
  const TextLook look{_shown, font(), _color.rgba(), int(alignment()), contentsRect(), 0};
  _drawing.paint(
      p, size(), look,
      [&](QPainter& inner) {
        inner.setFont(font());
        inner.setPen(_color);
        inner.drawText(r, int(alignment()) | Qt::TextSingleLine, _shown);
      },
      event->region());
}

// --- Paragraph -------------------------------------------------------------

Paragraph::Paragraph(const QString& text, QWidget* parent) : QLabel(text, parent), _color(INK) {
  make_passive(this);
  // QLabel derives the height-for-width flag of the size policy from its
  // word wrap on every change, so the wrap flag must stay on.
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // This policy replaces the one QLabel adjusted for word wrap, so the flag has to be set on it
  // again.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMinimumWidth(40);
}

void Paragraph::set_color(const QColor& c) {
  _color = c;
  update();
}

void Paragraph::set_max_lines(int n) {
  _max_lines = std::max(0, n);
  updateGeometry();
  update();
}

QList<Paragraph::Line> Paragraph::_lines(qreal width) const {
  // One layout is kept, so a call with another width, limit, text or font lays out again.
  // Comparing here means no setter has to clear the cache.
  if (_cache.width != width || _cache.max_lines != _max_lines || _cache.text != text() || _cache.font != font()) {
    _cache.lines = _layout_lines(width);
    _cache.width = width;
    _cache.max_lines = _max_lines;
    _cache.text = text();
    _cache.font = font();
  }
  return _cache.lines;
}

QList<Paragraph::Line> Paragraph::_layout_lines(qreal width) const {
  QList<Line> lines;
  // Margins as wide as the label or wider would otherwise give a zero or negative width.
  width = std::max<qreal>(width, 1);
  QString text = french_typography(this->text());
  // QTextLayout breaks a line at the Unicode line separator, not at a newline.
  text.replace('\n', QChar::LineSeparator);
  QTextLayout layout(text, font());
  QTextOption option;
  // Breaks between words; inside a word only when it alone overflows.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  const QFontMetricsF fm(font());
  qreal y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    QString piece = text.mid(line.textStart(), line.textLength());
    // With a limit of 3 this is reached when two lines are stored and the third is being laid out.
    if (_max_lines > 0 && lines.size() == _max_lines - 1) {
      // Last allowed line: the rest of the text, cut with an ellipsis.
      const QString rest = text.mid(line.textStart()).replace(QChar::LineSeparator, ' ').trimmed();
      // Trimming both sides keeps trailing blanks alone from counting as cut text.
      const bool more = rest.size() > piece.trimmed().size();
      piece = more ? fm.elidedText(rest, Qt::ElideRight, width) : piece;
      lines.append({piece.replace(QChar::LineSeparator, QString()), y, more});
      break;
    }
    lines.append({piece.replace(QChar::LineSeparator, QString()), y});
    y += fm.lineSpacing();
  }
  layout.endLayout();
  // heightForWidth counts n - 1 line spacings, so the list must hold at least one line.
  if (lines.isEmpty()) lines.append({QString(), 0});
  return lines;
}

int Paragraph::line_count(int width) const {
  const QMargins m = contentsMargins();
  return int(_lines(width - m.left() - m.right()).size());
}

bool Paragraph::elided() const {
  if (_max_lines <= 0) return false;
  const QList<Line> lines = _lines(contentsRect().width());
  return !lines.isEmpty() && lines.last().cut;
}

int Paragraph::widest_word() const {
  const QFontMetricsF fm(font());
  qreal widest = 0;
  // A piece is a run without blanks or hyphens, plus one hyphen right after it: "porte-monnaie"
  // gives "porte-" and "monnaie".
  static const QRegularExpression pieces(QStringLiteral("[^\\s-]+-?"));
  const QString shown = french_typography(text());
  for (auto it = pieces.globalMatch(shown); it.hasNext();)
    widest = std::max(widest, fm.horizontalAdvance(it.next().captured()));
  return int(std::ceil(widest));
}

bool Paragraph::breaks_word() const { return widest_word() > contentsRect().width() + 0.5; }

int Paragraph::heightForWidth(int width) const {
  // Layouts ask with the width of their cell, which a maximum width (a
  // fixed-width paragraph) may narrow.
  width = std::clamp(width, minimumWidth(), maximumWidth());
  const QMargins m = contentsMargins();
  const int n = int(_lines(width - m.left() - m.right()).size());
  const QFontMetricsF fm(font());
  // Three lines with a spacing of 20 and a font height of 18 need 2 * 20 + 18 = 58, plus the
  // margins.
  return int(std::ceil((n - 1) * fm.lineSpacing() + fm.height())) + m.top() + m.bottom();
}

QSize Paragraph::sizeHint() const {
  // Natural width of the longest line, capped so a long text asks for a
  // reasonable column rather than one endless line.
  const QFontMetricsF fm(font());
  qreal natural = 0;
  for (const QString& part : french_typography(text()).split('\n'))
    natural = std::max(natural, fm.horizontalAdvance(part));
  const QMargins m = contentsMargins();
  // A 900-wide text asks for 560 and the height of its wrapped lines; a very short one asks for
  // 40, margins added in both cases.
  const int w = std::clamp(int(std::ceil(natural)), 40, 560) + m.left() + m.right();
  return QSize(w, heightForWidth(w));
}

QSize Paragraph::minimumSizeHint() const {
  const QFontMetricsF fm(font());
  const QMargins m = contentsMargins();
  return QSize(40, int(std::ceil(fm.height())) + m.top() + m.bottom());
}

void Paragraph::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::FontChange) updateGeometry();
}

void Paragraph::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const TextLook look{text(), font(), _color.rgba(), int(alignment()), contentsRect(), _max_lines};
  _drawing.paint(
      p, size(), look, [this](QPainter& inner) { _paint_lines(inner); }, event->region());
}

void Paragraph::_paint_lines(QPainter& p) const {
  p.setFont(font());
  p.setPen(_color);
  const QRectF r = contentsRect();
  const QFontMetricsF fm(font());
  const QList<Line> lines = _lines(r.width());
  qreal top = r.top();
  // This is the same total as in heightForWidth: 58 in a height of 100 starts 21 lower when
  // centred and 42 lower when aligned to the bottom.
  const qreal total = (lines.size() - 1) * fm.lineSpacing() + fm.height();
  if (alignment() & Qt::AlignVCenter)
    top += (r.height() - total) / 2;
  else if (alignment() & Qt::AlignBottom)
    top += r.height() - total;
  for (const Line& line : lines) {
    // The space a wrapped line ends with would otherwise shift centred and right-aligned text to
    // the left.
    const QString shown = line.text.endsWith(' ') ? line.text.trimmed() : line.text;
    const qreal x = r.left() + line_x(alignment(), r.width(), fm.horizontalAdvance(shown));
    p.drawText(QPointF(x, top + line.y + fm.ascent()), shown);
  }
}

}  // namespace UI
