#pragma once
// The content as read for checking, and the checks over each kind of record.
// Every check adds its findings to the report and never stops at the first.
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "report.h"

namespace Validate {

struct Chapter {
  int num = 0;   // 1..12
  QString file;  // "chapitres/03_classification.json"
  QString id;
  QJsonObject rec;
  QJsonArray fiche() const { return rec.value("fiche").toArray(); }
  QStringList section_titles() const;
};

struct Content {
  QVector<Chapter> chapters;  // the chapter files that are JSON objects
  bool has_cases = false;
  QJsonObject cases;  // cas.json
  bool has_passations = false;
  QJsonObject passations;  // passations.json
  bool has_glossary = false;
  QJsonArray glossary;  // "sigles" of glossaire.json (optional)
  const Chapter* chapter(const QString& id) const;
};

// A place in the content, for the messages.
struct Where {
  Report& r;
  QString file;
  QString record;
  void error(const QString& m) const { r.error(file, record, m); }
  void warn(const QString& m) const { r.warn(file, record, m); }
  Where at(const QString& sub) const { return {r, file, record.isEmpty() ? sub : record + " · " + sub}; }
};

// Text helpers shared by the checks.
QString text_of(const QJsonValue& v);
bool is_whole(const QJsonValue& v);
// Checks that an optional key, when present, holds a text (whole-number keys
// and texts are read by conversion, so a wrong JSON type silently changes them).
void expect_text(const Where& w, const QJsonObject& o, const QString& key, bool required);
bool has_guillemets(const QString& text);
bool says_vous(const QString& text);
// Every text of a record, for the "vous" check and the library examples.
QStringList texts_in(const QJsonValue& v);

// Question records of a quiz, a case step or a passation decision: `types`
// lists the types the host can show; `quiz` adds the keys only quizzes read.
void check_answer_keys(const Where& w, const QJsonObject& q, const QStringList& types);
void check_visual(const Where& w, const QJsonValue& v);
void check_slide_text(const Where& w, const QString& what, const QString& text);

void check_chapter_record(const Where& w, const Chapter& ch);
void check_sheet(const Where& w, const Chapter& ch);
void check_questions(const Where& w, const Chapter& ch, QMap<QString, QString>& question_ids);
void check_cards(const Where& w, const Chapter& ch, QMap<QString, QString>& card_ids);
void check_workshops(const Where& w, const Chapter& ch);
void check_age_timelines(Report& r, const Content& c);
void check_cases(Report& r, const Content& c);
void check_passations(Report& r, const Content& c);
void check_whole_course(Report& r, const Content& c);
// The glossary's entries: sigle and meaning, a chapter and section that explain it, used by the course.
void check_glossary(Report& r, const Content& c);
// Every text of a file (any depth) is at most Data::TEXT_MAX characters.
void check_text_limit(Report& r, const QString& file, const QJsonValue& v);
// Returns the per-file tables of answer-length shares and length ranks.
QString check_answer_lengths(Report& r, const Content& c);

}  // namespace Validate
