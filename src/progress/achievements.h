#pragma once
// Achievements: XP and the ranks it reaches, three stars per chapter (one per
// quiz level), stars per workshop, course sheets read and bookmarks. Badges
// are in badges.h; the daily challenge, daily goal and mock exams in daily.h.
#include <QJsonObject>
#include <QList>
#include <QString>

namespace Save {

struct Rank {
  const char* name;
  qint64 xp;  // XP needed
};
inline constexpr Rank RANKS[10] = {
    {"Jeton", 0},      {"Carte", 120},     {"Baguette", 300}, {"Tulipe", 550},   {"Carotte", 850},
    {"Dizaine", 1250}, {"Centaine", 1750}, {"Millier", 2400}, {"Million", 3200}, {"Milliard", 4200},
};
constexpr int RANK_COUNT = 10;

// Total XP (never below 0).
qint64 xp();
// Adds n (nothing when n is negative), with saturation; marks dirty.
void add_xp(qint64 n);

// Index of the highest rank whose XP is at most x.
int rank_index(qint64 x = xp());
QString rank_name(qint64 x = xp());
struct RankProgress {
  double fraction;  // of the way from the current rank to the next, 0..1
  qint64 needed;    // XP still needed for the next rank
};
// 1.0 and 0 at the last rank.
RankProgress rank_progress(qint64 x = xp());

// The chapter's progress entry ("etoiles", "meilleur", "fiche", "ateliers"),
// created or repaired in the document on the spot without marking it dirty.
QJsonObject chap(const QString& id);
// Stores a changed entry; marks dirty.
void set_chap(const QString& id, const QJsonObject& entry);
int chap_stars(const QString& id);
// Stars of all loaded chapters.
int total_stars();
// Records a chapter quiz; true when it wins the level's star for the first time
// (70 % or more, rounded half away from zero).
bool record_quiz(const QString& chapter_id, int level, int correct, int total);

void set_fiche_read(const QString& chapter_id);
// Loaded chapters whose course sheet is read.
int fiches_read();

// Best stars of the chapter's workshop (by its index), 0 when never played.
int atelier_stars(const QString& chapter_id, int index);
// Records a workshop result (the first game is stored even with 0 stars);
// true when it is the first result with at least one star.
bool record_atelier(const QString& chapter_id, int index, int stars);

// Bookmarks, keyed by the chapter id and the section's title joined by "|",
// so a bookmark follows the section's title rather than its position.
bool is_marked(const QString& chapter_id, const QString& title);
// True when the section is bookmarked afterwards; marks dirty.
bool toggle_mark(const QString& chapter_id, const QString& title);
struct Mark {
  QString chapter_id;
  int section;  // index in the chapter's "fiche"
  QString title;
};
// Bookmarks of existing sections, in content order (others stay stored).
QList<Mark> marks();

// Read-only view of a chapter entry with its arrays repaired (not stored).
QJsonObject _chap_view(const QString& id);

}  // namespace Save
