#pragma once

// The front desk's till ("/DutyMain", "前台交接班"): the business cash of the employee on duty
// and three forms over it, one per tab: the hand-over to a successor, who is then signed in
// ("交接班"), a take by another person ("提取营业款") and a supply by the employee on duty
// ("补充营业款"). Each confirms with the acting person's password, sent only as its digest.

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/utils/money.h"
#include "ui/pages/base/form_host_page.h"

class QStackedWidget;
class QTabBar;

namespace tallora {

class DutyMainPage;
class KeyedRows;
class MyButton;
class TextEditController;

// The duty cash the three forms show.
class DutyEditProvider : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Money cash;
  void refreshCash(Money value);

 Q_SIGNALS:
  void changed();
};

// One tab's form: 0 hand-over, 1 take, 2 supply.
class DutyEditPage : public QWidget {
  Q_OBJECT
 public:
  DutyEditPage(int tab, DutyMainPage* host);
  ~DutyEditPage() override;

  int tab() const { return tab_; }
  // "remaining", "money", "after", "password".
  TextEditController* field(const char* key) const;
  MyButton* button() const { return button_; }
  QString personText;
  qint64 personId = 0;
  QString remark;

  // "接班人员" or "提取人员"; empty for the supply, which names nobody.
  QString personLabel() const;
  // The remaining cash after the typed amount (an empty amount counts as 0).
  Money afterAmount() const;
  void choosePerson();
  void setPerson(const EmployeeItemEntity& e);
  void editRemark();
  QCoro::Task<> saveOrUpdate();
  void redraw();

 private:
  // The tip of the tab, then the page closes, or the successor is signed in.
  QCoro::Task<> finish(qint64 employeeId, QString password);
  QCoro::Task<> signInSuccessor(qint64 successorId, QString password);

  int tab_;
  QPointer<DutyMainPage> host_;
  std::unique_ptr<KeyedRows> rows_;
  QList<TextEditController*> fields_;
  MyButton* button_ = nullptr;  // a child
  bool sending_ = false;
  // The till before a sending whose answer never came, and what it sent.
  std::optional<Money> unknownFrom_;
  qint64 sentTo_ = 0;
  QString sentPassword_;
};

class DutyMainPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit DutyMainPage(QWidget* parent = nullptr);
  ~DutyMainPage() override;

  DutyEditProvider* provider() const { return provider_; }
  DutyEditPage* form(int tab) const;
  QTabBar* tabs() const { return tabs_; }
  void selectTab(int tab);
  // The session employee's cash ("api/employee/query.do"); false, the cash as it was, when
  // it could not be read.
  QCoro::Task<bool> getDutyCash();

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  QCoro::Task<> loadCash();

  DutyEditProvider* provider_;
  QTabBar* tabs_ = nullptr;  // children
  QStackedWidget* pages_ = nullptr;
  QList<DutyEditPage*> forms_;
};

}  // namespace tallora
