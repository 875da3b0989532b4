#pragma once
// The settings, one row each: the key stored in "reglages", its default and
// its range. The save store builds the default settings from this table, the
// app root applies them through the typed readers and the options screen
// writes them back, so a default is written in one place only.
#include <QJsonValue>
#include <QList>
#include <QString>

namespace Save {

enum class Setting { Sounds, Music, Volume, Font, TextSize, Animations, SeenHelp, NewCards };

struct SettingInfo {
  Setting id;
  QString key;          // "sons", "musique", …
  QJsonValue fallback;  // default, also used for a stored value of the wrong kind
  double min = 0;       // range of a number (both included)
  double max = 0;
};

const QList<SettingInfo>& SETTINGS();
const SettingInfo& setting_info(Setting id);
// The row of a key; nullptr (and an error in the log) for a key not in the table.
const SettingInfo* setting_named(const QString& key);

// Typed readers: the stored value converted and clamped to the row's range,
// or the row's default when it is missing or of another kind.
bool setting_flag(Setting id);
double setting_number(Setting id);
int setting_whole(Setting id);
QString setting_text(Setting id);
// Stores the value (numbers clamped to the range), marks dirty and saves.
void set_setting(Setting id, const QJsonValue& value);
// Stores the value like set_setting and marks dirty without saving: for a
// slider being dragged, saved at its release (or by the autosave).
void stage_setting(Setting id, const QJsonValue& value);

}  // namespace Save
