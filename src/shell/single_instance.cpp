#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#include "core/log.h"

namespace {
const QByteArray ASK = "montre\n";
const QByteArray DONE = "ok\n";
}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), _folder(QFileInfo(folder).absoluteFilePath()), _lock(lock_path(folder)) {
  // The lock of a running game never goes stale by age, however long it runs;
  // only a lock whose process is gone is taken over.
  _lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lock_path(const QString& folder) { return QDir(folder).filePath(LOCK_NAME); }

QString SingleInstance::server_name(const QString& folder) {
  const QByteArray key = QFileInfo(folder).absoluteFilePath().toUtf8();
  return "dazidez-kvz-" + QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20);
}

QString SingleInstance::_not_a_running_game() {
  qint64 pid = 0;
  QString host, app;
  if (!_lock.getLockInfo(&pid, &host, &app)) return QStringLiteral("verrou vide ou illisible");
  // Same computer: QLockFile has already taken over a lock whose process is
  // gone, so this one names a game that runs here.
  if (host == QSysInfo::machineHostName()) return QString();
  return QStringLiteral("verrou posé par un autre ordinateur (%1)").arg(host);
}

SingleInstance::Claim SingleInstance::claim(int wait_ms) {
  // A lock is "busy" only while a game of this computer holds it: a lock left
  // by another computer sharing the folder, or emptied or garbled by a power
  // cut, is taken over once nobody answers on the socket. A second round
  // covers another start taking it over at the same moment.
  for (int round = 0; round < 2; ++round) {
    if (_lock.tryLock(0)) {
      if (!_listen()) Log::error("Jeu déjà ouvert : impossible d'écouter les démarrages suivants");
      return Claim::First;
    }
    if (_lock.error() != QLockFile::LockFailedError) break;
    const QString stale = _not_a_running_game();
    // A game that has just made its lock may not have written it or be
    // listening yet: a short ask still reaches it.
    if (_ask_to_raise(stale.isEmpty() ? wait_ms : std::min(wait_ms, ASK_STALE_MS))) return Claim::Raised;
    if (stale.isEmpty()) return Claim::Busy;
    Log::error(QStringLiteral("Verrou repris : %1 (%2), aucun jeu ne répond")
                   .arg(QDir::toNativeSeparators(lock_path(_folder)), stale));
    if (!_lock.removeStaleLockFile()) break;
  }
  Log::error(QStringLiteral("Verrou impossible dans %1 : le jeu démarre sans protection contre un second lancement")
                 .arg(QDir::toNativeSeparators(_folder)));
  return Claim::Unguarded;
}

bool SingleInstance::_listen() {
  // The socket keeps the default rights (only its owner may write to it):
  // asking for them explicitly costs a folder made and removed in /tmp, up to
  // 30 ms of start-up on a busy disk, and a stranger could only raise a window.
  _server = new QLocalServer(this);
  const QString name = server_name(_folder);
  // We hold the lock, so a socket left under this name belongs to a game that died.
  if (!_server->listen(name)) {
    QLocalServer::removeServer(name);
    if (!_server->listen(name)) return false;
  }
  connect(_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = _server->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) return;
        if (socket->readLine() == ASK) {
          emit raise_requested();
          socket->write(DONE);
          socket->flush();
        }
        socket->disconnectFromServer();
      });
    }
  });
  return true;
}

bool SingleInstance::_ask_to_raise(int wait_ms) {
  // The game holding the lock may have taken it a moment ago and not listen
  // yet: try again until the deadline.
  const QDeadlineTimer deadline(wait_ms);
  while (true) {
    QLocalSocket socket;
    socket.connectToServer(server_name(_folder));
    if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
      socket.write(ASK);
      socket.flush();
      while (socket.state() == QLocalSocket::ConnectedState && !socket.canReadLine() && !deadline.hasExpired())
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
      if (socket.canReadLine()) return socket.readLine() == DONE;
      return false;
    }
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
}

void SingleInstance::raise_on_request(QWidget* window) {
  connect(this, &SingleInstance::raise_requested, window, [window] {
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
  });
}

void SingleInstance::tell_already_open() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Dazidez K-VZ"), QStringLiteral("Le jeu est déjà ouvert."),
                  QMessageBox::Ok);
  box.setInformativeText(QStringLiteral(
      "Retrouve sa fenêtre parmi tes fenêtres ouvertes : ta progression y continue. Ce second lancement se ferme sans "
      "rien enregistrer."));
  box.exec();
}
