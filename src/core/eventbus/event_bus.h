#pragma once

// The one publish-and-subscribe bus. Subscribers name a record type and receive every
// published object of exactly that type, later, on the UI thread, in publishing order.
// A subscription ends when its owner is destroyed or when it is cancelled.

#include <QObject>
#include <QPointer>
#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace tallora {

class EventBus : public QObject {
  Q_OBJECT
 public:
  using SubscriptionId = quint64;

  // The bus; created on first use.
  static EventBus& instance();

  template <class T>
  void publish(T event) {
    publishAny(std::type_index(typeid(T)), std::make_shared<std::any>(std::move(event)));
  }

  // `owner` bounds the subscription's life; the callback never runs after it is destroyed.
  template <class T>
  SubscriptionId subscribe(QObject* owner, std::function<void(const T&)> fn) {
    return addSubscriber(std::type_index(typeid(T)), owner,
                         [f = std::move(fn)](const std::any& a) { f(*std::any_cast<T>(&a)); });
  }

  // Receives every published object.
  SubscriptionId subscribeAll(QObject* owner, std::function<void(const std::any&)> fn);

  void cancel(SubscriptionId id);

  // Closes the bus: subscriptions end and nothing is delivered afterwards.
  void onDestroy();
  bool isClosed() const { return closed_; }

 private:
  struct Subscriber {
    SubscriptionId id;
    std::optional<std::type_index> type;  // none: everything
    QPointer<QObject> owner;
    bool hasOwner;
    std::function<void(const std::any&)> fn;
  };

  EventBus() = default;
  SubscriptionId addSubscriber(std::optional<std::type_index> type, QObject* owner,
                               std::function<void(const std::any&)> fn);
  void publishAny(std::type_index type, std::shared_ptr<std::any> event);
  void deliver(std::type_index type, std::shared_ptr<std::any> event,
               std::vector<SubscriptionId> targets);

  std::vector<std::shared_ptr<Subscriber>> subscribers_;
  SubscriptionId nextId_ = 1;
  bool closed_ = false;
};

// The holder of the bus, under the names the rest of the client uses.
class EventBusManager {
 public:
  static EventBus& eventBus() { return EventBus::instance(); }
  static void onDestroy() { EventBus::instance().onDestroy(); }
};

// A subscription that ends with this handle (for code that is not a QObject).
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  explicit ScopedSubscription(EventBus::SubscriptionId id) : id_(id) {}
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ScopedSubscription(ScopedSubscription&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
    if (this != &o) {
      cancel();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~ScopedSubscription() { cancel(); }
  void cancel() {
    if (id_) EventBus::instance().cancel(std::exchange(id_, 0));
  }

 private:
  EventBus::SubscriptionId id_ = 0;
};

}  // namespace tallora
