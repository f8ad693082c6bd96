#pragma once

// One job title (AddPositionRoute, `action` 0 add, 2 view; editing from the view's menu or
// Ctrl+E): name, guaranteed salary, guarantee mode and commission scheme with the scheme's
// options, and the way to the pages that hold the scheme's rules. The editor works on its
// own copy of the title's rules, which the rules pages change in place; "保存" sends the
// title with its rules ("api/title/create.do" / "update.do") and only then does the session's
// title cache take the changes. Leaving with unsaved changes asks first.

#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelto/title_entity.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/staff/staff_routes.h"
#include "ui/pages/staff/title_save.h"

class QVBoxLayout;

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

class AddPositionEditPage : public BaseUpdateChangeState<TitleEntity> {
  Q_OBJECT
 public:
  explicit AddPositionEditPage(AddPositionRoute route, QWidget* parent = nullptr);
  ~AddPositionEditPage() override;

  // The editor's state.
  bool guaranteedMinimum = false;  // the commission, but at least the salary (accumulation 0)
  QString wayText;
  std::optional<DeductType> scheme;
  QString schemeText;
  int basis = 0;  // 0 receivable, 1 received, 2 card principal
  QString basisText;
  int debtRule = 0;  // 0 at once, 1 pro rata while owing
  QString debtText;
  bool minorItemMin = false;
  DeductRules rules;  // the working rules
  bool saveStarted = false;

  TextEditController* field(const char* key) const;
  QString title() const;

  // The menus' choices.
  void setWay(qint64 code, const QString& text);
  void setScheme(qint64 index);
  void setBasis(qint64 code, const QString& text);
  void setDebtRule(qint64 code, const QString& text);
  void setMinorItemMin(bool on);

  // The rules page of the current scheme, and the appointment-clock ladder of scheme 1.
  void toDeductDetailMenu();
  void openAppointmentLadder();

  // The state the unsaved-change check compares.
  QString comparisonText() const;
  bool hasUnsavedChanges() const;

  QCoro::Task<> save();
  // Back or ESC while adding or editing.
  QCoro::Task<> onPop();

 protected:
  BasePresenter* createPresenter() override;
  TitleEntity getItem() override { return title_; }
  PageMode getPageMode() override { return action_; }
  AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kTitleDelete.url(); }
  QString recordKind() const override { return QStringLiteral("职位"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;
  void onPageModeChanged() override;
  bool isExit() const override { return pageMode != kViewing; }
  void doWindowClose() override;
  void initState() override;

 private:
  void getTypes(const DeductEntity& saved);
  void build();
  void redraw();
  void buildRows();
  void takeSnapshot();
  // The fields of the current scheme that the working rules lack, from the saved title.
  void fillFromSaved();

  PageMode action_;
  TitleEntity title_;
  bool saving_ = false;
  bool leaving_ = false;
  std::optional<QString> snapshot_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
};

}  // namespace tallora
