#pragma once

// The pattern of a list page (developer builds only, "/TemplateMain"): the store's services,
// a declared query list, each row opening "/TemplateEdit" for viewing, the add action opening
// it empty.

#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/default/default_routes.h"

namespace tallora {

class TemplateMainPage : public QueryListPage<ServiceItemEntity> {
  Q_OBJECT
 public:
  explicit TemplateMainPage(QWidget* parent = nullptr);

  bool isShowSearch() override { return true; }
  // The member search dialog of the pattern; its text is not used.
  void onSearch() override;
};

}  // namespace tallora
