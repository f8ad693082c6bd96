#pragma once

// "/CustomerMassSmsLog" ("群发短信记录"): the store's past broadcasts with their review state,
// paged from the account server. A refused broadcast ("审核未通过", "审核失败") opens
// "/CustomerMassSms" with its numbers and text; a send from there reloads the log.

#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/base_list_page.h"

namespace tallora {

class CustomerMassSmsLogPresenter
    : public BaseListPagePresenter<ListIMvpView<SMSExamineLogEntity>, SMSExamineLogEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  // The page's broadcasts ("page", "cloudId") from the account server.
  void requestData(int page) override;
};

class CustomerMassSmsLogPage : public BaseMainPageState<SMSExamineLogEntity> {
  Q_OBJECT
 public:
  using BaseMainPageState::BaseMainPageState;

  QString getTitle() override { return QStringLiteral("群发短信记录"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const SMSExamineLogEntity& item, int index) override;
  // Whether a row opens the mass SMS page again.
  static bool canResend(const SMSExamineLogEntity& item);

 protected:
  BasePresenter* createPresenter() override { return new CustomerMassSmsLogPresenter(); }
};

}  // namespace tallora
