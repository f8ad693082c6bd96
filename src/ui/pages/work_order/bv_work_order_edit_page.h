#pragma once

// The chain edition's pre-assignment of one hand token (BvWorkOrderEditRoute): the booked
// services with their employees, the record time, a room and a remark; "保存" keeps it on
// the server, "生成工单" opens a work order from it at once (once per act) and offers to
// clock all its rows on. Action 0 adds, 1 changes, 2 shows it read-only (Ctrl+E: change).

#include <QList>

#include "core/entity/zelto/room_entity.h"
#include "ui/framework/hot_keys.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/money_request.h"
#include "ui/pages/work_order/work_order_routes.h"

class QTimer;
class QVBoxLayout;

namespace tallora {

class ClickItem;
class TextEditController;

class BvWorkOrderEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit BvWorkOrderEditPage(BvWorkOrderEditRoute route, QWidget* parent = nullptr);
  ~BvWorkOrderEditPage() override;

  PageMode action() const { return action_; }
  const QList<AppointProEntity>& rows() const { return rows_; }
  const QString& remark() const { return remark_; }
  QString timeText() const;
  TextEditController* room() const { return room_; }
  // The text of a booked service's line.
  static QString lineText(const AppointProEntity& p);

  void selectBvService();
  void openRow(int index);
  void onTapRemark();
  void onSave();
  void onCreateOrder();
  // Read-only mode turns to change mode.
  void edit();

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;

 private:
  qint64 roomId() const;
  Json record() const;
  QCoro::Task<> saveOrUpdate();
  QCoro::Task<> createOrder();
  void build();
  void redraw();
  void finishOpened();

  WorkTokenEntity item_;
  PageMode action_ = PageMode::kAdd;
  bool isAdd_ = false;
  QList<AppointProEntity> rows_;
  QString remark_;
  qint64 cdate_ = 0;
  bool busy_ = false;  // a save or an opening is out: another press does nothing

  MoneyRequest opening_{QStringLiteral("开单")};
  TextEditController* room_ = nullptr;
  QTimer* clock_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* lines_ = nullptr;
  ClickItem* timeRow_ = nullptr;
  ClickItem* remarkRow_ = nullptr;
  QList<HotKey> keys_;
};

}  // namespace tallora
