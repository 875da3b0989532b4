#pragma once
// The app root: the one full-window surface for the whole run. It starts the
// system (save, settings, content), owns the layers (backdrop, "Screens",
// "Overlay"), shows exactly one screen at a time, keeps the back stack of
// (name, shared arguments) pairs, saves at the right moments, queues toasts and
// handles the global keys and the window and application lifecycle.
#include <QColor>
#include <QPointer>
#include <QQueue>
#include <QVariantMap>
#include <QVector>
#include <QWidget>
#include <memory>

#include "base.h"
#include "toast.h"

class App : public QWidget {
  Q_OBJECT
 public:
  explicit App(QWidget* parent = nullptr);
  ~App() override;

  // Host settings, read by start().
  QString save_path;
  QString start_screen = QStringLiteral("home");

  // Start-up in order: save, settings, content, layers, first screen, save message.
  void start();

  void go(const QString& name, const QVariantMap& args = {}, bool push = true);
  void replace(const QString& name, const QVariantMap& args = {});
  void back();
  void home();
  void on_back_request();

  void toast(const QString& text, const QString& icon_name = QStringLiteral("star"), const QColor& color = QColor(),
             const QString& sub = QString());
  void show_new_badges();
  void apply_settings();
  void confetti(QPointF origin = QPointF(-1, -1), int count = 70);

  ScreenBase* current() const { return _current; }
  QString current_name() const { return _current_name; }
  int stack_depth() const { return _stack.size(); }
  QWidget* screens_layer() const { return _screens; }
  QWidget* overlay() const { return _overlay; }
  QWidget* backdrop() const { return _backdrop; }

  // The settings as last applied (after clamping and fallbacks).
  QString font_key() const { return _font_key; }
  int text_scale_index() const { return _scale_index; }
  bool reduced_motion() const { return _reduced_motion; }
  bool sounds_on() const { return _sounds; }
  bool music_on() const { return _music; }
  double music_volume() const { return _volume; }

  // Saves the document SAVE_SOON_SECS from now unless a save comes first;
  // calls in between are one save (a card review saves after each answer).
  void save_soon();
  // The notice that says progress cannot be written, while that holds.
  Notice* save_notice() const { return _notice; }
  // The text of the dialog the window's close shows when the last progress
  // cannot be written.
  static QString unsaved_quit_text(const QString& reason);
  // What the start says about chapter files that could not be read, or "".
  static QString unread_content_text();

  // Toasts waiting behind the one on screen, and the one on screen.
  int toasts_waiting() const { return _toasts.size(); }
  Toast* toast_shown() const { return _toast; }

  static constexpr double AUTOSAVE_SECS = 20.0;
  static constexpr double SAVE_SOON_SECS = 1.0;

 signals:
  void screen_shown(const QString& name);

 protected:
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QString name;
    std::shared_ptr<QVariantMap> args;
  };
  void _show(const QString& name, std::shared_ptr<QVariantMap> args);
  void _next_toast();
  void _autosave(double dt);
  void _place_toast(Toast* toast);
  bool _handle_key(QKeyEvent* event);
  void _apply_sound_settings();
  void _save_soon(double dt);
  void _update_save_notice();
  void _place_notice();
  bool _control_free(const QRect& r) const;

  QWidget* _backdrop = nullptr;
  QWidget* _screens = nullptr;
  QWidget* _overlay = nullptr;
  QPointer<ScreenBase> _current;
  QString _current_name;
  QVector<Entry> _stack;
  QQueue<ToastRecord> _toasts;
  QPointer<Toast> _toast;
  bool _toast_busy = false;
  double _autosave_acc = 0;
  int _autosave_id = 0;
  int _soon_id = 0;
  bool _soon_pending = false;
  QPointer<Notice> _notice;
  // The close dialog about unsaved progress, while it shows (closing again quits).
  QPointer<QWidget> _quit_dialog;
  bool _quit_asked = false;  // set when that dialog could not show
  bool _started = false;

  QString _font_key = QStringLiteral("lexend");
  int _scale_index = 0;
  bool _reduced_motion = false;
  bool _sounds = true, _music = true;
  double _volume = 0.6;
};
