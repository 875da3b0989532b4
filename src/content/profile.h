#pragma once
// The battery's logical profile: the rows of the profile sheet (a test, its
// chapter and its levels with the age in months from which each is expected)
// and the color each level box of a child's profile should get.
#include <QList>
#include <QPair>
#include <QString>

namespace Data {

struct ProfileRow {
  QString nom;                     // the row's name as shown
  QString chap;                    // chapter id
  QList<QPair<QString, int>> niv;  // level name, starting age in months
};

// The eleven rows, in the order of the profile sheet.
const QList<ProfileRow>& PROFILE_ROWS();

// The expected color of one box: "vert" up to the level reached alone,
// "orange" up to the level reached with help, "rouge" for a higher level
// already expected at this age, "" for one not expected yet. A level index
// outside the row expects nothing.
QString profile_color(const ProfileRow& row, int level, int age_months, int spontaneous, int aided);

}  // namespace Data
