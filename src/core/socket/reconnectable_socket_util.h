#pragma once

// Keeps the relay connection alive: a heartbeat every 30 s, and after a loss (seen at the
// next heartbeat tick) up to five reconnection attempts 3 s apart. Its SocketUtil lives as
// long as it does, so listeners on the receive stream stay attached across reconnections.

#include <QObject>
#include <functional>

#include <qcoro/qcorotask.h>

#include "core/utils/clock.h"

namespace tallora {

class SocketUtil;

class ReconnectableSocketUtil : public QObject {
  Q_OBJECT
 public:
  static constexpr int maxReconnectAttempts = 5;
  static constexpr qint64 reconnectInterval = 3'000;
  static constexpr qint64 heartbeatInterval = 30'000;

  explicit ReconnectableSocketUtil(QObject* parent = nullptr);
  ~ReconnectableSocketUtil() override;

  SocketUtil* socketUtil() const { return _socketUtil; }
  bool isConnected() const;
  int reconnectAttempts() const { return _reconnectAttempts; }

  // False at once when disposed.
  QCoro::Task<bool> connect();
  // Final: timers stopped, connection closed, receive stream closed.
  void dispose();

 Q_SIGNALS:
  // Every successful connection, the first and each reconnection.
  void connectedToRelay();
  // The connection was lost; the reconnect attempts start at the next heartbeat tick.
  // Not emitted by dispose().
  void connectionLost();

 private:
  QCoro::Task<> reconnect();
  void _onConnected();
  void _startHeartbeat();
  void _stopHeartbeat();
  void _sendHeartbeat();
  void _handleDisconnect();
  void _startReconnectTimer();
  void _stopReconnectTimer();
  void _resetReconnectAttempts();

  SocketUtil* _socketUtil;
  TimerSource::TimerId _reconnectTimer = 0;
  TimerSource::TimerId _heartbeatTimer = 0;
  int _reconnectAttempts = 0;
  bool disposed = false;
};

}  // namespace tallora
