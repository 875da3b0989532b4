#pragma once
// The library search over the whole course: sheet sections, flash cards and
// questions, by plain containment of the folded query, or by slide number
// ("diapo 82", "diapos 116 et 118", "diapo 40-45"). Folding keeps a map from
// each folded character back to the text as written, so an excerpt is cut
// around the hit even when folding changed the length ("œ" gives "oe").
// QtCore only; the texts are folded once per loaded course.
#include <QJsonObject>
#include <QList>
#include <QString>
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

// The items of `contenu` (or `contenu` itself when a text), the `colonnes`,
// then every cell of `lignes` row by row, joined with single spaces.
QString flatten(const QJsonObject& section);

// About 70 characters before the hit and 110 after, cut from the text as
// written, with "…" where it was cut; the first 160 characters when the
// folded query is not found.
QString excerpt(const QString& text, const QString& folded_query);
QString excerpt(const QString& text, const Folded& folded, const QString& folded_query);

// Whether a source ("Diapos 116 et 118", "diapo 40 à 45") cites slide n.
bool source_has_slide(const QString& source, int n);

// The slides a folded query asks for; empty when it is not a slide query.
QList<int> slide_query(const QString& folded_query);

enum class HitKind { Fiche, Carte, Question };
// "Fiche", "Carte", "Question".
QString kind_name(HitKind kind);

struct Hit {
  HitKind kind = HitKind::Fiche;
  QString chapter_id;
  QString title;
  QString text{};          // an excerpt or a source
  int section = -1;        // the section a "Fiche" hit is
  QJsonObject question{};  // the record of a "Question" hit
};

// Every hit of the text as typed, in content order (sections and cards of
// each chapter, then the questions of each chapter); none below 2 folded characters.
QList<Hit> search(const QString& text);
// The hits shown out of all: at most `total`, the questions keeping `floor`
// places when there are that many, the notes filling the rest.
QList<Hit> pick_hits(const QList<Hit>& hits, int total = 40, int floor = 15);

}  // namespace Data
