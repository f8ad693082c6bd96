#pragma once

// The handle through which the notices reach an open reminder dialog: its reservation list
// page binds itself here while its state lives and unbinds when it goes.

#include <QList>
#include <functional>

#include "core/entity/zelto/reservation_entity.h"

namespace tallora {

class ReservationPageKey {
 public:
  // Set by the page: replaces the reservations it shows (a successful answer with these).
  std::function<void(const QList<ReservationEntity>&)> updateMessage;
  // Set by the page: closes the dialog that holds it.
  std::function<void()> closeDialog;
  // Set by the page: whether it is still in the window.
  std::function<bool()> mounted;

  // The page's state exists.
  bool alive() const { return static_cast<bool>(updateMessage); }
  bool isMounted() const { return alive() && (!mounted || mounted()); }
  // The page's state ended.
  void unbind() {
    updateMessage = {};
    closeDialog = {};
    mounted = {};
  }
};

}  // namespace tallora
