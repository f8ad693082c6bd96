#pragma once

// The store's job titles (PositionSettingRoute, "员工职位管理"): the session's title cache at
// once, and again when its reload completes; the editor of a title, a new title, and the copy
// of another store's titles ("api/title/merge.do", titles whose names the store has are left
// out).

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/title_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/staff/staff_routes.h"
#include "ui/pages/staff/staff_cells.h"

namespace tallora {

struct Store;

class EmployeeTitlePresenter : public BaseListPagePresenter<ListIMvpView<TitleEntity>, TitleEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;

  // Shows the cache and starts its reload, which shows it again; `page` unused.
  void requestData(int page) override;
  // Copies the titles of the store; the answer's titles with their rules decoded, none on a
  // failure (shown).
  QCoro::Task<std::optional<QList<TitleEntity>>> merge(qint64 sourceId);

 private:
  void showCache();
  QCoro::Task<> reload();
};

class EmployeeTitleMainPage : public BaseMainPageState<TitleEntity> {
  Q_OBJECT
 public:
  explicit EmployeeTitleMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("员工职位管理"); }
  EditRoute getEditRoute() override { return AddPositionRoute{}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<TitleEntity>> cells_ = list_columns::shown(staff_cells::titles());
  QWidget* createBuildItem(int index) override;
  // The menu "操作菜单": "添加职位", and "从其他分店拷贝" with other stores.
  void onTapAdd() override;
  void addTitle();
  // The store picker, the question, then the copy.
  void chooseStoreToCopy();
  QCoro::Task<> copyFrom(Store store);

  // The stores of the account other than the session's.
  static QList<Store> otherStores();

 protected:
  BasePresenter* createPresenter() override { return new EmployeeTitlePresenter(); }

 private:
  bool copying_ = false;
};

}  // namespace tallora
