/*
 * Builds the default hooks on first use and hands out one shared, mutable instance, so replacing a
 * member through the returned reference changes what later callers run. Three defaults push a
 * placeholder page, one shows a button list in a dialog, and two do no work.
 */
#include "ui/pc/pending_hooks.h"

#include <QVBoxLayout>

#include "ui/common_view/not_found_page.h"
#include "ui/framework/elastic_dialog.h"
#include "ui/framework/navigator.h"
#include "ui/framework/theme.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/my_button.h"

namespace tallora {
namespace {

void openPlaceholder(QWidget* context, const QString& route) {
  Navigator* nav = Navigator::of(context);
  // Without a navigator for the context nothing opens, and the caller is not told.
  if (!nav) return;
  QWidget* page = new PendingRoutePage(route);
  nav->pushPage(page);
  nav->setRouteName(page, route);
}

// A plain list: one button per row, its description on a second line.
ElasticDialogRoute* plainSelectList(QWidget* context, const QString& title, const QList<ObjectItemEntity>& rows,
                                    std::function<void(const ObjectItemEntity&)> onSelect) {
  auto* column = new QWidget();
  auto* lay = new QVBoxLayout(column);
  lay->setContentsMargins(10, 6, 10, 6);
  lay->setSpacing(4);
  for (const ObjectItemEntity& row : rows) {
    // A row without an item still gets a button; item "A" with description "B" gives two lines, A
    // above B.
    QString text = row.item.value_or(QString());
    if (row.description && !row.description->isEmpty()) text += QLatin1Char('\n') + *row.description;
    auto* b = new MyButton(text);
    b->setFontSize(16);
    b->setTextColor(ThemeUtils::getTextColor());
    // Row and callback are captured by value because the buttons outlive this call and the list it
    // was given.
    b->setOnPressed([row, onSelect] {
      if (onSelect) onSelect(row);
    });
    lay->addWidget(b);
  }
  auto* frame = new BaseDialog(column, {}, title, [] {
    BaseDialog::Options o;
    o.hiddenBottomBtn = true;
    return o;
  }());
  auto* content = new ConfirmKeyCode({}, [frame] { frame->cancel(); }, frame);
  return showElasticDialog(content, context, false);
}

PendingHooks makeHooks() {
  PendingHooks h;
  h.updateShop = [](QWidget* context) { openPlaceholder(context, QStringLiteral("/updateShop")); };
  h.updateShopManager = [](QWidget* context) { openPlaceholder(context, QStringLiteral("/updateShopManager")); };
  // Finishes without suspending and yields no error, which stands for a completed load.
  h.commonServiceInit = []() -> QCoro::Task<std::optional<NetError>> { co_return std::nullopt; };
  h.showSelectList = plainSelectList;
  h.serviceCommands = [](QWidget* context) { openPlaceholder(context, QStringLiteral("指令")); };
  h.playEmpty = [] {};
  return h;
}

}  // namespace

PendingHooks& pendingHooks() {
  static PendingHooks hooks = makeHooks();
  return hooks;
}

}  // namespace tallora
