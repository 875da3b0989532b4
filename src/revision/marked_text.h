#pragma once
// Wrapped text whose matched words stand out (bold, on a pale highlight), for
// the library's results: the student sees at once why a hit came up.
#include <QColor>
#include <QStringList>

class QLabel;

namespace Library {
// The words are folded query words (Data::query_words); the text is shown as
// written, escaped, with each place where a word occurs marked.
QLabel* marked_text(const QString& text, const QStringList& words, double size, const QColor& color, bool bold = false);
// The same marks as rich text, for a label built elsewhere.
QString marked_html(const QString& text, const QStringList& words);
}  // namespace Library
