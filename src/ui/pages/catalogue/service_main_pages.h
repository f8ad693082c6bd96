#pragma once

// The service lists over the session's caches: the chain's catalogue ("/ServiceMain"
// "服务项目管理", with search, add and the editor) and the services this store offers in its
// order ("/StoreServiceMain" "本店服务", saved with "api/store/updateservicelist.do"), and the
// store's services for a title's commission pages (`ServicePresenter`).

#include <QList>
#include <optional>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/service_item_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/catalogue/catalogue_cells.h"
#include "ui/pages/catalogue/catalogue_routes.h"

namespace tallora {

class TextEditController;
class TextFieldItem;

namespace service_search {

// A service stays under a search text when its name or remark holds the text, or its
// pinyin initials hold it in lower case; an empty text keeps every service.
bool matches(const ServiceItemEntity& s, const QString& text);
QList<ServiceItemEntity> filter(const QList<ServiceItemEntity>& rows, const QString& text);

}  // namespace service_search

using ServiceListPresenterBase = BaseListPagePresenter<ListIMvpView<ServiceItemEntity>, ServiceItemEntity>;

// The chain's services as the cache holds them, under the search text; no request.
class ServiceMainPagePresenter : public ServiceListPresenterBase {
  Q_OBJECT
 public:
  QString searchText;
  void requestData(int page) override;
  void onSearch(const QString& text);
};

// Which catalogue services this store offers and in which order. The order lives here
// until the save; the cache changes only once the server has taken it.
class StoreServiceMainPagePresenter : public ServiceListPresenterBase {
  Q_OBJECT
 public:
  // The order starts as the cached store services.
  StoreServiceMainPagePresenter();

  QList<qint64> order;
  QString searchText;

  // Copies of the catalogue: the store's services in its order, marked `checked`, then the
  // others in catalogue order.
  QList<ServiceItemEntity> findBasicService() const;
  void requestData(int page) override;
  void onSearch(const QString& text);

  // "加入本店" puts the service at the end of the store's services, "移出本店" takes it out.
  void showOrHide(bool show, qint64 serviceId);
  // A move changes the service's place in the store's order, whatever rows a search shows.
  void sortById(bool up, qint64 serviceId);
  bool canMoveUp(qint64 serviceId) const;
  bool canMoveDown(qint64 serviceId) const;
  // The store's services as the save sends them: the ids of the order that the catalogue
  // has, in order.
  QList<qint64> savedIds() const;
  // Posts the order; on success the cached store services follow it. True on success, none
  // when the page closed meanwhile.
  QCoro::Task<std::optional<bool>> updateServiceList();
};

// The store's services for a title's commission pages: copies of the cached store services
// with `type` (the record's column layout) set to the page's.
class ServicePresenter : public ServiceListPresenterBase {
  Q_OBJECT
 public:
  explicit ServicePresenter(int type) : type_(type) {}
  int type() const { return type_; }
  void requestData(int page) override;

 private:
  int type_;
};

// What both service lists share: the search row above the rows and the columns.
class ServiceListPage : public BaseMainPageState<ServiceItemEntity> {
  Q_OBJECT
 public:
  explicit ServiceListPage(QWidget* parent = nullptr);

  QWidget* buildHeader() override;
  QWidget* createBuildItem(int index) override;
  bool isRefreshEnabled() override { return false; }
  TextEditController* searchField() const { return search_; }
  // The columns, kept for the rows' cells; "本店服务" only on the store's list, "类型" only when
  // the store marks main and sub items.
  QList<ColumnEntity> serviceColumns(bool withInStore);
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }

 protected:
  // The rows under the new search text.
  virtual void search(const QString& text) = 0;
  virtual QString rowDescription(const ServiceItemEntity& s) const { return s.getDescription(); }
  // The search field takes the focus back once the new rows are shown.
  void refocusSearch();

 private:
  TextEditController* search_ = nullptr;
  QPointer<TextFieldItem> searchRow_;
  QList<ListColumn<ServiceItemEntity>> cells_;
};

class ServiceMainPage : public ServiceListPage {
  Q_OBJECT
 public:
  explicit ServiceMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("服务项目管理"); }
  // "添加" only with the right to add services.
  QString getMenuTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return serviceColumns(false); }
  EditRoute getEditRoute() override { return ServiceEditRoute{}; }
  void onTapAdd() override;

 protected:
  BasePresenter* createPresenter() override { return new ServiceMainPagePresenter(); }
  void search(const QString& text) override;
};

class StoreServiceMainPage : public ServiceListPage {
  Q_OBJECT
 public:
  explicit StoreServiceMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("本店服务"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return serviceColumns(true); }
  EditRoute getEditRoute() override { return ServiceEditRoute{}; }
  // The row menu "操作菜单": the moves and leaving for the store's services, joining for the
  // others, and "查看详情".
  void onTapEdit(const ServiceItemEntity& item, int index) override;
  // The app bar's action saves the store's services.
  void onTapAdd() override;
  void keyCtrlS2SaveData() override { onTapAdd(); }
  // The entries the row menu offers for a service.
  QStringList menuFor(const ServiceItemEntity& item) const;
  // Runs one entry of the row menu.
  void runMenu(const QString& entry, const ServiceItemEntity& item, int index);
  QCoro::Task<> save();

 protected:
  BasePresenter* createPresenter() override { return new StoreServiceMainPagePresenter(); }
  void search(const QString& text) override;
  QString rowDescription(const ServiceItemEntity& s) const override { return s.findStoreDescription(); }

 private:
  StoreServiceMainPagePresenter* storePresenter() const { return presenterAs<StoreServiceMainPagePresenter>(); }
  // The rows again without the search, the moved service focused.
  void relist(qint64 focusId);
  bool saving_ = false;
};

}  // namespace tallora
