#pragma once

// The technician's home ("/empMain"), the root page of her session: her menu and, while a
// line of hers runs, "当前服务工单" with the quick actions on it (added time, pause,
// continue). It reloads the store's orders into the session's list on every change notice.

#include <qcoro/qcorotask.h>

#include "ui/framework/base_list_page.h"

namespace tallora {

struct WorkOrderDetailEntity;

class EmployeeMainPagePresenter : public MainManagerPresenter {
  Q_OBJECT
 public:
  // Loads the orders (quietly) and rebuilds every row; the page number is ignored.
  void requestData(int page) override;
  // The current line paused for `minutes` or continued; reloads on success.
  QCoro::Task<bool> pauseOrContinueService(qint64 lineId, bool pause, qint64 minutes);
  // One quick added time on the line; reloads on success.
  QCoro::Task<bool> addService(qint64 lineId);

 private:
  QCoro::Task<> load();
};

class EmployeeMainPage : public BaseManagerMainPageState {
  Q_OBJECT
 public:
  explicit EmployeeMainPage(QWidget* parent = nullptr);

  QString getTitle() override { return QStringLiteral("我的首页"); }
  QString getMenuTitle() override { return {}; }
  // The presenter builds the rows itself.
  QList<ObjectItemEntity> getItems() override { return {}; }
  void onTapMenuCallback(const ObjectItemEntity& item) override;
  void initEventBus() override;
  // The action menu of the current line.
  void doAction(const ObjectItemEntity& row);
  EmployeeMainPagePresenter* homePresenter() const { return presenterAs<EmployeeMainPagePresenter>(); }

 protected:
  void initState() override;
  BasePresenter* createPresenter() override { return new EmployeeMainPagePresenter(); }

 private:
  QCoro::Task<> logOff();
  QCoro::Task<> quickAdd(qint64 lineId);
  QCoro::Task<> resume(qint64 lineId);
  void choosePause(qint64 lineId);
};

}  // namespace tallora
