/*
 * Drives one SocketUtil through connecting, heartbeats and timed retries. A successful connect()
 * starts the heartbeat; a tick that finds the link down, or a failed send, stops it and starts the
 * retry timer, which calls connect() again. The attempt counter ties these together and returns to
 * 0 on a connection or on received data.
 */
#include "core/socket/reconnectable_socket_util.h"

#include <QPointer>

#include "core/socket/socket_util.h"
#include "core/utils/when_called.h"

namespace tallora {

namespace {
constexpr quint32 kHeartbeat = 21;
}

ReconnectableSocketUtil::ReconnectableSocketUtil(QObject* parent)
    : QObject(parent), _socketUtil(new SocketUtil(this)) {
  QObject::connect(_socketUtil, &SocketUtil::received, this, [this] { _resetReconnectAttempts(); });
  QObject::connect(_socketUtil, &SocketUtil::connectionLost, this, [this] {
    if (!disposed) Q_EMIT connectionLost();
  });
}

// The timers live in TimerSource and their callbacks hold `this`, so they must be cancelled before
// the object goes.
ReconnectableSocketUtil::~ReconnectableSocketUtil() {
  _stopHeartbeat();
  _stopReconnectTimer();
}

bool ReconnectableSocketUtil::isConnected() const { return _socketUtil->connected(); }

QCoro::Task<bool> ReconnectableSocketUtil::connect() {
  if (disposed) co_return false;
  // The object can be deleted or disposed of while the connection is being made, so both are
  // checked before any member is used again.
  QPointer<ReconnectableSocketUtil> self(this);
  auto connecting = _socketUtil->connect();
  const bool ok = co_await connecting;
  if (!self || disposed) co_return false;
  if (ok) {
    _onConnected();
    co_return true;
  }
  // A failed first connection also starts the retries, so up to six connections are tried in all.
  _handleDisconnect();
  co_return false;
}

QCoro::Task<> ReconnectableSocketUtil::reconnect() {
  auto connecting = connect();
  co_await connecting;
}

void ReconnectableSocketUtil::dispose() {
  // Set first, so that closing the socket below neither emits connectionLost nor starts a retry.
  disposed = true;
  _stopReconnectTimer();
  _stopHeartbeat();
  _socketUtil->_handleDisconnect();
  _socketUtil->dispose();
}

void ReconnectableSocketUtil::_onConnected() {
  _resetReconnectAttempts();
  _startHeartbeat();
  Q_EMIT connectedToRelay();
}

void ReconnectableSocketUtil::_startHeartbeat() {
  // Stops a running heartbeat first, so that there is never more than one timer.
  _stopHeartbeat();
  _heartbeatTimer = TimerSource::instance().start(heartbeatInterval, true, [this] {
    if (_socketUtil->connected())
      _sendHeartbeat();
    else
      _handleDisconnect();
  });
}

void ReconnectableSocketUtil::_stopHeartbeat() {
  if (_heartbeatTimer) TimerSource::instance().cancel(_heartbeatTimer);
  _heartbeatTimer = 0;
}

void ReconnectableSocketUtil::_sendHeartbeat() {
  if (const auto error = _socketUtil->sendItem(CommunicationItem(kHeartbeat))) {
    qCWarning(lcLink).noquote() << "发送心跳包失败: " + *error;
    _handleDisconnect();
  }
}

void ReconnectableSocketUtil::_handleDisconnect() {
  // Without a heartbeat no further tick can come in and restart the wait. The next successful
  // connection starts it again.
  _stopHeartbeat();
  if (disposed) return;
  // After the fifth attempt nothing more is scheduled; a new connect() from outside is then
  // needed.
  if (_reconnectAttempts >= maxReconnectAttempts) {
    qCWarning(lcLink) << "达到最大重连次数，停止重连";
    return;
  }
  _startReconnectTimer();
}

void ReconnectableSocketUtil::_startReconnectTimer() {
  _stopReconnectTimer();
  ++_reconnectAttempts;
  qCInfo(lcLink).noquote() << QStringLiteral("尝试重连 (%1/%2)").arg(_reconnectAttempts).arg(maxReconnectAttempts);
  _reconnectTimer = TimerSource::instance().start(reconnectInterval, false, [this] {
    // This one-shot timer has fired, so its id is dropped before connect() could try to cancel it.
    _reconnectTimer = 0;
    if (disposed) return;
    runDetached(reconnect(), "relay reconnect");
  });
}

void ReconnectableSocketUtil::_stopReconnectTimer() {
  if (_reconnectTimer) TimerSource::instance().cancel(_reconnectTimer);
  _reconnectTimer = 0;
}

void ReconnectableSocketUtil::_resetReconnectAttempts() {
  _reconnectAttempts = 0;
  _stopReconnectTimer();
}

}  // namespace tallora
