#pragma once

// The reservation form ("/ReservationEdit"): a telephone reservation taken, changed or
// looked at. It names the caller (number, name and optionally a member found by the number
// or picked), the people count, the day, the reserved services and a remark; the store
// server suggests the free slots of the day for those services and the time is picked
// inside one. Saving creates the reservation (creating a member by number when none
// matches) or updates it; a clash may be forced through where the store allows it.

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/reservation_endpoints.h"
#include "core/entity/date_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/reservation/reservation_edit_form.h"
#include "ui/pages/reservation/reservation_routes.h"

class QVBoxLayout;

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyButton;
class TextEditController;

// The chosen member and the suggested slots (none: not asked for yet); each change is told.
class ReservationEditProvider : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  const std::optional<CustomerEntity>& customer() const { return customer_; }
  const std::optional<QList<DatePairEntity>>& suggestTimes() const { return slots_; }
  void setCustomer(std::optional<CustomerEntity> c);
  void querySuggestTimes(std::optional<QList<DatePairEntity>> slots);

 Q_SIGNALS:
  void changed();

 private:
  std::optional<CustomerEntity> customer_;
  std::optional<QList<DatePairEntity>> slots_;
};

class ReservationEditIView {
 public:
  virtual ~ReservationEditIView() = default;
  virtual void setCustomerInfo(std::optional<CustomerEntity> customer) = 0;
  virtual void setSuggestTimes(std::optional<QList<DatePairEntity>> slots) = 0;
  virtual qint64 customerId() const = 0;
};

class ReservationEditPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  explicit ReservationEditPresenter(ReservationEditIView* view, QObject* parent = nullptr)
      : BasePagePresenter(parent), view_(view) {}

  // After the first frame: the reservation's member, when it names one.
  void initState();
  QCoro::Task<> queryCustomerInfo(qint64 id);
  // The free slots of the day for the entries; none when the request failed (already
  // shown). The page hands them to its view unless the form changed meanwhile.
  QCoro::Task<std::optional<QList<DatePairEntity>>> querySuggestTime(QList<ReservationDataEntity> entries, QDate day);
  // The members whose number or card is like the text; silent.
  QCoro::Task<NetResult<BaseEntity<CustomerEntity>>> findCustomers(QString number);

 private:
  ReservationEditIView* view_;
};

class ReservationEditPage : public BaseUpdateChangeState<ReservationEntity>, public ReservationEditIView {
  Q_OBJECT
 public:
  explicit ReservationEditPage(ReservationEditRoute route, QWidget* parent = nullptr);
  ~ReservationEditPage() override;

  // ReservationEditIView
  void setCustomerInfo(std::optional<CustomerEntity> customer) override;
  void setSuggestTimes(std::optional<QList<DatePairEntity>> slots) override;
  qint64 customerId() const override { return entity_.customerId.value_or(0); }

  ReservationEditProvider* provider() const { return provider_; }
  ReservationEditPresenter* editPresenter() const;
  const QList<ReservationDataEntity>& entries() const { return entries_; }
  QString titleText() const;
  // The texts shown; the values behind the day and the time (none when not chosen).
  QString telText() const { return tel_; }
  QString dateText() const { return dateText_; }
  QString timeText() const;
  QString suggestText() const { return _getSuggestTimeDesc(); }
  std::optional<qint64> dayValue() const { return day_; }
  std::optional<qint64> timeValue() const { return time_; }
  ClickItem* row(const QString& title) const;
  ClickMultipleItem* entryRow(int index) const;
  // Whether a save is under way (a second one does nothing meanwhile).
  bool saving() const { return saving_; }

  // The operations of the form.
  void showDefaultInput();
  void _selectCustomer();
  void _selectReservationDate();
  void selectService();
  void onTapEntry(int index);
  void onTapRemark();
  void onTapSuggest();
  void _selectReservationTime();
  void saveOrUpdate(bool force);
  QString showEditActionTips() const override;

 protected:
  BasePresenter* createPresenter() override;
  ReservationEntity getItem() override { return entity_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override { saveOrUpdate(false); }
  QString deleteUrl() const override { return endpoints::kReservationDelete.url(); }
  QString recordKind() const override { return QStringLiteral("预约"); }
  void onPageModeChanged() override;
  void initState() override;
  void dispose() override;

 private:
  void build();
  void refresh();
  void rebuildEntries();
  void resetTime();
  void applyNumber(const QString& number);
  QCoro::Task<> judgeCustomerExist(QString number);
  QCoro::Task<bool> _onQuerySuggestTime(bool autoMode, bool force);
  void askSuggestTimes(bool autoMode, bool force);
  void formatTime();
  QString _getSuggestTimeDesc() const;
  QCoro::Task<> selectTime();
  QCoro::Task<> _selectDatePair(DatePairEntity slot);
  QCoro::Task<> runSave(bool force);
  enum class SaveOutcome { Stopped, Saved, ForceClash };
  QCoro::Task<SaveOutcome> saveOnce(bool force);
  QCoro::Task<std::optional<qint64>> createCustomerByTel(QString number, QString name);
  QCoro::Task<bool> _showForceReservationDialog(int code, QString message, bool update);
  QCoro::Task<bool> queryAndBack(bool update, qint64 id);
  // The form as it stands, for the save's checks and request.
  ReservationForm formState() const;
  void refreshOnceCard();

  PageMode action_;
  ReservationEntity entity_;
  ReservationEditProvider* provider_ = nullptr;
  TextEditController* name_ = nullptr;
  TextEditController* count_ = nullptr;
  QString tel_;
  std::optional<qint64> day_;
  QString dateText_;
  std::optional<qint64> time_;
  QString timeText_;
  QString remark_;
  QList<ReservationDataEntity> entries_;
  bool forceOption_ = false;
  bool showPhone_ = false;
  bool saving_ = false;
  QList<QPointer<ClickItem>> rows_;
  QPointer<MyButton> qrButton_;
  QPointer<ClickMultipleItem> remarkRow_;
  QPointer<QWidget> addTile_;
  QVBoxLayout* entryBox_ = nullptr;
  QList<QPointer<ClickMultipleItem>> entryRows_;
  QList<QPointer<QWidget>> fields_;
  MyAppBar* bar_ = nullptr;
};

}  // namespace tallora
