#pragma once

// The store's time-slot offers: the list ("/OfferActivityMain") and the page that enables
// several at once ("/OfferActivityEnableMain"). Both show the session's cached offers,
// enabled ones first, and never fetch the list themselves.

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store_offer_activity_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/offer/offer_cells.h"

namespace tallora {

class OfferActivityPagePresenter
    : public BaseListPagePresenter<ListIMvpView<StoreOfferActivityEntity>, StoreOfferActivityEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;

  // The ids of the offers that were enabled when the rows were last filled.
  QList<qint64> enabledIds;

  // The rows from the cache (sorted there first: enabled offers come first); `page` is
  // not used.
  void requestData(int page) override;
  // Enables exactly the offers `ids` on the server; true on success (a failure is shown),
  // none when the page closed meanwhile.
  QCoro::Task<std::optional<bool>> updateEnable(QList<qint64> ids);
};

class OfferActivityMainPage : public BaseMainPageState<StoreOfferActivityEntity> {
  Q_OBJECT
 public:
  explicit OfferActivityMainPage(QWidget* parent = nullptr);

  QString getTitle() override;
  QString getMenuTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<StoreOfferActivityEntity>> cells_ = list_columns::shown(offer_cells::activities());
  EditRoute getEditRoute() override;
  QWidget* createBuildItem(int index) override;
  void initEventBus() override;
  // The menu "操作菜单": add, enable several, the help text.
  void onTapAdd() override;
  // Opens the editor in view mode, telling it which offers are enabled.
  void onTapEdit(const StoreOfferActivityEntity& item, int index) override;

  // The route a row opens.
  QString editRouteFor() const;
  // The add route (the action is added when it opens): the new offer, once enabled, joins
  // the offers enabled now.
  OfferActivityEditRoute addRoute() const;
  static QString helpText();

 protected:
  BasePresenter* createPresenter() override;
};

class OfferActivityEnableMainPage : public BaseMainPageState<StoreOfferActivityEntity> {
  Q_OBJECT
 public:
  explicit OfferActivityEnableMainPage(QWidget* parent = nullptr);

  QString getTitle() override;
  QString getMenuTitle() override;
  QWidget* createBuildItem(int index) override;
  // Ticks or unticks the row's offer (the page's copy; the cache follows a successful save).
  void onTapEdit(const StoreOfferActivityEntity& item, int index) override;
  // "确定": enables the ticked offers.
  void onTapAdd() override;
  bool isRefreshEnabled() override { return false; }

  QList<qint64> tickedIds() const;

 protected:
  BasePresenter* createPresenter() override;

 private:
  QCoro::Task<> confirm();
  void toggle(int index);
  bool saving_ = false;
};

// Whether the user may manage offers; otherwise "无此权限" is shown.
bool offerRightOrTell();

}  // namespace tallora
