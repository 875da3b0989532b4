#pragma once
// What a finished workshop game earns: stars from its ratio of successes,
// XP from the stars (with a bonus the first time the workshop wins a star),
// recorded with the workshop's best stars, the badge check and a save.
#include <QString>

namespace Save {

// 3 stars from a ratio of 0.999, 2 from 0.75, 1 from 0.5, else 0; the ratio
// is success / max(1, total), so 0 out of 0 gives no star.
int workshop_stars(int success, int total);
// 0 without a star, otherwise 15 + 15 × stars, plus 20 the first time.
int workshop_xp(int stars, bool first);
constexpr int WORKSHOP_FIRST_BONUS = 20;

struct WorkshopReward {
  int stars = 0;
  int xp = 0;
  bool first = false;  // the first result of this workshop with a star
};
// Records a finished game of the chapter's workshop `index`: keeps the best
// stars, adds the XP, checks the badges and saves.
WorkshopReward record_workshop(const QString& chapter_id, int index, int success, int total);

}  // namespace Save
