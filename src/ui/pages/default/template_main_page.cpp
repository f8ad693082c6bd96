#include "ui/pages/default/template_main_page.h"

#include "ui/framework/base_list_item.h"
#include "ui/framework/utils.h"

namespace tallora {

void TemplateMainPage::onSearch() {
  InputDialogOptions o;
  o.hintText = QStringLiteral("请输入会员的卡号或姓名或姓名首字母或电话号码");
  o.max = 11;
  Utils::showInputDialog(this, [](const QString&) {}, QStringLiteral("会员查询"), o);
}

QWidget* TemplateMainPage::createBuildItem(int index) {
  const ServiceItemEntity* row = rowAt(index);
  if (!row) return new QWidget();
  BaseListItem::Options o;
  o.item = row;
  const ServiceItemEntity item = *row;
  o.onTapMenu = [this, item, index] { onTapEditWithAction(item, index, 2); };
  return new BaseListItem(std::move(o));
}

}  // namespace tallora
