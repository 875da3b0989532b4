#pragma once
// One running game per user data folder, so two windows never write one save.
// The first start holds a lock file in that folder and listens on a local
// socket; a later start asks that game to come to the front and leaves
// without touching the save, or says in a dialog that the game is already
// open when a game of this computer holds the lock but does not answer. A
// lock that no running game of this computer holds (left by a game that
// crashed, by another computer sharing the folder, emptied by a power cut)
// is taken over once nobody answers, and the log says so.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Claim {
    First,      // this game holds the folder
    Raised,     // the running game was asked to show itself: leave quietly
    Busy,       // held by a game that does not answer: tell the user, leave
    Unguarded,  // no lock file can be made here (a read-only folder): play on
  };
  static constexpr const char* LOCK_NAME = "dazidez_kvz.lock";
  // How long a start asks before taking over a lock no running game holds.
  static constexpr int ASK_STALE_MS = 500;

  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the folder, or reaches the game that holds it, waiting at most
  // `wait_ms` for it to answer (it may itself be starting).
  Claim claim(int wait_ms = 5000);
  // While this game holds the folder, a later start brings `window` to the front.
  void raise_on_request(QWidget* window);

  // The dialog a start shows when the running game does not answer.
  static void tell_already_open();
  static QString lock_path(const QString& folder);
  static QString server_name(const QString& folder);

 signals:
  void raise_requested();

 private:
  bool _listen();
  // Why the held lock belongs to no running game of this computer, or "".
  QString _not_a_running_game();
  bool _ask_to_raise(int wait_ms);

  QString _folder;
  QLockFile _lock;
  QLocalServer* _server = nullptr;
};
