#pragma once
// Input helpers: the digit of a key press by its physical position, and taps.
class QEvent;
class QKeyEvent;

namespace UI {

// 0..9 for a press of the digit row (by physical key, whatever the layout or
// Shift: on a French keyboard "&" gives 1), else of the numeric keypad, else
// of a key whose character is a digit; -1 otherwise.
int digit_of(const QKeyEvent* event);
// The read-aloud key: L by its letter, or the key where L sits on a QWERTY
// keyboard (so it works on every layout).
bool is_listen_key(const QKeyEvent* event);
// True for a press (not a release) of the left pointer button.
bool is_tap(const QEvent* event);

}  // namespace UI
