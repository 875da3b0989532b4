#include "revision/marked_text.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "content/search.h"
#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"

namespace Library {
namespace {

// A pale yellow behind ink: readable on the white tiles, whatever the chapter's colour.
const QColor MARK_BACK(0xff, 0xf0, 0xa8);

// The label lays its text out and paints it itself, with the marked words as
// format ranges of one text layout. Qt's rich-text label would build a text
// document and lay it out again for every width a layout asks about, which
// made forty results take several frames. Its text() stays the marked HTML
// (what marked_html gives), its accessible name the text as written.
class MarkedLabel final : public QLabel {
 public:
  MarkedLabel(const QString& text, const QList<QPair<int, int>>& spans, const QColor& color)
      : _plain(text), _color(color) {
    for (const auto& [from, length] : spans) {
      QTextLayout::FormatRange range;
      range.start = from;
      range.length = length;
      range.format.setBackground(MARK_BACK);
      range.format.setForeground(UI::INK);
      range.format.setFontWeight(QFont::Bold);
      _marks.append(range);
    }
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return _laid(width).height; }
  QSize sizeHint() const override {
    // As wide as the text on one line, up to about 80 characters.
    const int natural = _laid(QWIDGETSIZE_MAX).widest;
    const int width = std::min(natural, fontMetrics().averageCharWidth() * 80);
    return {width, heightForWidth(width)};
  }
  QSize minimumSizeHint() const override {
    // The widest word, on as many lines as that takes.
    const int widest = _laid(0).widest;
    return {widest, fontMetrics().height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(_color);
    _laid(width()).layout->draw(&p, QPointF(0, 0), _marks);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) {
      _cache.clear();
      updateGeometry();
    }
    QLabel::changeEvent(event);
  }

 private:
  struct Laid {
    int width = -1;
    int height = 0;
    int widest = 0;  // the longest line
    std::shared_ptr<QTextLayout> layout;
  };
  // The text laid out at a width, kept for the few widths layouts ask about.
  const Laid& _laid(int width) const {
    for (const Laid& l : _cache)
      if (l.width == width) return l;
    if (_cache.size() >= 4) _cache.removeFirst();
    Laid l;
    l.width = width;
    l.layout = std::make_shared<QTextLayout>(_plain, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    l.layout->setTextOption(option);
    l.layout->setFormats(_marks);
    qreal y = 0, widest = 0;
    l.layout->beginLayout();
    for (QTextLine line = l.layout->createLine(); line.isValid(); line = l.layout->createLine()) {
      // Width 0 stands for the narrowest: a word a line.
      line.setLineWidth(width > 0 ? width : 1);
      line.setPosition(QPointF(0, y));
      y += line.height();
      widest = std::max(widest, line.naturalTextWidth());
    }
    l.layout->endLayout();
    l.height = int(std::ceil(y));
    l.widest = int(std::ceil(widest));
    _cache.append(l);
    return _cache.last();
  }

  QString _plain;
  QColor _color;
  QList<QTextLayout::FormatRange> _marks;
  mutable QList<Laid> _cache;
};

}  // namespace

QString marked_html(const QString& text, const QStringList& words) {
  static const QString open = QStringLiteral("<span style=\"background-color:%1; color:%2; font-weight:700\">")
                                  .arg(MARK_BACK.name(), UI::INK.name());
  QString html;
  int at = 0;
  for (const auto& [from, length] : Data::word_spans(text, words)) {
    html += text.mid(at, from - at).toHtmlEscaped() + open + text.mid(from, length).toHtmlEscaped() + "</span>";
    at = from + length;
  }
  return html + text.mid(at).toHtmlEscaped();
}

QLabel* marked_text(const QString& text, const QStringList& words, double size, const QColor& color, bool bold) {
  auto* label = new MarkedLabel(text, Data::word_spans(text, words), color);
  // The label paints its own text: plain, so that Qt builds no rich-text
  // document for it; text() still gives the marked HTML.
  label->setTextFormat(Qt::PlainText);
  label->setText(marked_html(text, words));
  label->setFont(UI::font_px(size, bold));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  // Screen readers get the text as written, without the marks.
  label->setAccessibleName(text);
  return label;
}

}  // namespace Library
