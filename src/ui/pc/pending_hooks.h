#pragma once

// Services the sign-in and the main frames call whose owners are not in the client yet.
// Each hook has a stand-in until its owner fills it: the store switch opens the shared
// placeholder page, the list selection is a plain list of buttons, the start-up load does
// nothing.

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/net/net_error.h"

class QWidget;

namespace tallora {

class ElasticDialogRoute;

struct PendingHooks {
  // DialogSelectUtils.updateShop and updateShopManager: the store switch.
  std::function<void(QWidget* context)> updateShop;
  std::function<void(QWidget* context)> updateShopManager;
  // CommonService.init: the start-up load; the failure of an awaited step, none when done.
  std::function<QCoro::Task<std::optional<NetError>>()> commonServiceInit;
  // A list dialog titled `title` that stays open after a choice; `onSelect` gets the row.
  std::function<ElasticDialogRoute*(QWidget* context, const QString& title, const QList<ObjectItemEntity>& rows,
                                    std::function<void(const ObjectItemEntity&)> onSelect)>
      showSelectList;
  // DialogSelectUtils.onSearch: the service command box of test mode.
  std::function<void(QWidget* context)> serviceCommands;
  // AudioPlayerUtils.playEmpty: readies the audio output.
  std::function<void()> playEmpty;
};

// The hooks, with their stand-ins filled in.
PendingHooks& pendingHooks();

}  // namespace tallora
