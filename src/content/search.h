#pragma once
// The library search over the whole course: the glossary of abbreviations,
// sheet sections, flash cards and questions, holding every word of the folded
// query (hyphens and apostrophes count as spaces, so "contre suggestion" finds
// "contre-suggestion"), or by slide number ("diapo 82", "diapos 116 et 118",
// "diapo 40-45"). A query that finds nothing gets the nearest term of the
// course as a suggestion. Folding keeps a map from
// each folded character back to the text as written, so an excerpt is cut
// around the hit even when folding changed the length ("œ" gives "oe").
// QtCore only; the texts are folded once per loaded course.
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Data {

// Lower case with accents and ligatures folded ("é" → "e", "œ" → "oe", "’" → "'").
// origin[i] is the index in the text as written of folded character i;
// origin has one more entry, the text's length, for the end.
struct Folded {
  QString text;
  QVector<int> origin;
};
Folded fold(const QString& text);
QString norm(const QString& text);
// The folded text with hyphens and apostrophes as spaces (same length and map).
Folded fold_words(const QString& text);
// The words a query is matched by: folded, split at spaces, hyphens and
// apostrophes; single letters dropped (an elided "l'" or "d'"), single digits
// kept; each word once.
QStringList query_words(const QString& text);
// Where the words occur in the text as written: sorted, merged (start, length)
// pairs, for highlighting.
QList<QPair<int, int>> word_spans(const QString& text, const QStringList& words);

// The items of `contenu` (or `contenu` itself when a text), the `colonnes`,
// then every cell of `lignes` row by row, joined with single spaces.
QString flatten(const QJsonObject& section);

// About 70 characters before the hit and 110 after, cut from the text as
// written, with "…" where it was cut; the first 160 characters when the
// folded query is not found.
QString excerpt(const QString& text, const QString& folded_query);
QString excerpt(const QString& text, const Folded& folded, const QString& folded_query);
// The same window around the first place where one of the words occurs;
// `folded` is fold_words of the text.
QString excerpt_words(const QString& text, const Folded& folded, const QStringList& words);

// Whether a source ("Diapos 116 et 118", "diapo 40 à 45") cites slide n.
bool source_has_slide(const QString& source, int n);

// The slides a folded query asks for; empty when it is not a slide query.
QList<int> slide_query(const QString& folded_query);

enum class HitKind { Fiche, Carte, Question, Sigle };
// "Fiche", "Carte", "Question", "Sigle".
QString kind_name(HitKind kind);

struct Hit {
  HitKind kind = HitKind::Fiche;
  QString chapter_id;
  QString title;
  QString text{};          // an excerpt or a source
  int section = -1;        // the section a "Fiche" (or "Sigle") hit opens
  QJsonObject question{};  // the record of a "Question" hit
};

// Every hit of the text as typed: the glossary's abbreviations, then content
// order (sections and cards of each chapter, then the questions of each
// chapter); none below 2 folded characters.
QList<Hit> search(const QString& text);
// For a query without hits: the nearest term of the course as it is written
// ("contre sugestion" gives "contre-suggestion"), or, word by word, the
// nearest words; empty when nothing is near enough or the suggestion would
// find nothing either.
QString suggestion(const QString& text);
// The hits shown out of all: at most `total`, the questions keeping `floor`
// places when there are that many, the notes filling the rest.
QList<Hit> pick_hits(const QList<Hit>& hits, int total = 40, int floor = 15);

}  // namespace Data
