#include "kit/ui_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace UI {

namespace {
// Physical digit-row and keypad codes, per platform family. XKB keycodes
// (evdev + 8) on X11, Wayland and the offscreen platform; PC scan codes on
// Windows; virtual key codes on macOS.
struct KeyTable {
  int row[10];     // digits 0..9
  int keypad[10];  // digits 0..9, or -1
};

const KeyTable& table_for_platform() {
  static const KeyTable xkb{{19, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {90, 87, 88, 89, 83, 84, 85, 79, 80, 81}};
  static const KeyTable windows{{0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A},
                                {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49}};
  static const KeyTable mac{{0x1D, 0x12, 0x13, 0x14, 0x15, 0x17, 0x16, 0x1A, 0x1C, 0x19},
                            {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("windows")) return windows;
  if (platform == QLatin1String("cocoa")) return mac;
  return xkb;
}

int index_in(const int (&codes)[10], quint32 code) {
  if (code == 0) return -1;
  for (int d = 0; d < 10; ++d)
    if (codes[d] >= 0 && quint32(codes[d]) == code) return d;
  return -1;
}
}  // namespace

int digit_of(const QKeyEvent* event) {
  if (!event) return -1;
  const bool mac = QGuiApplication::platformName() == QLatin1String("cocoa");
  const quint32 code = mac ? event->nativeVirtualKey() : event->nativeScanCode();
  const KeyTable& table = table_for_platform();
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  // A keypad key never counts as the digit row, even if codes were to clash.
  if (!keypad) {
    const int d = index_in(table.row, code);
    if (d >= 0) return d;
  }
  if (const int d = index_in(table.keypad, code); d >= 0) return d;
  if (keypad && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) return event->key() - Qt::Key_0;
  const QString text = event->text();
  if (text.size() == 1 && text.at(0) >= '0' && text.at(0) <= '9') return text.at(0).unicode() - '0';
  return -1;
}

bool is_tap(const QEvent* event) {
  if (!event) return false;
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
  return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

bool is_listen_key(const QKeyEvent* e) {
  if (e->key() == Qt::Key_L) return true;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("windows")) return e->nativeScanCode() == 0x26;
  if (platform == QLatin1String("cocoa")) return e->nativeVirtualKey() == 0x25;
  return e->nativeScanCode() == 46;  // XKB: evdev 38 + 8
}

}  // namespace UI
