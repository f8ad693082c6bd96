/*
 * Supplies the declared service list that the template list page shows, and a sample search dialog
 * that discards its input.
 */
#include "ui/pages/default/template_main_page.h"

#include "core/endpoints/catalogue_endpoints.h"
#include "ui/framework/utils.h"

namespace tallora {

namespace {

QueryList<ServiceItemEntity> templateList() {
  QueryList<ServiceItemEntity> d;
  d.title = QStringLiteral("模板界面");
  d.url = endpoints::kServiceQuerylist.url();
  // A default route carries kAdd and no service, so this text on its own stands for adding.
  d.editPage = routeText(TemplateEditRoute{});
  return d;
}

}  // namespace

TemplateMainPage::TemplateMainPage(QWidget* parent) : QueryListPage(templateList(), parent) {}

void TemplateMainPage::onSearch() {
  InputDialogOptions o;
  o.hintText = QStringLiteral("请输入会员的卡号或姓名或姓名首字母或电话号码");
  o.max = 11;
  Utils::showInputDialog(this, [](const QString&) {}, QStringLiteral("会员查询"), o);
}

}  // namespace tallora
