#pragma once

// Partner stores: "/AliasStoreMain" ("合作店面管理") lists the stores of other boss accounts
// linked with this one; a partner opens "/AliasStoreServiceMain" ("我店服务"), this store's
// services, and a service opens "/AliasStorePriceEdit", the price a member of each of the
// partner's card types pays here for it. The prices are the store's settle prices, which the
// session keeps (GlobalInfo::serviceSettlePrices) and the price rules read.

#include <QList>
#include <QMap>

#include "core/endpoints/store_endpoints.h"
#include "core/entity/page_arguments.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/store.h"
#include "core/utils/money.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/catalogue/catalogue_cells.h"
#include "ui/pages/catalogue/price_fields_page.h"
#include "ui/pages/setting/setting_routes.h"

namespace tallora {

// The partners the server lists, without the current store and the account's own stores; a
// row opens the partner's services.
class AliasStoreMainPage : public QueryListPage<Store> {
  Q_OBJECT
 public:
  explicit AliasStoreMainPage(QWidget* parent = nullptr);
};

// This store's services as the session caches them, and the partner boss's card types.
class AliasStoreServicePricePresenter
    : public BaseListPagePresenter<ListIMvpView<ServiceItemEntity>, ServiceItemEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  void requestData(int page) override;
  // Replaces the card types with the answer's, once cards and time cards left out.
  void requestGradesByBossId(qint64 bossId);

  QList<CustomerGradeEntity> grades;
};

class AliasStoreServicePricePage : public BaseMainPageState<ServiceItemEntity> {
  Q_OBJECT
 public:
  explicit AliasStoreServicePricePage(AliasStoreServiceMainRoute route, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("我店服务"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const ServiceItemEntity& item, int index) override;

  qint64 aliasId() const { return aliasId_; }
  AliasStoreServicePricePresenter* pricePresenter() const { return presenterAs<AliasStoreServicePricePresenter>(); }
  // The editor's argument for the service: the title and one row per priced card type.
  PriceEditEntity priceRows(const ServiceItemEntity& service) const;

 protected:
  void initState() override;
  BasePresenter* createPresenter() override { return new AliasStoreServicePricePresenter(); }

 private:
  qint64 aliasId_;
  QString partnerName_;
  bool serviceFlag_ = false;
  QList<ListColumn<ServiceItemEntity>> cells_;
};

class AliasPriceEditPage : public PriceFieldsPage {
  Q_OBJECT
 public:
  explicit AliasPriceEditPage(AliasStorePriceEditRoute route, QWidget* parent = nullptr);

  // The first cached settle price of this service for the partner; none for a new one.
  static const ServiceSettlePriceEntity* cachedRow(qint64 serviceId, qint64 bossId);
  // The price per card type the save sends: each row's last number typed, else its shown
  // price.
  QList<QPair<qint64, Json>> prices() const;

 protected:
  QList<PriceFieldSpec> fieldSpecs() const override;
  void savePrices() override;
  void initState() override;

 private:
  QCoro::Task<> save();

  qint64 serviceId_;
  qint64 bossId_;
  PriceEditEntity args_;
  QMap<qint64, Money> values_;
  bool busy_ = false;
};

}  // namespace tallora
