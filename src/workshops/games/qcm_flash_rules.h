#pragma once
// Rules of the flash choice ("Combien faut-il de…"): reading the entry, the
// question text made from "A → B" and the points against the clock. QtCore only.
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace QcmFlashRules {

constexpr double TIME = 8.0;  // seconds per question

struct Question {
  QString prompt;  // "unités → dizaine"
  QString answer;  // one of the choices
};

struct Entry {
  QList<Question> questions;
  QStringList choices;  // the same buttons for every question
};

// Reads an entry; on a fault returns false and says why in French (no
// question, or a right answer that is not among the choices).
bool read(const QJsonObject& cfg, Entry* out, QString* problem);
// The two parts of a prompt cut at " → "; without it the second is empty.
QPair<QString, QString> split(const QString& prompt);
// "unités pour fabriquer une dizaine ?": both parts in lower case, "une "
// before dizaine and centaine, "un " before anything else; a no-break space
// before "?".
QString question_text(const QString& prompt);
// The line over the question, elided before a vowel or a mute h:
// "Combien faut-il d'…" before "unités", "Combien faut-il de…" before "dizaines".
QString lead_in(const QString& prompt);
// The whole sentence, for a screen reader: "Combien faut-il d'unités pour
// fabriquer une dizaine ?".
QString spoken_question(const QString& prompt);
// 100 + 15 per second left (halves away from zero).
int points(double seconds);
// The time bar: the share of the time left, from 1 down to 0.
double time_left(double seconds);

// What makes an entry unplayable, said in French; empty when it can be played
// (the host refuses such an entry, the content check rejects it).
QString entry_problem(const QJsonObject& entry);

}  // namespace QcmFlashRules
