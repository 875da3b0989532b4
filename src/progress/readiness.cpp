/*
 * Computes a chapter's readiness as a weighted mean of its cards, stars and answers, read from the
 * course content and the save. chapter_readiness fills the counts and the figure first, because
 * advice_for then reads them to choose its sentence. readiness_all repeats this for each chapter
 * and drops the empty records. Nothing here changes the save.
 */
#include "readiness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "achievements.h"
#include "content/data.h"
#include "core/json.h"
#include "rules_common.h"
#include "save.h"
#include "srs.h"
#include "stats.h"

namespace Save {

using _rules::whole_of;

namespace {
QString plural(qint64 n) { return n > 1 ? QStringLiteral("s") : QString(); }

// The part whose gap, weighted, costs the chapter the most says what to do.
QString advice_for(const Readiness& r, const QString& id) {
  if (r.value >= READY_ENOUGH) return QStringLiteral("Prêt : garde-le frais avec les cartes du jour.");
  // Each gap is the weighted share still to gain, and -1 marks a part the chapter lacks, so it
  // loses to a real gap of 0 or more. A chapter with nothing done has gaps 0.4, 0.3 and 0.3, so
  // cards come first.
  const double card_gap = r.cards >= 0 ? READY_CARDS_WEIGHT * (1.0 - r.cards) : -1;
  const double star_gap = r.questions > 0 ? READY_STARS_WEIGHT * (1.0 - r.stars / 3.0) : -1;
  const double answer_gap = r.answers >= 0 ? READY_ANSWERS_WEIGHT * (1.0 - r.answers) : -1;
  if (card_gap >= star_gap && card_gap >= answer_gap)
    return QStringLiteral("Révise ses cartes : %1 sur %2 bien ancrée%3.")
        .arg(r.cards_anchored)
        .arg(r.card_count)
        .arg(plural(r.cards_anchored));
  // On a tie, answers go before stars; the star advice at the end needs a strictly larger gap.
  if (answer_gap >= star_gap) {
    if (r.met < r.questions) {
      const int left = r.questions - r.met;
      return QStringLiteral("Fais ses quiz : %1 question%2 encore jamais vue%2.").arg(left).arg(plural(left));
    }
    const qint64 total = r.right + r.wrong;
    // Every question can have a record while the counts sum to 0, hence the guard on the division.
    const long rate = total > 0 ? std::lround(100.0 * double(r.right) / double(total)) : 0;
    return QStringLiteral("Refais ses quiz : %1 % de bonnes réponses jusqu'ici.").arg(rate);
  }
  return QStringLiteral("Gagne l'étoile du niveau %1 à son quiz.").arg(next_level(id));
}
}  // namespace

Readiness chapter_readiness(const QString& id) {
  const QJsonObject chapter = Data::chapter(id);
  Readiness r;
  const QJsonArray questions = chapter.value("questions").toArray();
  const QJsonArray cards = chapter.value("cartes").toArray();
  // Returning here leaves the id empty, which readiness_all tests, and keeps the final weight
  // above 0.
  if (chapter.isEmpty() || (questions.isEmpty() && cards.isEmpty())) return r;
  r.id = id;
  r.titre = Json::to_text(chapter.value("titre"));
  r.num = Json::to_whole(chapter.value("num"));
  r.card_count = int(cards.size());
  r.questions = int(questions.size());

  double weight = 0, sum = 0;
  if (!cards.isEmpty()) {
    double held = 0;
    for (const QJsonValue& card : cards) {
      const int box = card_box(Json::to_text(card.toObject().value("id")));
      // Box 1 counts for a third, and box 3 or higher for a whole card.
      held += std::min(1.0, box / 3.0);
      if (box >= 3) ++r.cards_anchored;
    }
    r.cards = held / double(cards.size());
    weight += READY_CARDS_WEIGHT;
    sum += READY_CARDS_WEIGHT * r.cards;
  }
  if (!questions.isEmpty()) {
    for (const QJsonValue& q : questions) {
      const QJsonObject record = qstat(Json::to_text(q.toObject().value("id")));
      if (record.isEmpty()) continue;
      ++r.met;
      r.right += std::max<qint64>(0, whole_of(record.value("ok")));
      r.wrong += std::max<qint64>(0, whole_of(record.value("ko")));
    }
    const qint64 total = r.right + r.wrong;
    const double rate = total > 0 ? double(r.right) / double(total) : 0.0;
    // Unmet questions lower the figure: 8 right of 10 answers, with 5 of 10 questions met, gives
    // 0.8 × 0.5 = 0.4.
    r.answers = rate * double(r.met) / double(r.questions);
    r.stars = std::clamp(chap_stars(id), 0, 3);
    weight += READY_STARS_WEIGHT + READY_ANSWERS_WEIGHT;
    sum += READY_STARS_WEIGHT * (r.stars / 3.0) + READY_ANSWERS_WEIGHT * r.answers;
  }
  // Dividing by the weights in use lets a chapter without cards still reach 1: 3 stars and answers
  // at 0.4 give 0.42 / 0.6 = 0.7.
  r.value = std::clamp(sum / weight, 0.0, 1.0);
  r.advice = advice_for(r, id);
  return r;
}

QList<Readiness> readiness_all() {
  QList<Readiness> all;
  for (const QJsonObject& chapter : Data::chapters()) {
    Readiness r = chapter_readiness(Json::to_text(chapter.value("id")));
    if (!r.id.isEmpty()) all << r;
  }
  return all;
}

QString readiness_percent(const Readiness& r) { return QStringLiteral("%1 %").arg(std::lround(100.0 * r.value)); }

}  // namespace Save
