#pragma once

// The attendance rules (AttendanceSettingRoute, "考勤设置"): the points of late arrival, early
// leaving, absence, leave and overtime, the store's leave types, points per yuan, the
// monthly full-attendance award, the overtime threshold, and the switch of the attendance
// feature; and its two small editors, one rule (AddPointsSettingRoute) and one leave type
// (LeaveEditRoute), which hand their result back and send nothing.

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/attendance_entity.h"
#include "core/utils/when_called.h"
#include "ui/framework/requesting_page.h"
#include "ui/pages/attendance/attendance_routes.h"
#include "ui/pages/base/base_update_change_state.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

// One category of the rules page: index 0 to 5.
struct AttendanceCategory {
  const char* title;       // the menu's and the "其他设置" row's text
  const char* shortName;   // after "增加", and the editor's title
  const char* addLabel;    // the threshold's label when adding
  const char* editLabel;   // the threshold's label when editing
  const char* pointsLabel;
  const char* rowTitle;    // before the threshold in a rule's row
  const char* rowUnit;     // after it
  const char* reward;      // "惩罚" or "奖励"
  qint64 unitSeconds;      // 60 (minutes) or 3600 (hours); 0 for the leave types
};
const AttendanceCategory& attendanceCategory(int index);

class AttendanceSettingPage : public BaseUpdateChangeDateState {
  Q_OBJECT
 public:
  explicit AttendanceSettingPage(QWidget* parent = nullptr);
  ~AttendanceSettingPage() override;

  using Rules = KeyedValues<qint64>;
  // The five rule maps by category index, then the leave types.
  Rules rules[5];
  KeyedValues<QString> leaveReasons;
  int category = 0;
  bool attendanceOn = false;
  bool pointEnabled = false;

  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  // The rows of the chosen category: title and description.
  QList<QPair<QString, QString>> rowTexts() const;
  void chooseCategory();
  void setCategory(int index);
  void addRule();
  void editRule(int position);
  void addLeaveType();
  void editLeaveType(int position);
  QCoro::Task<> save();
  // The record as "保存" sends it.
  Json optionJson() const;
  void redraw();

 protected:
  void initState() override;
  void loadItem() override {}
  Json itemJson() const override { return Json::object(); }
  std::optional<qint64> itemId() const override { return std::nullopt; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  QCoro::Task<> loadInfo();
  void takeRule(int index, const QVariant& result, const QString& oldKey, qint64 oldPoints);

  PageMode action_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

// One rule: a threshold in minutes or hours and its points. Adding gives back the category's
// map with the new rule; editing a map with `key` (seconds as text) and `value` (points).
class AddPointsSettingPage : public RequestingPage {
  Q_OBJECT
 public:
  explicit AddPointsSettingPage(AddPointsSettingRoute route, QWidget* parent = nullptr);
  ~AddPointsSettingPage() override;

  TextEditController* field(const char* key) const;
  void save();
  void keyCtrlS2SaveData() override { save(); }

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  QVariantList result(const QVariant& item) const;

  PageMode action_;
  QVariantMap rule_;
  QString conditionLabel_;
  QString pointsLabel_;
  QString title_;
  int kind_;
  QList<TextEditController*> fields_;
};

// One leave type: its name and kind ("请假", "休假", "公出"). It gives back the map it was
// handed with name → kind written into it.
class LeaveEditPage : public RequestingPage {
  Q_OBJECT
 public:
  explicit LeaveEditPage(LeaveEditRoute route, QWidget* parent = nullptr);
  ~LeaveEditPage() override;

  QString kind;
  TextEditController* nameField() const;
  void chooseKind();
  void save();
  void keyCtrlS2SaveData() override { save(); }

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  PageMode action_;
  QVariantMap reason_;
  QPointer<TextEditController> name_;
  std::unique_ptr<KeyedRows> rows_;
};

}  // namespace tallora
