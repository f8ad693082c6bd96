#pragma once

// Data recovery: "DataRecoveryMain" ("数据恢复") offers the six kinds of deleted records;
// DataRecoveryListRoute{.id = <kind>} lists the records of one kind deleted in a period (newest
// deletion first; members also by a search) and restores the chosen one, which leaves the
// list and joins the session's cache of its kind.

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/endpoints/endpoint.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/setting/setting_cells.h"

namespace tallora {

// One kind of deleted record.
struct RecoveryKind {
  int id;
  QString rowTitle;   // on the main page
  QString listTitle;  // of its list
  Endpoint list;      // the deleted records
  Endpoint recovery;  // restores one
};
// The kind of an id; any other id is the employees'.
const RecoveryKind& recoveryKind(int id);

// The member search's criteria for a typed text (empty: no condition).
QString recoverySearchCriteria(const QString& text);

class DataRecoveryMainPage : public BaseManagerMainPageState {
  Q_OBJECT
 public:
  explicit DataRecoveryMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("数据恢复"); }
  QString getMenuTitle() override { return {}; }
  QList<ObjectItemEntity> getItems() override;
  void onTapMenu(const ObjectItemEntity& item, int index) override;
};

// What the list page is whatever its rows, for its opener and its tests.
class DataRecoveryListPageBase {
 public:
  virtual ~DataRecoveryListPageBase() = default;
  virtual const RecoveryKind& kind() const = 0;
  // The date label under the title ("今天" at first).
  virtual QString dateLabel() const = 0;
  // The member search with a typed text (kind 3).
  virtual void search(const QString& text) = 0;
  // Restores the row at `index`, asking first.
  virtual QCoro::Task<> recover(int index) = 0;
};

template <class T>
class DataRecoveryListPage : public BaseMainPageState<T>, public DataRecoveryListPageBase {
 public:
  DataRecoveryListPage(const RecoveryKind& kind, QWidget* parent = nullptr);

  QString getTitle() override { return kind_.listTitle; }
  QString getSubTitle() override { return label_; }
  QString getMenuTitle() override { return QStringLiteral("选择时间"); }
  void onTapAdd() override;
  bool isShowSearch() override { return kind_.id == 3; }
  void onSearch() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<T>> cells_ = list_columns::shown(setting_cells::recovered<T>());
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const T& item, int index) override;

  const RecoveryKind& kind() const override { return kind_; }
  QString dateLabel() const override { return label_; }
  void search(const QString& text) override;
  QCoro::Task<> recover(int index) override;

 protected:
  BasePresenter* createPresenter() override;

 private:
  // Loads page 1 under `criteria`; on failure the former criteria come back.
  void reloadWith(const QString& criteria, std::function<void()> onSuccess);

  const RecoveryKind& kind_;
  QString label_ = QStringLiteral("今天");
};

}  // namespace tallora
