#pragma once
// Question-to-section matching. A question belongs to the section that it names
// (`rubrique_index`, then `rubrique`); otherwise to the section of its chapter's
// course sheet whose words it shares most, with a bonus when both cite the same
// source. The same matching groups a chapter's questions under its sections and
// finds a section in any chapter for questions that have none (clinical cases).
//
// The pure forms (match_section, _norm_words, section_text) work on records
// given by the caller, so the content tools can run them on files that the
// store has not loaded; the store forms read the loaded chapters.
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Data {

// The threshold a word score must exceed to count as a match.
constexpr double MATCH_THRESHOLD = 1.5;

// Word keys of a text: lower-cased, accents folded, cut into runs of a-z and
// 0-9; words of 4 characters or more that are not stop words, cut to 7.
QSet<QString> _norm_words(const QString& text);

// Title, body (text or list) and every table cell, joined by single spaces;
// also what the sheet reader reads aloud for the section.
QString section_text(const QJsonObject& section);

struct SectionMatch {
  int index = -1;                  // best section, −1 when none
  double score = MATCH_THRESHOLD;  // infinite for an explicit link
};

// Best section of a question among the given sections (a chapter's `fiche`).
SectionMatch match_section(const QJsonObject& question, const QJsonArray& fiche);

// Store forms: the question's chapter is its `chap`.
int best_section(const QJsonObject& question);
// Section index → ids of the chapter's questions that match it, in question
// order; questions without a match are left out. Computed once per loaded
// chapter.
QMap<int, QStringList> section_questions(const QString& chapter_id);
// (chapter id, section index) of the best match over all chapters, or
// ("", −1) when no chapter has one.
QPair<QString, int> best_section_any(const QJsonObject& question);

}  // namespace Data
