/*
 * Turns the success ratio of a workshop game into stars and the stars into XP, then records them,
 * saving last so that the badge check is included.
 */
#include "workshop_rewards.h"

#include <algorithm>

#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/save.h"

namespace Save {

int workshop_stars(int success, int total) {
  const double ratio = double(std::max(0, success)) / std::max(1, total);
  if (ratio >= 0.999) return 3;
  if (ratio >= 0.75) return 2;
  if (ratio >= 0.5) return 1;
  return 0;
}

int workshop_xp(int stars, bool first) {
  if (stars <= 0) return 0;
  // A first game with 4 successes out of 5 has a ratio of 0.8, so 2 stars and 15 + 30 + 20 = 65
  // XP.
  return 15 + 15 * std::min(stars, 3) + (first ? WORKSHOP_FIRST_BONUS : 0);
}

WorkshopReward record_workshop(const QString& chapter_id, int index, int success, int total) {
  WorkshopReward r;
  r.stars = workshop_stars(success, total);
  // Comes before the XP, because its result decides the bonus.
  r.first = record_atelier(chapter_id, index, r.stars);
  r.xp = workshop_xp(r.stars, r.first);
  add_xp(r.xp);
  check_badges();
  save();
  return r;
}

}  // namespace Save
