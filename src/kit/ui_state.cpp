/*
 * Keeps the kit's settings in file-level variables that last as long as the program. The font key
 * is checked when set but resolved on each read, so a choice whose file is missing stays stored
 * while another family is drawn. Only reduced motion calls listeners when it changes. Nothing is
 * locked, so use it all from one thread.
 */
#include "kit/ui_state.h"

#include <QInputDevice>
#include <QPointer>
#include <vector>

namespace UI {

namespace {
QString g_family = QStringLiteral("lexend");
double g_scale = 1.0;
bool g_reduced = false;
bool g_touch = false;
std::function<void(const QString&)> g_sound;
}  // namespace

bool is_font_key(const QString& key);           // ui_fonts.cpp
QString resolved_font_key(const QString& key);  // ui_fonts.cpp

QString font_family() { return resolved_font_key(g_family); }
void set_font_family(const QString& key) { g_family = is_font_key(key) ? key : QStringLiteral("lexend"); }

double text_scale() { return g_scale; }
// Zero, a negative number and NaN all fail the test and give 1.0.
void set_text_scale(double scale) { g_scale = scale > 0 ? scale : 1.0; }

bool reduced_motion() { return g_reduced; }

namespace {
struct MotionListener {
  QPointer<QObject> owner;
  std::function<void()> fn;
};
std::vector<MotionListener>& motion_listeners() {
  static std::vector<MotionListener> listeners;
  return listeners;
}
}  // namespace

void set_reduced_motion(bool on) {
  if (on == g_reduced) return;
  g_reduced = on;
  auto& listeners = motion_listeners();
  // Entries of destroyed owners are removed only here, at a real change.
  std::erase_if(listeners, [](const MotionListener& l) { return !l.owner; });
  const auto calls = listeners;  // a call may add listeners
  // The owner is tested again because an earlier call may have destroyed it.
  for (const auto& l : calls)
    if (l.owner && l.fn) l.fn();
}

void on_motion_changed(QObject* owner, std::function<void()> fn) {
  if (owner) motion_listeners().push_back({owner, std::move(fn)});
}

bool touch() { return g_touch; }
void set_touch(bool on) { g_touch = on; }

bool detect_touch() {
  for (const QInputDevice* device : QInputDevice::devices())
    if (device->type() == QInputDevice::DeviceType::TouchScreen) return true;
  return false;
}

void set_sound_hook(std::function<void(const QString&)> hook) { g_sound = std::move(hook); }
void play_sound(const QString& name) {
  if (g_sound) g_sound(name);
}

}  // namespace UI
