#pragma once
// The custom quiz: the choices made in its builder (which chapters, which
// level, how many questions, least mastered first), read back from and written
// to the setting "sur_mesure", and the pick of the questions to play. Rules
// only: the builder screen shows them and calls them.
//
// Public surface: CUSTOM_COUNTS, CUSTOM_LEVEL_NAMES, CustomChoice,
// custom_choice_from, custom_choice, store_custom_choice, custom_pool,
// custom_pick.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/rng.h"

namespace Save {

// The setting that keeps the last choice.
inline constexpr const char* CUSTOM_SETTING = "sur_mesure";
// The offered numbers of questions, and the one taken when the stored number is none of them.
inline constexpr int CUSTOM_COUNTS[3] = {10, 20, 30};
constexpr int CUSTOM_DEFAULT_COUNT = 20;
// The offered levels: 0 takes every level, 1 to 3 are the content's levels.
inline constexpr const char* CUSTOM_LEVEL_NAMES[4] = {"Tous", "Découverte", "Approfondissement", "Expert"};
constexpr int CUSTOM_LAST_LEVEL = 3;

struct CustomChoice {
  QStringList chapters;  // the selected chapter ids, in course order
  int level = 0;         // 0 to 3
  int count = CUSTOM_DEFAULT_COUNT;
  bool weak_first = true;
  bool operator==(const CustomChoice&) const = default;
};

// The choice a stored value gives over a course (its chapter ids in order).
// Anything stored reads as a choice: a value that is not an object counts as
// an empty one; every chapter is selected unless "chaps" names at least one
// chapter of the course; "niveau" is clamped to 0..3 (0 when absent);
// "nombre" is kept when it is one of CUSTOM_COUNTS, else 20; "faibles" is
// kept when it is a boolean, else true.
CustomChoice custom_choice_from(const QJsonValue& stored, const QStringList& course);
// The stored choice over the loaded content.
CustomChoice custom_choice();
// Stores the choice under "sur_mesure" and saves at once. Keys of the stored
// object that this version does not write stay as they were.
void store_custom_choice(const CustomChoice& choice);

// The questions of the chapters, chapter after chapter in the given order and
// each chapter's questions in file order, whose level is `level` (every level
// for 0). Only questions a quiz can play are counted: with an id, seen once,
// and answerable with the widget of their type.
QList<QJsonObject> custom_pool(const QStringList& chapters, int level);
// The ids to play: the pool shuffled with the generator; with weak first, the
// questions that count as failed (wrong at least once and in box 0..2) come
// first, then the others, each part by box, lowest first (never answered is
// box 0), the shuffle deciding between equals; then the first `count`.
QStringList custom_pick(const QStringList& chapters, int level, int count, bool weak_first, Rng& rng);

}  // namespace Save
