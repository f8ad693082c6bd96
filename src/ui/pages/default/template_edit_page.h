#pragma once

// The pattern of an edit page (developer builds only, "/TemplateEdit"): the edit-page mixin
// over a service, one sample of every standard input row, selection row and dialog, and the
// house rules for developers at its foot. It sends no request of its own.

#include <QMap>
#include <QPointer>
#include <QVariant>

#include "ui/pages/default/default_routes.h"
#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyButton;
class SemanticsTextField;

// The view the presenter talks to: the page itself (it asks nothing beyond the progress).
using TemplateEditIMvpView = IMvpView;

class TemplateEditPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;
};

class TemplateEditPage : public BaseUpdateChangeState<ServiceItemEntity> {
  Q_OBJECT
 public:
  explicit TemplateEditPage(TemplateEditRoute route, QWidget* parent = nullptr);

  qint64 serviceId() const { return item.id.value_or(0); }
  QString titleText() const;
  // The values chosen in the sample rows ("item1" … "item10").
  const QMap<QString, QVariant>& sampleValues() const { return sampleValues_; }
  void setSample(const QString& key, const QVariant& value);
  MyButton* saveButton() const { return save_; }
  // The sample row of that label.
  ClickItem* row(const QString& label) const;
  SemanticsTextField* messageField() const { return message_; }
  // "保存": the tip, then the page closes with its service unchanged.
  void save();

 protected:
  BasePresenter* createPresenter() override { return new TemplateEditPresenter(); }
  ServiceItemEntity getItem() override { return entity_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  // The app bar's save and Ctrl+S run the page's save.
  void onSaveOrUpdate() override { save(); }
  QString deleteUrl() const override { return endpoints::kServiceDelete.url(); }
  void onPageModeChanged() override;
  void initState() override;

 private:
  void build();
  void refreshRows();
  void pickAssignType(const QString& key);
  void pickDate(const QString& key, int action);
  QString valueText(const QString& key, const QString& placeholder) const;

  PageMode action_;
  ServiceItemEntity entity_;
  QMap<QString, QVariant> sampleValues_;
  QMap<QString, QPointer<ClickItem>> rows_;
  QPointer<ClickMultipleItem> remark_;
  QPointer<ClickItem> toggle_;
  SemanticsTextField* message_ = nullptr;
  MyButton* save_ = nullptr;
  MyAppBar* bar_ = nullptr;
  bool built_ = false;
};

}  // namespace tallora
