#pragma once
// The battery's reference age tables behind the timed age drill: one
// multiple-choice question per production, "at which age band (or school
// level) is this production expected". Most sets are read from the chapters'
// timeline workshops, so the drill always agrees with what they teach; three
// more are held here.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Data {

// One drill set: a test of the battery with its ordered bands and its items.
struct AgeSet {
  QString chapter;
  QString test;                        // the test's name as shown ("epreuve")
  QStringList bands;                   // "< 63", "63-86" … or "Fin CP" …
  QVector<QPair<QString, int>> items;  // production text, index into bands
  QString source;
  QString recap;  // a fixed explanation, "" for the generated one
};

// The sets in table order: first those read from the timeline workshops
// (bands "Cycle III" removed and renumbered; an item whose band is outside the
// list is dropped; a set whose workshop entry is missing or malformed is
// skipped and logged once), then the three held here.
QList<AgeSet> age_sets();
// One question per item of every set, in order. Ids are stable:
// "age-<chapter>-" and 8 hex digits of the MD5 of "<test>|<item>".
QList<QJsonObject> age_drill_questions();
// The questions of one set (exposed for the tests).
QList<QJsonObject> age_set_questions(const AgeSet& set);

}  // namespace Data
