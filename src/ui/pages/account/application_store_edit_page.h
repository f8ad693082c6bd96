#pragma once

// "/application": the join application "入店申请" for the boss of the chosen store to decide,
// with the applicant's particulars. The edit-page mixin gives the save action and Ctrl+S.

#include <QPointer>

#include "core/entity/zelto/application_entity.h"
#include "core/enums/gender.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/account/account_routes.h"
#include "ui/pages/base/base_update_change_state.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;

class ApplicationStoreEditPage : public BaseUpdateChangeState<ApplicationEntity> {
  Q_OBJECT
 public:
  explicit ApplicationStoreEditPage(ApplicationStoreEditRoute route, QWidget* parent = nullptr);

  const ApplicationJoinBindData& bind() const { return bind_; }
  Gender gender() const { return gender_; }
  QString remark() const { return remark_; }
  void setGender(Gender g);
  void setRemark(const QString& text);
  ClickItem* genderRow() const;
  ClickMultipleItem* remarkRow() const;
  // The form the application sends.
  Json applicationForm() const;

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  ApplicationEntity getItem() override { return {}; }
  PageMode getPageMode() override { return kEditing; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  void initState() override;

 private:
  QCoro::Task<> send();
  void build();
  void selectGender();

  ApplicationJoinBindData bind_;
  Gender gender_ = Gender::SECRET;
  QString remark_;
  QPointer<ClickItem> genderRow_;
  QPointer<ClickMultipleItem> remarkRow_;
};

}  // namespace tallora
