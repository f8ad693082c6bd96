#include "core/eventbus/event_bus.h"

#include <QMetaObject>
#include <algorithm>

namespace tallora {

EventBus& EventBus::instance() {
  static EventBus* bus = new EventBus;  // lives for the process; closed by onDestroy
  return *bus;
}

EventBus::SubscriptionId EventBus::subscribeAll(QObject* owner,
                                                std::function<void(const std::any&)> fn) {
  return addSubscriber(std::nullopt, owner, std::move(fn));
}

EventBus::SubscriptionId EventBus::addSubscriber(std::optional<std::type_index> type,
                                                 QObject* owner,
                                                 std::function<void(const std::any&)> fn) {
  if (closed_) return 0;
  const SubscriptionId id = nextId_++;
  subscribers_.push_back(std::make_shared<Subscriber>(
      Subscriber{id, type, QPointer<QObject>(owner), owner != nullptr, std::move(fn)}));
  if (owner) {
    QObject::connect(owner, &QObject::destroyed, this, [this, id] { cancel(id); });
  }
  return id;
}

void EventBus::cancel(SubscriptionId id) {
  subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(),
                                    [id](const auto& s) { return s->id == id; }),
                     subscribers_.end());
}

void EventBus::publishAny(std::type_index type, std::shared_ptr<std::any> event) {
  if (closed_) return;
  // Only those subscribed now receive it, later.
  std::vector<SubscriptionId> targets;
  for (const auto& s : subscribers_)
    if (!s->type || *s->type == type) targets.push_back(s->id);
  if (targets.empty()) return;
  QMetaObject::invokeMethod(
      this, [this, type, event, t = std::move(targets)] { deliver(type, event, t); },
      Qt::QueuedConnection);
}

void EventBus::deliver(std::type_index, std::shared_ptr<std::any> event,
                       std::vector<SubscriptionId> targets) {
  for (SubscriptionId id : targets) {
    if (closed_) return;
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [id](const auto& s) { return s->id == id; });
    if (it == subscribers_.end()) continue;
    std::shared_ptr<Subscriber> s = *it;  // a callback may cancel itself
    if (s->hasOwner && !s->owner) continue;
    s->fn(*event);
  }
}

void EventBus::onDestroy() {
  closed_ = true;
  subscribers_.clear();
}

}  // namespace tallora
