#pragma once

// The customers' case records (病历): the list "/CasesMain" (all records, or one member's),
// with the editor "/CasesEdit", the change log "/CasesLog", copying, sharing, printing,
// import and export.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "core/endpoints/customer_endpoints.h"
#include "core/entity/print_data_entity.h"
#include "core/entity/zelto/cases_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_search_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/customer/customer_cells.h"
#include "ui/pages/customer/customer_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;

namespace cases {

// "label:text；\n" for each non-empty column of the grid, then for each non-empty section.
QString copyText(const CasesEntity& record);
// "label:text" lines, the same parts without separators.
QList<PrintDataEntity> printLines(const CasesEntity& record);
// Hands the text to the mail program; when none takes it, puts it on the clipboard
// ("已复制到剪贴板").
void shareText(const QString& text);

}  // namespace cases

class CasesMainPage : public QueryListPage<CasesEntity> {
  Q_OBJECT
 public:
  explicit CasesMainPage(CasesMainRoute route, QWidget* parent = nullptr);

  std::optional<QString> getSearchHint() override { return QStringLiteral("病历查询"); }
  bool isShowSearch() override { return true; }
  EditRoute getEditRoute() override { return CasesEditRoute{}; }
  QString getMenuTitle() override { return BaseMainPageState::getMenuTitle(); }
  const CustomerEntity& customer() const { return customer_; }

  // "会员查询": phone, card number or name like the text; an empty text lists all.
  void onSearch() override;
  // "操作菜单" of the add action.
  void onTapAdd() override;

  void addRecord();
  void importRecords();
  QCoro::Task<> importFile(QString path);
  void exportRecords();
  QCoro::Task<> deleteItem(CasesEntity item, int index);
  void copyItemText(const CasesEntity& item);
  void shareItemText(const CasesEntity& item);
  QCoro::Task<> printRecord(CasesEntity item);
  QCoro::Task<> printAll();
  bool printing() const { return printing_; }

 private:
  CustomerEntity customer_;
  bool printing_ = false;
};

class CasesEditPage : public BaseUpdateChangeState<CasesEntity> {
  Q_OBJECT
 public:
  explicit CasesEditPage(CasesEditRoute route, QWidget* parent = nullptr);
  ~CasesEditPage() override;

  // The choice rows' values and texts, and the sections' texts, by key.
  struct Choice {
    QString label;
    QString text;
    std::optional<qint64> time;  // the date rows
    bool flag = false;           // the yes-or-no rows
  };
  Choice choice(const QString& key) const { return choices_.value(key); }
  QString section(const QString& key) const;
  QString pageTitle() const;
  // The keys of the rows shown, in order.
  QStringList rowKeys() const;

  void selectSex();
  void selectMarriage();
  void setSex(bool male);
  void setMarriage(bool unmarried);
  void setHeredity(bool has);
  void selectDate(const QString& key);
  void setDate(const QString& key, qint64 ms);
  void editSection(const QString& key);
  void setSection(const QString& key, const QString& text);
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  CasesEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kCasesDelete.url(); }
  QString recordKind() const override { return QStringLiteral("病历"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  PageMode action_;
  CasesEntity record_;
  std::optional<CustomerEntity> customer_;
  QHash<QString, Choice> choices_;
  QList<std::pair<QString, QString>> sections_;  // key, text
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  QStringList shown_;
  bool saving_ = false;
};

class CasesLogPagePresenter : public BaseListPagePresenter<ListIMvpView<CasesLogEntity>, CasesLogEntity> {
  Q_OBJECT
 public:
  explicit CasesLogPagePresenter(qint64 caseId);
  qint64 caseId = 0;
  qint64 type = -1;
  qint64 operatorId = -1;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kCasesQueryloglist.url(); }
  std::optional<Json> getBaseRequestParams() override;
};

class CasesLogPage : public BaseSearchPage<CasesLogEntity> {
  Q_OBJECT
 public:
  explicit CasesLogPage(CasesLogRoute route, QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("病历日志"); }
  QString getSubTitle() override;
  std::optional<QString> getSearchHint() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  QWidget* createBuildItem(int index) override;
  QWidget* buildFooter() override;
  bool isShowSearch() override { return true; }
  bool isHeaderInBarBottom() override { return true; }
  QString getMenuTitle() override { return QStringLiteral("查询条件"); }
  void onSearch() override { onSearchTime(0, 0); }
  void onTapAdd() override;
  void onTapEdit(const CasesLogEntity& item, int index) override;
  void onConfirmSearch() override;
  void exportLog();
  CasesLogPagePresenter* presenter() const { return presenterAs<CasesLogPagePresenter>(); }

 protected:
  void initState() override;
  BasePresenter* createPresenter() override { return new CasesLogPagePresenter(caseId_); }

 private:
  qint64 caseId_;
  const QList<ListColumn<CasesLogEntity>> cells_ = list_columns::shown(customer_cells::casesLog());
};

}  // namespace tallora
