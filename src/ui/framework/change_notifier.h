#pragma once

// Form pages attach listeners to their change notifiers (text controllers and the like) for
// the page's lifetime, and dispose the notifiers when the page closes.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <functional>

namespace tallora {

class ChangeNotifier : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void notifyListeners() { Q_EMIT changed(); }

 Q_SIGNALS:
  void changed();
};

using ChangeNotifierMap =
    QList<QPair<QPointer<ChangeNotifier>, std::optional<QList<std::function<void()>>>>>;

class ChangeNotifierMixin {
 public:
  virtual ~ChangeNotifierMixin() = default;
  // The host's notifiers and their listeners.
  virtual ChangeNotifierMap changeNotifier() = 0;

  // Attaches the listeners (a page base calls it before its presenter is made).
  void attachChangeNotifiers();
  // Detaches the listeners and disposes the notifiers.
  void disposeChangeNotifiers();

 private:
  ChangeNotifierMap changeNotifierMap_;
  QList<QMetaObject::Connection> connections_;
  bool attached_ = false;
};

}  // namespace tallora
