#pragma once

// Cancels every request started with it. A presenter owns one for its page's requests and
// cancels it when the page closes; the requests then end silently (code 1007).

#include <QObject>

namespace tallora {

class CancelToken : public QObject {
  Q_OBJECT
 public:
  explicit CancelToken(QObject* parent = nullptr) : QObject(parent) {}

  void cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    Q_EMIT cancelled();
  }
  bool isCancelled() const { return cancelled_; }

 Q_SIGNALS:
  void cancelled();

 private:
  bool cancelled_ = false;
};

}  // namespace tallora
