#pragma once
// Module state of the kit, set by the app root from the settings: reading
// font, text scale, reduced motion, touch device; and the sound hook that
// every factory button calls with "click".
#include <QObject>
#include <QString>
#include <functional>

namespace UI {

// Key of FONTS drawn (default "lexend"); an unknown key falls back to
// "lexend", a key whose file is missing to the first family present.
QString font_family();
void set_font_family(const QString& key);

// Text scale, one of TEXT_SCALES (default 1.0).
double text_scale();
void set_text_scale(double scale);

// Reduced motion (the "animations" setting off): effects skip or jump to the end.
bool reduced_motion();
void set_reduced_motion(bool on);
// Called after each change of reduced motion, while owner lives: what sleeps
// with motion off (the backdrop, the mascot) wakes when it comes back on.
void on_motion_changed(QObject* owner, std::function<void()> fn);

// True on phones and tablets: no hover looks, taller buttons.
bool touch();
void set_touch(bool on);
// Whether the platform reports a touch screen (the root calls set_touch with it).
bool detect_touch();

// The sound player, connected by the app root; buttons call play_sound("click").
void set_sound_hook(std::function<void(const QString&)> hook);
void play_sound(const QString& name);

}  // namespace UI
