/*
 * Reads and writes the settings through one fixed table of rows. A reader finds its row, asks the
 * store for the value under the row's key with the row's default, then converts it to the wanted
 * type, clamping numbers to the row's range. The writers clamp numbers by the same row before
 * storing them. They differ in what follows: one saves at once, the other leaves the document
 * dirty.
 */
#include "progress/settings.h"

#include <QJsonObject>
#include <algorithm>

#include "core/json.h"
#include "core/log.h"
#include "progress/save.h"

namespace Save {

const QList<SettingInfo>& SETTINGS() {
  // Built on the first call and constant afterwards, so the references and pointers to rows handed
  // out below stay valid.
  static const QList<SettingInfo> rows{
      {Setting::Sounds, "sons", true},
      {Setting::Music, "musique", true},
      {Setting::Volume, "volume", 0.6, 0.0, 1.0},
      {Setting::Font, "police", "lexend"},
      {Setting::TextSize, "taille", 0, 0, 2},
      {Setting::Animations, "animations", true},
      {Setting::SeenHelp, "vu_aide", false},
      // New flash cards a day may start, so the reviews due are never drowned.
      {Setting::NewCards, "cartes_neuves", 10, 0, 200},
  };
  return rows;
}

const SettingInfo& setting_info(Setting id) {
  for (const SettingInfo& row : SETTINGS())
    if (row.id == id) return row;
  // A new Setting needs its row in the table: without one it would read and write the first row,
  // "sons".
  return SETTINGS().first();
}

const SettingInfo* setting_named(const QString& key) {
  for (const SettingInfo& row : SETTINGS())
    if (row.key == key) return &row;
  Log::error(QStringLiteral("Réglage inconnu : « %1 »").arg(key));
  return nullptr;
}

namespace {
QJsonValue stored(const SettingInfo& row) { return setting(row.key, row.fallback); }
}  // namespace

bool setting_flag(Setting id) {
  const SettingInfo& row = setting_info(id);
  return Json::to_bool(stored(row), row.fallback.toBool());
}

double setting_number(Setting id) {
  const SettingInfo& row = setting_info(id);
  return std::clamp(Json::to_real(stored(row), row.fallback.toDouble()), row.min, row.max);
}

int setting_whole(Setting id) {
  const SettingInfo& row = setting_info(id);
  return Json::to_whole(stored(row), row.fallback.toInt(), int(row.min), int(row.max));
}

QString setting_text(Setting id) {
  const SettingInfo& row = setting_info(id);
  const QJsonValue v = stored(row);
  return v.isString() ? v.toString() : row.fallback.toString();
}

namespace {
QJsonValue clamped(const SettingInfo& row, const QJsonValue& value) {
  // A volume of 1.7 becomes 1.0 here; a value that is not a number passes unchanged.
  if (row.fallback.isDouble() && value.isDouble()) return std::clamp(value.toDouble(), row.min, row.max);
  return value;
}
}  // namespace

void set_setting(Setting id, const QJsonValue& value) {
  const SettingInfo& row = setting_info(id);
  set_setting(row.key, clamped(row, value));
}

void stage_setting(Setting id, const QJsonValue& value) {
  const SettingInfo& row = setting_info(id);
  // section() returns a copy, so the change counts only once set_section puts it back.
  QJsonObject settings = section("reglages");
  settings.insert(row.key, clamped(row, value));
  set_section("reglages", settings);
  mark_dirty();
}

}  // namespace Save
