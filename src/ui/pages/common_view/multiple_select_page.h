#pragma once

// "/MultipleSelect": tick rows of a list (the numbers of a mass SMS) with a search and
// select-all. The page works on its own copy of the rows; whichever way it closes, it
// fires CustomerMassSmsSelectEvent with the full row list, each row's `entity` its flag.
// The rows are one list view over a model, so thousands of them open as fast as a few.

#include <QAbstractListModel>
#include <QList>

#include "core/entity/page_arguments.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/base_page.h"
#include "ui/pages/common_view/common_view_routes.h"

class QListView;

namespace tallora {

class MyButton;
class TextEditController;
class TextFieldItem;

// The rows shown (all, or those whose text contains the search), each checkable.
class MultipleSelectModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit MultipleSelectModel(QList<ObjectItemEntity> rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const QList<ObjectItemEntity>& rows() const { return rows_; }
  // The row shown at `shown`; none outside.
  const ObjectItemEntity* shownRow(int shown) const;
  // Exact, case-sensitive containment in the row's text; empty shows every row.
  void search(const QString& text);
  void showAll();
  bool allSelected() const;
  void setAll(bool selected);
  void toggle(int shown);
  // Every row with its flag as `entity`.
  QList<ObjectItemEntity> result() const;

 Q_SIGNALS:
  void selectionChanged();

 private:
  QList<ObjectItemEntity> rows_;
  QList<int> shown_;
  QList<bool> flags_;
};

class MultipleSelectPage : public BasePage {
  Q_OBJECT
 public:
  explicit MultipleSelectPage(MultipleSelectRoute route, QWidget* parent = nullptr);
  ~MultipleSelectPage() override;

  MultipleSelectModel* model() const { return model_; }
  QListView* list() const { return list_; }
  TextFieldItem* searchRow() const { return searchRow_; }
  MyButton* actionButton() const { return action_; }
  // "全选" / "取消全选": every row on or off, and every row shown again.
  void onSelectAll();
  // The full rows with their flags, as the event carries them.
  QList<ObjectItemEntity> result() const;

  void dispose() override;

 protected:
  BasePresenter* createPresenter() override { return nullptr; }

 private:
  void refreshAction();
  void fireOnce();

  MultipleSelectModel* model_;
  TextEditController* search_ = nullptr;
  TextFieldItem* searchRow_ = nullptr;
  QListView* list_ = nullptr;
  MyButton* action_ = nullptr;
  bool fired_ = false;
};

}  // namespace tallora
