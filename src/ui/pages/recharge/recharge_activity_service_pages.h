#pragma once

// The service lines of one recharge activity or one recharge, edited in memory: the list
// ("/RechargeActivityServiceList", `action` 2 read-only) hands the whole list back on "保存",
// the line editor ("/RechargeActivityServiceEdit") one line or DELETE. A line is either a
// gift (count and valid days) or, with the once-card flag, a package line (count and total
// price). Nothing is sent: the opener stores the list with its activity or charge.

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/once_card_info_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/recharge/recharge_routes.h"

namespace tallora {

class ClickItem;
class TextEditController;

namespace service_line {

// A typed count in whole tenths, read from its digits ("2.3" is 23, "1.55" 15); none for an
// empty, unreadable or not positive count.
std::optional<qint64> tenthsOf(const QString& text);
// Tenths as the field shows them: "6", "1.5".
QString countText(qint64 tenths);
// The price of one time in fen for a whole-yuan total over `tenths` (above 0), halves away
// from zero: 100 yuan over 15 tenths is 6667.
qint64 unitPriceFen(qint64 totalYuan, qint64 tenths);
// The name the list shows for a line: the session's service name, else the line's own.
QString nameOf(const OnceCardInfoEntity& line);

}  // namespace service_line

class RechargeActivityPageServicePresenter
    : public BaseListPagePresenter<ListIMvpView<OnceCardInfoEntity>, OnceCardInfoEntity> {
  Q_OBJECT
 public:
  explicit RechargeActivityPageServicePresenter(QList<OnceCardInfoEntity> lines) : lines_(std::move(lines)) {}
  // The lines it was given as a loaded first page; nothing is requested.
  void requestData(int page) override;

 private:
  QList<OnceCardInfoEntity> lines_;
};

class RechargeActivityServiceMainPage : public BaseMainPageState<OnceCardInfoEntity> {
  Q_OBJECT
 public:
  explicit RechargeActivityServiceMainPage(RechargeActivityServiceListRoute route, QWidget* parent = nullptr);

  bool readOnly() const { return action_ == PageMode::kViewing; }
  QString getTitle() override { return QStringLiteral("服务项目次数"); }
  QString getMenuTitle() override;
  EditRoute getEditRoute() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  bool isRefreshEnabled() override { return false; }
  // "添加": the editor on a new line.
  void onTapAdd() override;
  // The new line goes last and takes the focus.
  void onAddCallback(const OnceCardInfoEntity& item) override;
  std::optional<QVariant> getEditRoutePageArguments(const OnceCardInfoEntity& item) override;
  // "保存": closes with the lines shown, in their order.
  void _onSave();
  // The lines shown.
  QList<OnceCardInfoEntity> lines() const;

 protected:
  BasePresenter* createPresenter() override { return new RechargeActivityPageServicePresenter(args_.infos); }

 private:
  ChargeActivityServiceArguments arguments(const OnceCardInfoEntity& line) const;

  PageMode action_ = PageMode::kAdd;
  ChargeActivityServiceArguments args_;
};

class RechargeActivityServiceEditPage : public BaseUpdateChangeState<OnceCardInfoEntity> {
  Q_OBJECT
 public:
  explicit RechargeActivityServiceEditPage(RechargeActivityServiceEditRoute route, QWidget* parent = nullptr);

  // The chosen service (id 0: none) and the services the other lines hold.
  qint64 serviceId = 0;
  QString serviceName;
  QList<qint64> otherIds;

  bool onceCard() const { return args_.onceCard; }
  TextEditController* countField() const { return count_; }
  TextEditController* priceField() const { return price_; }
  TextEditController* daysField() const { return days_; }
  ClickItem* serviceRow() const;
  // The services the picker offers: not another line's, not the chosen one.
  QList<qint64> excludedServiceIds() const;
  void chooseService(qint64 id, const QString& name);
  // The checks, then the line back to the list.
  void saveOrUpdate();
  QString getActionName() const override { return QStringLiteral("删除"); }
  // "删除": after the question the page closes with DELETE; nothing is sent.
  void onTapMenu() override;

 protected:
  BasePresenter* createPresenter() override;
  OnceCardInfoEntity getItem() override { return args_.item; }
  PageMode getPageMode() override { return kEditing; }
  // Only the button saves.
  void onSaveOrUpdate() override {}
  QString deleteUrl() const override { return {}; }
  QString recordKind() const override { return QStringLiteral("服务项目"); }
  QString recordName() const override { return item.serviceName.value_or(QString()); }
  void onPageModeChanged() override;
  void initState() override;

 private:
  QCoro::Task<> askDelete();
  void showServices();
  void showCounts();

  ChargeActivityServiceArguments args_;
  QPointer<ClickItem> service_;
  TextEditController* count_ = nullptr;
  TextEditController* price_ = nullptr;
  TextEditController* days_ = nullptr;
};

}  // namespace tallora

