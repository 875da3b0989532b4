#pragma once
// Question selection: a chapter quiz of one level (filled from the nearest
// levels when it has too few questions), a mixed draw that takes one question
// per chapter in turn, and the one shuffle behind every draw. Given a seeded
// generator, the same generator state always gives the same draw, on every
// device: the daily challenge relies on it.
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/rng.h"

namespace Data {

// Questions in a chapter quiz.
constexpr int QUIZ_SIZE = 8;
// Names of levels 1, 2 and 3 (index level − 1).
inline constexpr const char* LEVEL_NAMES[3] = {"Découverte", "Approfondissement", "Expert"};

// A question's level: its "n" as a whole number, 1 when absent or not a number.
int question_level(const QJsonObject& question);

// Up to n questions of the chapter: those of the level first (shuffled), then
// spares one level away, then two levels away. A level-2 or level-3 quiz is
// only ever filled with easier questions; a level-1 quiz with harder ones.
// Empty for a chapter that is not loaded. Without a generator, the draw is left
// to chance.
QList<QJsonObject> quiz_questions(const QString& chapter_id, int level, int n = QUIZ_SIZE, Rng* rng = nullptr);

// Up to n questions of level min_level or more across all chapters, taken one
// per chapter in turn (chapters in a shuffled order), then shuffled.
QList<QJsonObject> mixed_questions(int n, Rng* rng = nullptr, int min_level = 1);

// Fisher–Yates from the end: for i from the last index down to 1, j is drawn in
// 0..i (both included) and the elements at i and j swap. Consecutive shuffles
// with one generator consume its draws in the order of the calls.
template <class T>
void _shuffle(QList<T>& list, Rng& rng) {
  for (qsizetype i = list.size() - 1; i >= 1; --i) {
    const qsizetype j = qsizetype(rng.range(0, i));
    if (j != i) list.swapItemsAt(i, j);
  }
}

// Shuffles in place with the caller's generator, or with a fresh generator
// seeded from the random source when none is given.
template <class T>
void _shuffle_with(QList<T>& list, Rng* rng) {
  if (rng) {
    _shuffle(list, *rng);
  } else {
    Rng chance = Rng::from_random_source();
    _shuffle(list, chance);
  }
}

// A shuffled copy; the list itself is left unchanged.
template <class T>
QList<T> shuffled(QList<T> list, Rng* rng = nullptr) {
  _shuffle_with(list, rng);
  return list;
}

}  // namespace Data
