#pragma once

// The handling page of a reservation ("/ReservationDealState", "处理预约"): the current state,
// the new state (confirmed, refused, or with the right finished), for a refusal its reason,
// and "保存", which sends the status request; a refused paid reservation is refunded at once.
// The page closes with the resulting ReservState. Without the handling right it offers
// nothing ("无此权限"), whoever opened it.

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/reservation_entity.h"
#include "core/net/net_result.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/pages/reservation/reservation_routes.h"

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyButton;

class ReservationDealStatePage : public BasePage {
  Q_OBJECT
 public:
  explicit ReservationDealStatePage(ReservationDealStateRoute route, QWidget* parent = nullptr);

  ReservState currentState() const { return current_; }
  ReservState newState() const { return next_; }
  QString reason() const { return reason_; }
  bool allowed() const { return allowed_; }

  ClickItem* currentRow() const { return currentRow_; }
  ClickItem* stateRow() const { return stateRow_; }
  ClickItem* pickReasonRow() const { return pickRow_; }
  ClickMultipleItem* reasonRow() const { return reasonRow_; }
  MyButton* saveButton() const { return save_; }

  void _onChangeState();
  void _onTapSelectRefuseReason();
  void onTapInputReason();
  void setNewState(ReservState s);
  void setReason(const QString& text);
  QCoro::Task<> save();
  void keyCtrlS2SaveData() override;

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  // The requests of the save; the resulting state, else the failure (1007 for a page closed
  // meanwhile).
  QCoro::Task<NetResult<ReservState>> updateState(ReservationEntity reservation, ReservState state);
  void refresh();

  ReservationEntity reservation_;
  ReservState current_;
  ReservState next_ = ReservState::HANDLED;
  QString reason_;
  bool allowed_ = false;
  bool saving_ = false;
  ClickItem* currentRow_ = nullptr;
  ClickItem* stateRow_ = nullptr;
  ClickItem* pickRow_ = nullptr;
  ClickMultipleItem* reasonRow_ = nullptr;
  MyButton* save_ = nullptr;
};

}  // namespace tallora
