#pragma once

// The pre-assigned tokens (AppointTokenRoute, "预派手牌"): every hand token of the store with
// its pre-assignment state (空闲, 预派中 with the booked services, 已开单 with its order).
// A row's menu opens a work order, adds, changes, moves or deletes the pre-assignment, or
// turns it into a work order. The rows are copies of the token cache, never the cache.

#include <QList>
#include <optional>

#include "core/endpoints/work_order_endpoints.h"
#include "core/entity/zelto/room_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/money_request.h"

namespace tallora {

class TextEditController;

class AppointTokenPresenter : public BaseListPagePresenter<ListIMvpView<WorkTokenEntity>, WorkTokenEntity> {
  Q_OBJECT
 public:
  // Any page asked: the whole list again (it is never paged).
  void requestData(int page) override;
  QCoro::Task<> getDatas();
  // The rows whose name contains `text` (all for an empty text); nothing is requested.
  void search(const QString& text);
  // All rows of the last successful load.
  const QList<WorkTokenEntity>& allRows() const { return all_; }

  QCoro::Task<bool> remove(const WorkTokenEntity& row);
  QCoro::Task<bool> moveTo(const WorkTokenEntity& row, const WorkTokenEntity& target);
  // The pre-assignment made a work order, once per act.
  QCoro::Task<bool> createOrder(const WorkTokenEntity& row);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kOrderQueryyuyuetokens.url(); }

 private:
  void show(const QList<WorkTokenEntity>& rows);

  QList<WorkTokenEntity> all_;
  MoneyRequest opening_{QStringLiteral("开单")};
  bool creating_ = false;
};

class AppointTokenPage : public BaseMainPageState<WorkTokenEntity> {
  Q_OBJECT
 public:
  explicit AppointTokenPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("预派手牌"); }
  QString getMenuTitle() override { return {}; }
  QWidget* buildHeader() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const WorkTokenEntity& row, int index) override;
  void initEventBus() override;
  AppointTokenPresenter* tokens() const { return presenterAs<AppointTokenPresenter>(); }
  TextEditController* searchField() const { return search_; }

  // The menu of a row by its state.
  static QList<ObjectItemEntity> menuOf(const WorkTokenEntity& row);

 protected:
  BasePresenter* createPresenter() override { return new AppointTokenPresenter(); }
  void dispose() override;

 private:
  void run(const WorkTokenEntity& row, qint64 action);
  QCoro::Task<> deleteBooking(WorkTokenEntity row);
  QCoro::Task<> move(WorkTokenEntity row);
  QCoro::Task<> create(WorkTokenEntity row);
  void reload();

  TextEditController* search_ = nullptr;
};

}  // namespace tallora
