#include "revision/marked_text.h"

#include <QLabel>

#include "content/search.h"
#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"

namespace Library {

QString marked_html(const QString& text, const QStringList& words) {
  // A pale yellow behind ink: readable on the white tiles, whatever the chapter's colour.
  static const QString open =
      QStringLiteral("<span style=\"background-color:#fff0a8; color:%1; font-weight:700\">").arg(UI::INK.name());
  QString html;
  int at = 0;
  for (const auto& [from, length] : Data::word_spans(text, words)) {
    html += text.mid(at, from - at).toHtmlEscaped() + open + text.mid(from, length).toHtmlEscaped() + "</span>";
    at = from + length;
  }
  return html + text.mid(at).toHtmlEscaped();
}

QLabel* marked_text(const QString& text, const QStringList& words, double size, const QColor& color, bool bold) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setFont(UI::font_px(size, bold));
  label->setStyleSheet(QStringLiteral("color:%1; background:transparent").arg(color.name()));
  label->setText(marked_html(text, words));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  // Screen readers get the text as written, without the marks.
  label->setAccessibleName(text);
  return label;
}

}  // namespace Library
