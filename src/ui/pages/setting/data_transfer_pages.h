#pragma once

// The boss's data transfer: "/exportTlqData" ("Tallora数据导出") saves the spreadsheets the
// server builds (the account's members and services, the current store's, and one per
// store) in the Downloads folder; "/imporData" ("Tallora数据导入") uploads such a
// spreadsheet. Both are record-less forms: Ctrl+S, Ctrl+E and Ctrl+Z do nothing on them.

#include <QList>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store.h"
#include "core/utils/output_utils.h"
#include "ui/pages/base/form_host_page.h"

namespace tallora {

class ExportTlqPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit ExportTlqPage(QWidget* parent = nullptr);

  // The file names (without ".xls") of the stores' exports, in the stores' order: each
  // store's name made safe for a file; a name that two stores share, or that an account
  // file has, gets "_" and the store's id.
  static QStringList storeStems(const QList<Store>& stores);

  QCoro::Task<> exportOne(QString endpoint, QString stem);
  QCoro::Task<> exportAll();

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  // The request and the save; none when the request failed (its message shown) or the page
  // closed. A plain success without a workbook is a failure.
  QCoro::Task<std::optional<SavedFile>> fetchAndSave(QString endpoint, QString stem, Json fields);
  bool busy_ = false;
};

class ImportDataPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit ImportDataPage(QWidget* parent = nullptr);

  // Uploads the file to the endpoint; "导入成功" only when the server answered success.
  QCoro::Task<> importFile(QString path, QString endpoint);

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void pick(const QString& endpoint);
};

}  // namespace tallora
