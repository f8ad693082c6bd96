#pragma once

// The per-service schemes of a title's rules: the service list of a scheme (ServiceDetailRoute,
// `type` the scheme's number, a `ServiceScheme`), with the commission every service of the
// store has under it, and the pages of one service (FixedDeDuctPerServiceRoute,
// RatioDeductPerServiceRoute, RatioPairDectForPriceRoute; the ladder is
// LadderDeductPerserviceRoute{.per = "1"}). Like the other rules pages they work on the
// editor's one rules object and send nothing; the list's "保存" checks that every service has
// a commission and hands the rules back.

#include <QList>

#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/staff/deduct_rules_page.h"
#include "ui/pages/staff/staff_cells.h"
#include "ui/pages/staff/staff_routes.h"

namespace tallora {

// The per-service schemes by the number their list is opened with.
enum class ServiceScheme { fixedAmounts = 0, ladders = 2, ratios = 4, amountsOrPercentages = 6 };

class ServicePage : public BaseMainPageState<ServiceItemEntity> {
  Q_OBJECT
 public:
  explicit ServicePage(ServiceDetailRoute route, QWidget* parent = nullptr);

  const DeductRules& rules() const { return rules_; }
  QString getTitle() override { return QStringLiteral("服务所对应提成"); }
  QString getMenuTitle() override { return QString(); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  QWidget* buildFooter() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const ServiceItemEntity& item, int index) override;
  void keyCtrlS2SaveData() override;

  // The rows of the narrow layout: copies of the store's services, the services counted
  // together into a ladder standing in their lead's row.
  QList<ServiceItemEntity> getItems() const;
  // The commission text of one service under the scheme.
  QString getDescription(qint64 serviceId) const;
  // Opens the commission page of one service.
  void pushNext(const ServiceItemEntity& service);
  // "保存": the check, then the rules back.
  void save();

 protected:
  BasePresenter* createPresenter() override;

 private:
  void close();

  PageMode action_;
  ServiceScheme type_;
  DeductRules rules_;
  const QList<ListColumn<ServiceItemEntity>> cells_ =
      list_columns::shown(staff_cells::serviceCommissions(qint64(type_)));
};

// A service's six values of the fixed or the ratio scheme.
class PerServiceDeductPage : public DeductFieldsPage {
  Q_OBJECT
 public:
  PerServiceDeductPage(PageMode action, DeductRules rules, bool ratio, QWidget* parent = nullptr);

 protected:
  QString pageTitle() const override;
  void leadingRows(KeyedRows& rows) override;
  QString openingText(const DeductField& f) const override;
  void store(const QStringList& texts) override;

 private:
  bool ratio_;
  QString serviceId_;
  QString serviceName_;
};

class FixedDeductPerServicePage : public PerServiceDeductPage {
  Q_OBJECT
 public:
  explicit FixedDeductPerServicePage(FixedDeDuctPerServiceRoute route, QWidget* parent = nullptr)
      : PerServiceDeductPage(route.action, std::move(route.rules), false, parent) {}
};

class RatioDeductPerServicePage : public PerServiceDeductPage {
  Q_OBJECT
 public:
  explicit RatioDeductPerServicePage(RatioDeductPerServiceRoute route, QWidget* parent = nullptr)
      : PerServiceDeductPage(route.action, std::move(route.rules), true, parent) {}
};

// How a service's six values pay: fixed amounts, or percentages of the income.
enum class PairWay { amounts, percentages };

// A service's six amounts or percentages: one way (提成方式) for all six.
class RatioPairDeductEditPage : public DeductFieldsPage {
  Q_OBJECT
 public:
  explicit RatioPairDeductEditPage(RatioPairDectForPriceRoute route, QWidget* parent = nullptr);

  PairWay way = PairWay::amounts;
  void setWay(PairWay way);

 protected:
  QString pageTitle() const override;
  void leadingRows(KeyedRows& rows) override;
  QString openingText(const DeductField& f) const override;
  void store(const QStringList& texts) override;

 private:
  QString serviceId_;
  QString serviceName_;
};

}  // namespace tallora
