#pragma once

// The check lists and the tag list of the WeChat reservation shop, all over cached lists,
// none requested when they open:
// - "可预约技师配置" ("WechatEmployeeSubscribe") and "可预约服务项目设置"
//   ("WechatServiceSubscribeMain") save which technicians and services customers may book;
// - "员工可预约服务项目" ("WehchatEmployeeServiceSubscribe") and "员工标签"
//   ("WehchatEmployeeTags") edit one technician's services and tags and hand them back to
//   the technician page, which posts them.
// The rows are copies: ticking never writes the cached records, whose `subscribable` and
// `hideInWechat` change only after the server accepted a save.

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

class MyButton;

// A check list over copies of cached rows: each row a check box over its `checked`. P, the
// page's presenter, posts the ticks where the page saves them (`saveTicks`).
template <class T, class P>
class WechatTickListPage : public BaseMainPageState<T> {
 public:
  using BaseMainPageState<T>::BaseMainPageState;

  QWidget* createBuildItem(int index) override {
    const T* row = this->rowAt(index);
    if (!row) return nullptr;
    return new CheckBoxButton(tickLabel(*row), row->checked, [this, index](bool on) { setTicked(index, on); });
  }
  // The tick of row `index` changed on the page's copy.
  void setTicked(int index, bool on) {
    ListRows<T>* rows = this->provider.items;
    if (!rows || index < 0 || index >= rows->size()) return;
    T row = rows->at(index);
    row.checked = on;
    rows->replace(index, row);
  }

 protected:
  virtual QString tickLabel(const T& row) const = 0;
  // Posts the ticks once at a time; once saved, `tip` and the page closes.
  QCoro::Task<> saveTicks(QString tip) {
    auto* p = this->template presenterAs<P>();
    if (!p || saving_) co_return;
    saving_ = true;
    auto saving = p->updateSubscribeList();
    const std::optional<bool> saved = co_await saving;
    if (!saved) co_return;  // the page closed
    saving_ = false;
    if (!*saved) co_return;
    auto showing = pageTip(this, std::move(tip));
    if (co_await showing) NavigatorUtils::goBack(this);
  }
  bool saving() const { return saving_; }

 private:
  bool saving_ = false;
};

// ---- bookable technicians ----

class WeChatEmployeeSubscribePresenter
    : public BaseListPagePresenter<ListIMvpView<EmployeeItemEntity>, EmployeeItemEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  void requestData(int page) override;
  // Posts the changes ("subscribes", "unsubscribe"); true once saved, none when the page
  // closed meanwhile.
  QCoro::Task<std::optional<bool>> updateSubscribeList();
};

class WeChatEmployeeSubscribePage : public WechatTickListPage<EmployeeItemEntity, WeChatEmployeeSubscribePresenter> {
  Q_OBJECT
 public:
  explicit WeChatEmployeeSubscribePage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("可预约技师配置"); }
  void onTapAdd() override;

 protected:
  BasePresenter* createPresenter() override { return new WeChatEmployeeSubscribePresenter(); }
  QString tickLabel(const EmployeeItemEntity& e) const override { return e.getItem(); }
};

// ---- services shown in the shop ----

class WeChatServiceSubscribePresenter
    : public BaseListPagePresenter<ListIMvpView<ServiceItemEntity>, ServiceItemEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  void requestData(int page) override;
  // Posts every unticked service ("ids"); true once saved, none when the page closed
  // meanwhile.
  QCoro::Task<std::optional<bool>> updateSubscribeList();
};

class WeChatServiceSubscribePage : public WechatTickListPage<ServiceItemEntity, WeChatServiceSubscribePresenter> {
  Q_OBJECT
 public:
  explicit WeChatServiceSubscribePage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("可预约服务项目设置"); }
  QString getMenuTitle() override { return QStringLiteral("保存"); }
  void onTapAdd() override;

 protected:
  BasePresenter* createPresenter() override { return new WeChatServiceSubscribePresenter(); }
  QString tickLabel(const ServiceItemEntity& s) const override { return s.item.value_or(QString()); }
};

// ---- one technician's bookable services ----

class WeChatEmployeeSettingServiceSubscribePresenter
    : public BaseListPagePresenter<ListIMvpView<ServiceItemEntity>, ServiceItemEntity> {
  Q_OBJECT
 public:
  explicit WeChatEmployeeSettingServiceSubscribePresenter(QList<qint64> ids, QObject* parent = nullptr)
      : BaseListPagePresenter(parent), ids_(std::move(ids)) {}
  void requestData(int page) override;
  // The ticked ids in list order.
  QList<qint64> tickedIds() const;

 private:
  QList<qint64> ids_;
};

class WeChatEmployeeSettingServiceSubscribePage
    : public WechatTickListPage<ServiceItemEntity, WeChatEmployeeSettingServiceSubscribePresenter> {
  Q_OBJECT
 public:
  explicit WeChatEmployeeSettingServiceSubscribePage(WechatEmployeeServiceSubscribeRoute route, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("员工可预约服务项目"); }
  // Closes the page with the ticked ids.
  void onTapAdd() override;

 protected:
  BasePresenter* createPresenter() override { return new WeChatEmployeeSettingServiceSubscribePresenter(ids_); }
  QString tickLabel(const ServiceItemEntity& s) const override { return s.item.value_or(QString()); }

 private:
  QList<qint64> ids_;
};

// ---- one technician's tags ----

class WeChatEmployeeSettingTagsPresenter
    : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit WeChatEmployeeSettingTagsPresenter(QStringList tags, QObject* parent = nullptr)
      : BaseListPagePresenter(parent), tags_(std::move(tags)) {}
  void requestData(int page) override;
  QStringList updateTags() const;

 private:
  QStringList tags_;
};

class WeChatEmployeeSettingTagsPage : public BaseMainPageState<ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit WeChatEmployeeSettingTagsPage(WechatEmployeeTagsRoute route, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("员工标签"); }
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  // The input dialog "标签"; the text is appended.
  void onTapAdd() override;
  void onTapEdit(const ObjectItemEntity& item, int index) override;
  // Closes the page with the tags in their order.
  void save();

 protected:
  BasePresenter* createPresenter() override { return new WeChatEmployeeSettingTagsPresenter(tags_); }

 private:
  QStringList tags_;
};

}  // namespace tallora
