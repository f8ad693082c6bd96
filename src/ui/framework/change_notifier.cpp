#include "ui/framework/change_notifier.h"

namespace tallora {

void ChangeNotifierMixin::attachChangeNotifiers() {
  if (attached_) return;
  attached_ = true;
  changeNotifierMap_ = changeNotifier();
  for (const auto& [notifier, listeners] : changeNotifierMap_) {
    if (!notifier || !listeners || listeners->isEmpty()) continue;
    for (const auto& fn : *listeners)
      connections_ << QObject::connect(notifier, &ChangeNotifier::changed, notifier, fn);
  }
}

void ChangeNotifierMixin::disposeChangeNotifiers() {
  if (!attached_) return;
  attached_ = false;
  for (const auto& c : connections_) QObject::disconnect(c);
  connections_.clear();
  for (const auto& [notifier, listeners] : changeNotifierMap_)
    if (notifier) notifier->deleteLater();
  changeNotifierMap_.clear();
}

}  // namespace tallora
