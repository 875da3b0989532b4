#pragma once
// The screen base every screen derives from: the members the app root looks
// for (app, tint, music_name, keyboard_nav, the shared arguments dictionary,
// setup, build, remember_state, on_back, detach). The shared frame (title bar,
// focus ring, scroll memory, dialogs) is added to this class by the frame files.
#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>

class App;
class QKeyEvent;

class ScreenBase : public QWidget {
  Q_OBJECT
 public:
  explicit ScreenBase(QWidget* parent = nullptr);
  ~ScreenBase() override;

  // Set by the root before setup().
  App* app = nullptr;
  // Backdrop colour and the title plate's colour.
  QColor tint{0x6c, 0x5c, 0xe7};
  // Music track started after attaching; empty for none.
  QString music_name = QStringLiteral("menu");
  // The keyboard ring is active on this screen (screens set it in setup).
  bool keyboard_nav = false;

  // The arguments dictionary this screen was shown with. It is shared with the
  // back stack: what the screen writes here comes back when the user returns.
  QVariantMap& args() { return *_args; }
  std::shared_ptr<QVariantMap> args_ptr() const { return _args; }
  void set_args(std::shared_ptr<QVariantMap> args) { _args = std::move(args); }

  // Reads the arguments and sets tint, music_name and keyboard_nav; the screen
  // is not attached yet.
  virtual void setup(QVariantMap& args) {}
  // Builds the screen's content once it is attached to the screen layer.
  virtual void build() {}
  // Called just before the screen is pushed on the back stack.
  virtual void remember_state() {}
  // Asked first on every back request; true when the screen consumed it.
  virtual bool on_back() { return false; }
  // Key presses that no focused text field used come here first; true when
  // the screen consumed the key.
  virtual bool handle_key(QKeyEvent* event) { return false; }
  // Then the frame's keyboard ring; true when it consumed the key.
  virtual bool frame_key(QKeyEvent* event) { return false; }
  // The screen is being set aside: stop timed work, speech and animations.
  virtual void detach();
  bool detached() const { return _detached; }

 signals:
  void detaching();

 private:
  std::shared_ptr<QVariantMap> _args = std::make_shared<QVariantMap>();
  bool _detached = false;
};
