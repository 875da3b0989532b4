#pragma once
// How ready each chapter is for the exam, from what the save knows: its
// cards in high boxes, its quiz stars and its answers (how many of its
// questions were met, and how often right). One figure 0..1 per chapter and
// the one sentence that says what would raise it most.
#include <QList>
#include <QString>

namespace Save {

// The weights of the three parts; a chapter without cards (or without
// questions) is judged on the parts it has.
constexpr double READY_CARDS_WEIGHT = 0.4;
constexpr double READY_STARS_WEIGHT = 0.3;
constexpr double READY_ANSWERS_WEIGHT = 0.3;
// From this figure on the chapter counts as ready.
constexpr double READY_ENOUGH = 0.9;

struct Readiness {
  QString id, titre;
  int num = 0;
  double value = 0;        // 0..1
  double cards = -1;       // mean of min(1, box / 3) over its cards; −1 without cards
  int cards_anchored = 0;  // cards in box 3 or higher
  int card_count = 0;
  int stars = 0;        // 0..3; meaningful with questions
  double answers = -1;  // success rate × share of questions met; −1 without questions
  int questions = 0, met = 0;
  qint64 right = 0, wrong = 0;
  QString advice;  // what would raise it, in French
};

// The chapter's readiness; an empty record (no id) for a chapter without
// questions and cards.
Readiness chapter_readiness(const QString& chapter_id);
// Every chapter that has questions or cards, in course order.
QList<Readiness> readiness_all();
// "%d %%" of the figure.
QString readiness_percent(const Readiness& r);

}  // namespace Save
