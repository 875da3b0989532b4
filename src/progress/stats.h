#pragma once
// The figures of the statistics screen and the plain-text summary the student
// copies: success rate, weakest chapter and the level to work on next, the
// activity of the last days with their weekday initials, the mock-exam line
// and the hardest questions. Read-only over the save document.
#include <QList>
#include <QString>
#include <QStringList>

namespace Save {

// Weekday initials, Monday first.
extern const QStringList WEEKDAYS;
// The initial of a day number; day 0 (1970-01-01) was a Thursday. Any day
// number, negative ones included, gets one.
QString weekday_initial(qint64 day);

// "%d %%" of the right answers, or "—" when nothing was answered.
QString success_rate_text();

// The first level of 1, 2, 3 whose star is not won; 3 when all are.
int next_level(const QString& chapter_id);

struct Weakest {
  QString id, titre;
  int niveau = 0;
  bool empty() const { return id.isEmpty(); }
};
// The chapter with the lowest mastery below full among those with at least one
// answered question (a near tie goes to the earlier chapter), or an empty record.
Weakest weakest();

struct Activity {
  QList<qint64> counts;  // oldest first, today last
  qint64 total = 0;
  int active_days = 0;
  qint64 top = 1;  // the largest count, at least 1
};
Activity activity_summary(int days = 14);
// "%d jour%s actif%s · %d réponse%s et cartes".
QString activity_line(const Activity& activity);

// "Examens blancs : 12 · 15 /20", or "" without marks.
QString exams_line(int n = 6);

struct HardQuestion {
  QString id;
  qint64 ok = 0, ko = 0;
  double difficulty = 0;  // ko − 0.5 × ok
};
// Every question record with at least one error, hardest first.
QList<HardQuestion> hardest_questions();
// "%d erreur%s · %d réussite%s".
QString hard_line(const HardQuestion& question);

// The summary for the clipboard, dated with the local date of now.
QString summary_text();

}  // namespace Save
