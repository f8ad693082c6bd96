#include "ui/pages/catalogue/option_switch_menu.h"

#include <QPointer>
#include <memory>

#include "core/endpoints/store_endpoints.h"
#include "core/global/store_option_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

QString stateText(ZELKIOption o) {
  return StoreOptionUtils::getOptionByKey(o).toBool() ? QStringLiteral("已启用") : QStringLiteral("未启用");
}

QCoro::Task<> flip(OptionSwitch s, std::shared_ptr<ListSelectDialogKey> key, int index) {
  const bool on = !StoreOptionUtils::getOptionByKey(s.option).toBool();
  auto saving = StoreOptionUtils::saveOptionStringByKey(s.option, on ? QStringLiteral("true") : QStringLiteral("false"),
                                                        {.requestUrl = endpoints::kStoreSetoption.url()});
  const bool saved = co_await saving;
  if (!saved) co_return;
  Toast::show(on ? s.onToast : s.offToast);
  if (key->dialog) {
    const QList<ObjectItemEntity*> rows = key->dialog->items();
    if (index < rows.size()) rows[index]->description = stateText(s.option);
    key->dialog->rebuild();
  }
  if (s.afterSaved) s.afterSaved();
}

}  // namespace

void showOptionSwitchMenu(QWidget* page, QList<OptionSwitch> switches, QList<MenuAction> actions) {
  QList<ObjectItemEntity> rows;
  for (int i = 0; i < switches.size(); ++i) {
    ObjectItemEntity r(-(i + 1), switches[i].title);
    r.description = stateText(switches[i].option);
    rows << r;
  }
  for (int i = 0; i < actions.size(); ++i) rows << ObjectItemEntity(i, actions[i].title);
  auto key = std::make_shared<ListSelectDialogKey>();
  ListSelectWithItemOptions o;
  o.needBack = false;  // a switch leaves the menu open
  o.key = key;
  DialogSelectUtils::showListSelectWithItemDialog(
      page, QStringLiteral("操作菜单"), rows,
      [switches, actions, key](const ObjectItemEntity& row) {
        const qint64 id = row.id.value_or(0);
        if (id < 0) {
          const int i = int(-id - 1);
          if (i < switches.size()) runDetached(flip(switches[i], key, i), "option switch");
          return;
        }
        if (id >= actions.size()) return;
        if (key->dialog) NavigatorUtils::goBack(key->dialog);
        if (actions[id].run) actions[id].run();
      },
      std::move(o));
}

}  // namespace tallora
