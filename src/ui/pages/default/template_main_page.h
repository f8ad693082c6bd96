#pragma once

// The pattern of a list page (developer builds only, "/TemplateMain"): the store's services,
// each row opening "/TemplateEdit" for viewing, the add action opening it empty.

#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/default/default_routes.h"

namespace tallora {

class TemplateMainPagePresenter : public BaseListPagePresenter<ListIMvpView<ServiceItemEntity>, ServiceItemEntity> {
 protected:
  QString getBaseRequestUrl() override { return endpoints::kServiceQuerylist.url(); }
};

class TemplateMainPage : public BaseMainPageState<ServiceItemEntity> {
  Q_OBJECT
 public:
  using BaseMainPageState::BaseMainPageState;

  QString getTitle() override { return QStringLiteral("模板界面"); }
  QString getEditRoutePage() override { return routeText(TemplateEditRoute{}); }
  bool isShowSearch() override { return true; }
  // The member search dialog of the pattern; its text is not used.
  void onSearch() override;
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override { return new TemplateMainPagePresenter(); }
};

}  // namespace tallora
