/*
 * Shows and edits the attendance rules, in one page that holds the whole record and two small
 * editors that hand back one change. AttendanceSettingPage loads the options into its members, and
 * redraw() turns those members into rows. A tap pushes an editor as a route; takeRule() or the
 * leave type callbacks merge its result into the members. The edits reach the server only in
 * save(), which packs them with optionJson(). One number indexes kCategories and rules and serves
 * as the editor's kind, and thresholds are kept as text in seconds but shown in minutes or hours.
 */
#include "ui/pages/attendance/attendance_setting_pages.h"

#include <QVBoxLayout>

#include "core/endpoints/attendance_endpoints.h"
#include "core/enums/auth.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/net/dio_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The position is the category number: 0 to 4 also index rules, and 5 is the list of leave types,
// which has no thresholds and so a unit of 0. The last column is the unit in seconds, 60 for
// minutes and 3600 for hours. A new order here needs the same order in loadInfo() and
// optionJson().
const AttendanceCategory kCategories[6] = {
    {"迟到积分设置", "迟到积分", "一次迟到分钟数", "一次迟到分钟数", "惩罚积分", "一次迟到", "分钟", "惩罚", 60},
    {"早退积分设置", "早退积分", "一次早退分钟数", "一次早退分钟数", "惩罚积分", "一次早退", "分钟", "惩罚", 60},
    {"旷工积分设置", "旷工积分", "累积旷工小时数", "累计旷工小时数", "惩罚积分", "累计旷工满", "小时", "惩罚", 3600},
    {"请假积分设置", "请假积分", "累积请假小时数", "累计请假小时数", "惩罚积分", "累计请假满", "小时", "惩罚", 3600},
    {"加班积分设置", "加班积分", "累积加班小时数", "累积加班小时数", "奖励积分", "累计加班满", "小时", "奖励", 3600},
    {"请假类型设置", "请假类型", "", "", "", "", "", "", 0},
};

// The kinds of leave the server's attendance counts know; the built-in types stay as they are.
bool isBuiltInLeave(const QString& name) { return name == QStringLiteral("事假") || name == QStringLiteral("因公外出"); }

QString u8(const char* s) { return QString::fromUtf8(s); }

// A rule map's threshold (seconds as text) in the category's unit, truncated.
qint64 thresholdOf(const QString& key, qint64 unitSeconds) {
  // With a unit of 60, "630" gives 10. A unit of 0, as the leave types have, gives 0 instead of a
  // division by zero, and text that is no number also reads as 0.
  return unitSeconds > 0 ? key.toLongLong() / unitSeconds : 0;
}

// Writes the rules as one object from seconds to points, such as 600 to 5; absent points go out as
// 0. An object holds a key once, which fits because takeRule() does not put a threshold in twice.
Json rulesJson(const KeyedValues<qint64>& rules) {
  Json out = Json::object();
  for (const auto& [key, points] : rules) out[toStd(key)] = points.value_or(0);
  return out;
}

// Walks the list, since its order is the order of the rows on the page; serves both the rules and
// the leave types. Gives the first match or -1, so callers must test before they index.
template <class V>
int positionOf(const KeyedValues<V>& map, const QString& key) {
  for (int i = 0; i < map.size(); ++i)
    if (map[i].first == key) return i;
  return -1;
}

// A refusal also shows a toast, so this belongs where the user has just asked for something.
bool maySetRules() {
  if (GlobalInfo::hasAuth(AllAuth::cwa_setting)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// Switches the store's attendance on or off; the session follows the server's answer.
QCoro::Task<> sendAttendanceSwitch(bool on) {
  auto enabling = DioUtils::instance().fetch<Json>(
      endpoints::kAttendanceEnable.url(),
      {.params = Json{{"data", on ? "启用考勤" : "关闭考勤功能"}, {"enable", on}}});
  const NetResult<BaseEntity<Json>> r = co_await enabling;
  // A failed request leaves the session's flag as it was. The store is tested after the wait, as
  // the session may have lost it meanwhile.
  if (r.ok() && GlobalInfo::store) GlobalInfo::store->attendanceEnabled = on;
}

}  // namespace

// Clamps instead of failing: -1 gives the first category and 9 gives the leave types, whose unit
// is 0.
const AttendanceCategory& attendanceCategory(int index) { return kCategories[qBound(0, index, 5)]; }

// ---- the rules page ----

AttendanceSettingPage::AttendanceSettingPage(QWidget* parent)
    : BaseUpdateChangeDateState(parent), action_(PageMode::kViewing) {
  setObjectName(QStringLiteral("AttendanceSettingPage"));
}

AttendanceSettingPage::~AttendanceSettingPage() = default;

BasePresenter* AttendanceSettingPage::createPresenter() { return new BasePagePresenter(); }

void AttendanceSettingPage::initState() {
  BaseUpdateChangeDateState::initState();
  // The switch starts from the session, not from the options loadInfo() fetches, and reads as off
  // when no store is set or its flag is empty.
  attendanceOn = GlobalInfo::store && GlobalInfo::store->attendanceEnabled.value_or(false);
  // The fields must exist before the first redraw(), which looks them up by these same keys;
  // loadInfo() and optionJson() use the keys too.
  initControllerMap({new TextEditController(QStringLiteral("exchange_point"), QStringLiteral("一元换算积分"),
                                            {.endSuffix = QStringLiteral("分"),
                                             .keyboardType = KeyboardType::decimal,
                                             .text = QStringLiteral("0")},
                                            this),
                     new TextEditController(QStringLiteral("reward_point"), QStringLiteral("一个月全勤奖励积分"),
                                            {.endSuffix = QStringLiteral("分"),
                                             .keyboardType = KeyboardType::number,
                                             .text = QStringLiteral("0")},
                                            this),
                     new TextEditController(QStringLiteral("minute"), QStringLiteral("下班多少分钟后打卡记为加班"),
                                            {.endSuffix = QStringLiteral("分"),
                                             .keyboardType = KeyboardType::number,
                                             .text = QStringLiteral("0")},
                                            this)});
  MyAppBarOptions bo;
  bo.title = QStringLiteral("考勤设置");
  bar_ = new MyAppBar(bo);
  rows_ = KeyedRows::inScaffold(this, bar_);
  // Draws the starting values at once; loadInfo() replaces them and draws again when the answer
  // comes.
  redraw();
  whileOpen(this, loadInfo());
}

QCoro::Task<> AttendanceSettingPage::loadInfo() {
  auto loading = pageRequest<AttendanceOptionEntity>(endpoints::kAttendanceGetopt.url(), Json::object(),
                                                     {.isShow = false, .showError = false});
  const NetResult<BaseEntity<AttendanceOptionEntity>> r = co_await loading;
  // A failed request or an answer with no object ends here without a message, and the page keeps
  // the values it shows.
  if (!r || !r.value().object) co_return;
  const AttendanceOptionEntity& o = *r.value().object;
  // The order of these five must match the category numbers 0 to 4 in kCategories. A map absent
  // from the answer becomes an empty list.
  const std::optional<Rules>* maps[5] = {&o.late, &o.retreat, &o.absenteeism, &o.leaves, &o.extra};
  for (int i = 0; i < 5; ++i) rules[i] = maps[i]->value_or(Rules());
  // Unlike the rule maps, these two keep their present value when the answer lacks them.
  if (o.leaveReason) leaveReasons = *o.leaveReason;
  if (o.pointEnabled) pointEnabled = *o.pointEnabled;
  field("exchange_point")->setText(doubleEx::toStr(o.pointExchange.value_or(0.0)));
  field("reward_point")->setText(QString::number(o.fullAward.value_or(0)));
  // The record counts seconds and the field minutes: 1800 shows as 30, and a rest below a minute
  // is dropped. optionJson() multiplies by 60 again.
  field("minute")->setText(QString::number(o.retreatExtra.value_or(0) / 60));
  redraw();
}

// Gives the title and subtitle for the rows of the chosen category. A late rule "600" with 5
// points becomes "一次迟到10分钟" and "惩罚5积分".
QList<QPair<QString, QString>> AttendanceSettingPage::rowTexts() const {
  QList<QPair<QString, QString>> out;
  if (category == 5) {
    for (const auto& [name, kind] : leaveReasons)
      out.append({QStringLiteral("请假或休假名称：") + name, QStringLiteral("类型：") + kind.value_or(QString())});
    return out;
  }
  const AttendanceCategory& c = kCategories[category];
  for (const auto& [key, points] : rules[category])
    out.append({u8(c.rowTitle) + QString::number(thresholdOf(key, c.unitSeconds)) + u8(c.rowUnit),
                u8(c.reward) + QString::number(points.value_or(0)) + QStringLiteral("积分")});
  return out;
}

// Brings the rows in line with the members; before rows_ exists it does nothing. The check box
// handlers change a member and then call this, rather than touch a widget themselves.
void AttendanceSettingPage::redraw() {
  if (!rows_) return;
  KeyedRows& rows = *rows_;
  const auto onOff = [](bool on) { return on ? QStringLiteral("开启") : QStringLiteral("关闭"); };
  // The text is given to the maker and set again on the returned row, so a row that was there
  // already also follows the new state.
  rows.row<CheckBoxButton>(QStringLiteral("pointEnabled"), [&] {
        return new CheckBoxButton(
            QStringLiteral("是否在员工工资上直接计算扣减情况"), pointEnabled,
            [this, onOff](bool on) {
              pointEnabled = on;
              redraw();
            },
            {.valueText = onOff(pointEnabled)});
      })->setValueText(onOff(pointEnabled));
  rows.row<CheckBoxButton>(QStringLiteral("attendanceOn"), [&] {
        return new CheckBoxButton(
            QStringLiteral("启用考勤管理功能"), attendanceOn,
            [this](bool on) {
              attendanceOn = on;
              redraw();
            },
            {.valueText = onOff(attendanceOn)});
      })->setValueText(onOff(attendanceOn));
  // These rows get no setter afterwards, because their text lives in the controllers and not in
  // members of the page.
  for (const char* key : {"exchange_point", "reward_point", "minute"})
    rows.row<TextFieldItem>(QString::fromLatin1(key), [&] { return new TextFieldItem(field(key)); });
  const AttendanceCategory& c = kCategories[category];
  rows.row<ClickItem>(QStringLiteral("category"), [&] {
        return new ClickItem(QStringLiteral("其他设置"), u8(c.title), [this] { chooseCategory(); });
      })->setContent(u8(c.title));
  const QList<QPair<QString, QString>> texts = rowTexts();
  for (int i = 0; i < texts.size(); ++i) {
    // Keyed by category and place, with its title after "@": a row whose title changed is
    // made anew in the focus of the old one.
    const QString key = QStringLiteral("rule%1_%2@").arg(category).arg(i) + texts[i].first;
    rows.row<ClickMultipleItem>(key, [&] {
          // The handler keeps only the position, which stays right because both the position and
          // the category are part of the row's key.
          return new ClickMultipleItem(texts[i].first, texts[i].second, [this, i] {
            if (category == 5) editLeaveType(i);
            else editRule(i);
          });
        })->setSubTitle(texts[i].second);
  }
  const QString add = QStringLiteral("增加") + u8(c.shortName);
  // The category is part of the key because the label, such as "增加迟到积分", is set only when the row
  // is made.
  rows.row<ClickItem>(QStringLiteral("add@") + QString::number(category), [&] {
    return new ClickItem(add, QString(), [this] {
      if (category == 5) addLeaveType();
      else addRule();
    });
  });
  rows.row<MyButton>(QStringLiteral("save"), [&] {
    auto* b = new MyButton(QStringLiteral("保存"));
    b->setMinWidth(MyButton::kFullWidth);
    b->setMinHeight(48);
    b->setOnPressed([this] {
      whileOpen(this, save());
    });
    return b;
  });
  rows.place();
}

void AttendanceSettingPage::chooseCategory() {
  DateSearchDialog::showOtherSetting(this, [this](const ObjectItemEntity& row) {
    const qint64* index = row.entityAs<qint64>();
    // A picked row that carries no number leaves the category as it is.
    if (index) setCategory(static_cast<int>(*index));
  });
}

void AttendanceSettingPage::setCategory(int index) {
  // Holds category within 0 to 5, on which the unchecked kCategories[category] in redraw() and
  // rowTexts() relies.
  if (index < 0 || index > 5) return;
  category = index;
  redraw();
}

void AttendanceSettingPage::addRule() {
  // Leave types have no entry in rules, so category 5 must stop before the index below.
  if (category > 4) return;
  const AttendanceCategory& c = kCategories[category];
  // The editor gets the whole category, keyed by seconds, so that it can tell whether a new
  // threshold exists already.
  QVariantMap current;
  for (const auto& [key, points] : rules[category]) current.insert(key, points.value_or(0));
  // A copy, so that the result lands in the category the editor was opened for, whatever category
  // holds when it returns.
  const int index = category;
  pushRouteResult(this,
                  AddPointsSettingRoute{.rule = current,
                                        .conditionLabel = u8(c.addLabel),
                                        .pointsLabel = u8(c.pointsLabel),
                                        .title = u8(c.shortName),
                                        .kind = index},
                  [this, index](const QVariant& result) { takeRule(index, result, QString(), 0); });
}

void AttendanceSettingPage::editRule(int position) {
  if (category > 4 || position < 0 || position >= rules[category].size()) return;
  const AttendanceCategory& c = kCategories[category];
  const QString key = rules[category][position].first;
  const qint64 points = rules[category][position].second.value_or(0);
  // One rule goes out under the fixed names "key" and "value", with the threshold in the
  // category's unit: "7200" of absenteeism is sent as "2". The original key and points stay with
  // the callback, where takeRule() compares them with the result.
  const QVariantMap shown{{QStringLiteral("key"), QString::number(thresholdOf(key, c.unitSeconds))},
                          {QStringLiteral("value"), points}};
  const int index = category;
  pushRouteResult(this,
                  AddPointsSettingRoute{.action = PageMode::kEditing,
                                        .rule = shown,
                                        .conditionLabel = u8(c.editLabel),
                                        .pointsLabel = u8(c.pointsLabel),
                                        .title = u8(c.shortName),
                                        .kind = index},
                  [this, index, key, points](const QVariant& result) { takeRule(index, result, key, points); });
}

// An added rule goes at the end unless its threshold exists (that one keeps its points); an
// edited rule unchanged stays, else it leaves its place and is put at the end.
void AttendanceSettingPage::takeRule(int index, const QVariant& result, const QString& oldKey, qint64 oldPoints) {
  Rules& map = rules[index];
  // An empty oldKey marks an added rule: addRule() passes none, editRule() the key in seconds.
  const bool adding = oldKey.isEmpty();
  // The editor answers with an OperationType from its delete button and with a list when saved, so
  // the type is tested before the list is read.
  if (result.metaType() == QMetaType::fromType<OperationType>()) {
    if (!adding && result.value<OperationType>() == OperationType::DELETE) {
      const int at = positionOf(map, oldKey);
      if (at >= 0) map.removeAt(at);
    }
    redraw();
    return;
  }
  // Only the first of the five items matters here; the others are the labels and the kind sent
  // along. A result that holds no list gives an empty one and changes nothing.
  const QVariantList list = result.toList();
  if (list.isEmpty()) return redraw();
  const QVariantMap item = list.first().toMap();
  if (adding) {
    // The map holds the old rules beside the new one; those already present are skipped, so their
    // order and points stay.
    for (auto it = item.begin(); it != item.end(); ++it)
      if (positionOf(map, it.key()) < 0) map.append({it.key(), it.value().toLongLong()});
    return redraw();
  }
  const QString newKey = item.value(QStringLiteral("key")).toString();
  const qint64 newPoints = item.value(QStringLiteral("value")).toLongLong();
  if (newKey == oldKey && newPoints == oldPoints) return redraw();
  // The old entry goes first, so the search for the new key cannot find it when only the points
  // changed. With the rules 600:5 and 1200:10, editing 600 to 1200 with 8 points leaves the single
  // rule 1200:8.
  const int at = positionOf(map, oldKey);
  if (at >= 0) map.removeAt(at);
  const int other = positionOf(map, newKey);
  if (other >= 0) map[other].second = newPoints;
  else map.append({newKey, newPoints});
  redraw();
}

void AttendanceSettingPage::addLeaveType() {
  pushRouteResult(
      this, LeaveEditRoute{},
      [this](const QVariant& result) {
        if (result.metaType() != QMetaType::fromType<QVariantMap>()) return;
        const QVariantMap added = result.toMap();
        // The names are checked before the first is appended, so one that exists already leaves
        // the whole list untouched.
        for (auto it = added.begin(); it != added.end(); ++it)
          if (positionOf(leaveReasons, it.key()) >= 0) return redraw();
        for (auto it = added.begin(); it != added.end(); ++it) leaveReasons.append({it.key(), it.value().toString()});
        redraw();
      });
}

void AttendanceSettingPage::editLeaveType(int position) {
  if (position < 0 || position >= leaveReasons.size()) return;
  // The name identifies the type while the editor is open; the callback looks its position up
  // again, because the list may differ by then.
  const QString name = leaveReasons[position].first;
  if (isBuiltInLeave(name)) return Toast::show(QStringLiteral("此项为系统默认设置，不能修改！"));
  pushRouteResult(
      this, LeaveEditRoute{.action = PageMode::kEditing, .reason = QVariantMap{{name, leaveReasons[position].second.value_or(QString())}}},
      [this, name](const QVariant& result) {
        KeyedValues<QString>& types = leaveReasons;
        const int at = positionOf(types, name);
        if (result.metaType() == QMetaType::fromType<OperationType>()) {
          if (result.value<OperationType>() == OperationType::DELETE && at >= 0) types.removeAt(at);
          return redraw();
        }
        if (result.metaType() != QMetaType::fromType<QVariantMap>() || at < 0) return;
        // The editor gives the old name back beside a new one: the new one takes the old
        // one's place, unless another type has that name already.
        const QVariantMap edited = result.toMap();
        // For "病假" renamed to "年假" the result holds both names, and the one that differs is taken
        // as new. When only the kind changed, newName stays the old name, other equals at, and the
        // entry is overwritten in place.
        QString newName = name;
        for (auto it = edited.begin(); it != edited.end(); ++it)
          if (it.key() != name) newName = it.key();
        const int other = positionOf(types, newName);
        if (other >= 0 && other != at) return redraw();
        types[at] = {newName, edited.value(newName).toString()};
        redraw();
      });
}

// Packs the members and the three fields into the record that save() sends as text under "opt".
// The indexes are those of kCategories, so rules[1] must go out as "retreat" and rules[4] as
// "extra".
Json AttendanceSettingPage::optionJson() const {
  const QString minutes = field("minute")->getText().trimmed();
  Json reasons = Json::object();
  for (const auto& [name, kind] : leaveReasons) reasons[toStd(name)] = toStd(kind.value_or(QString()));
  Json o = Json::object();
  o["absenteeism"] = rulesJson(rules[2]);
  o["late"] = rulesJson(rules[0]);
  o["extra"] = rulesJson(rules[4]);
  o["leaveReason"] = reasons;
  o["leaves"] = rulesJson(rules[3]);
  o["retreat"] = rulesJson(rules[1]);
  o["fullAward"] = toStd(field("reward_point")->getText());
  o["pointExchange"] = toStd(field("exchange_point")->getText());
  // Back to seconds: "30" goes out as 1800, and an empty field as 0.
  o["retreatExtra"] = minutes.isEmpty() ? 0 : minutes.toLongLong() * 60;
  o["pointEnabled"] = pointEnabled;
  return o;
}

void AttendanceSettingPage::onSaveOrUpdate() { whileOpen(this, save()); }

QCoro::Task<> AttendanceSettingPage::save() {
  // saving_ blocks a second press while a request runs; it is tested first, so such a press does
  // not bring up the toast about the right either.
  if (saving_ || !maySetRules()) co_return;
  if (field("exchange_point")->getText().trimmed().isEmpty())
    co_return Toast::show(QStringLiteral("如果启用积分直接计算工资时，1元对应的积分必须大于0"));
  // Set only after the checks, so that a refused save does not block the next one.
  saving_ = true;
  auto saving = pageRequest<Json>(endpoints::kAttendanceSetopt.url(),
                                  Json{{"opt", dumpJson(optionJson())}});
  // The record goes first, the switch right behind it without waiting. The switch is the
  // store's: its request is not bound to the page, so its answer counts even once the page
  // closed (whileOpen only names the task after the page).
  whileOpen(this, sendAttendanceSwitch(attendanceOn));
  const NetResult<BaseEntity<Json>> done = co_await saving;
  // A cancelled request must return before saving_ is written, since the page that owns it may be
  // gone by then.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  // After a failure the page stays open with its edits, and saving_ is already cleared for another
  // try.
  if (!done) co_return;
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

// ---- one rule ----

AddPointsSettingPage::AddPointsSettingPage(AddPointsSettingRoute route, QWidget* parent)
    : RequestingPage(parent),
      action_(route.action),
      rule_(std::move(route.rule)),
      conditionLabel_(std::move(route.conditionLabel)),
      pointsLabel_(std::move(route.pointsLabel)),
      title_(std::move(route.title)),
      kind_(route.kind) {
  setObjectName(QStringLiteral("AddPointsSettingPage"));
}

AddPointsSettingPage::~AddPointsSettingPage() = default;

BasePresenter* AddPointsSettingPage::createPresenter() { return new BasePagePresenter(); }

// Gives null for a key that no field has, so save() must use the same keys as initState().
TextEditController* AddPointsSettingPage::field(const char* key) const {
  for (TextEditController* c : fields_)
    if (c->fieldKey() == QLatin1String(key)) return c;
  return nullptr;
}

void AddPointsSettingPage::initState() {
  RequestingPage::initState();
  const bool editing = action_ == PageMode::kEditing;
  // rule_ has two shapes: when editing it is one pair under "key" and "value", when adding it is
  // all rules of the category keyed by seconds. The fields therefore read it only when editing and
  // otherwise start at 0.
  const QString time = editing ? rule_.value(QStringLiteral("key")).toString() : QString();
  const qint64 points = editing ? rule_.value(QStringLiteral("value")).toLongLong() : 0;
  fields_ = {new TextEditController(QStringLiteral("time"), conditionLabel_,
                                    {.keyboardType = KeyboardType::number,
                                     .text = time.isEmpty() ? QStringLiteral("0") : time},
                                    this),
             new TextEditController(QStringLiteral("points"), pointsLabel_,
                                    {.keyboardType = KeyboardType::number, .text = QString::number(points)}, this)};
  MyAppBarOptions bo;
  bo.title = (editing ? QStringLiteral("编辑") : QStringLiteral("添加")) + title_;
  // Only an existing rule can be deleted. A bare OperationType goes back in place of the list,
  // which is how takeRule() tells the two apart.
  if (editing) {
    bo.actionName = QStringLiteral("删除");
    bo.onPressed = [this] {
      NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
    };
  }
  auto* bar = new MyAppBar(bo);
  // A local is enough, because this page does not change its rows after they are placed.
  std::unique_ptr<KeyedRows> rows = KeyedRows::inScaffold(this, bar);
  for (TextEditController* c : fields_) rows->row<TextFieldItem>(c->fieldKey(), [c] { return new TextFieldItem(c); });
  rows->row<MyButton>(QStringLiteral("save"), [&] {
    auto* b = new MyButton(QStringLiteral("保存"));
    b->setMinWidth(MyButton::kFullWidth);
    b->setMinHeight(48);
    b->setOnPressed([this] { save(); });
    return b;
  });
  rows->place();
}

// Returns the five items in the order the route sent them; takeRule() reads only the first.
QVariantList AddPointsSettingPage::result(const QVariant& item) const {
  return {item, conditionLabel_, pointsLabel_, title_, qint64(kind_)};
}

void AddPointsSettingPage::save() {
  const QString time = field("time")->getText().trimmed();
  if (time.isEmpty()) return Toast::show(conditionLabel_ + QStringLiteral("不能为0"));
  // An empty points field counts as no points rather than a rule the page cannot show.
  const qint64 points = field("points")->intValue();
  // The field is in the category's unit and the key in seconds: 2 hours of absenteeism become
  // "7200". Going through a number also drops leading zeros, so "010" and "10" make the same key.
  const qint64 seconds = time.toLongLong() * attendanceCategory(kind_).unitSeconds;
  const QString key = QString::number(seconds);
  // An edit returns its one pair even if nothing changed; takeRule() makes that comparison.
  if (action_ == PageMode::kEditing)
    return NavigatorUtils::goBackWithParams(
        this, result(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), points}}));
  // An added rule goes back with all the others. A threshold that is there already keeps its
  // points, so 600:5 stays when 10 minutes with 8 points is added.
  QVariantMap map = rule_;
  if (!map.contains(key)) map.insert(key, points);
  NavigatorUtils::goBackWithParams(this, result(map));
}

// ---- one leave type ----

LeaveEditPage::LeaveEditPage(LeaveEditRoute route, QWidget* parent)
    : RequestingPage(parent), action_(route.action), reason_(std::move(route.reason)) {
  setObjectName(QStringLiteral("LeaveEditPage"));
}

LeaveEditPage::~LeaveEditPage() = default;

BasePresenter* LeaveEditPage::createPresenter() { return new BasePagePresenter(); }

TextEditController* LeaveEditPage::nameField() const { return name_; }

void LeaveEditPage::initState() {
  RequestingPage::initState();
  // reason_ holds the name as key and the kind as value. first() and firstKey() need an entry, so
  // an empty map falls back to the starting values for adding.
  const bool editing = action_ == PageMode::kEditing && !reason_.isEmpty();
  kind = editing ? reason_.first().toString() : QStringLiteral("请假");
  name_ = new TextEditController(QStringLiteral("name"), QStringLiteral("请假或休假名称"),
                                 {.text = editing ? reason_.firstKey() : QString()}, this);
  MyAppBarOptions bo;
  bo.title = action_ == PageMode::kEditing ? QStringLiteral("编辑请假类型") : QStringLiteral("添加请假类型");
  if (action_ == PageMode::kEditing) {
    bo.actionName = QStringLiteral("删除");
    bo.onPressed = [this] {
      NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
    };
  }
  rows_ = KeyedRows::inScaffold(this, new MyAppBar(bo));
  redraw();
}

// name_ must be set before the first call, as the name row is built on it.
void LeaveEditPage::redraw() {
  if (!rows_) return;
  rows_->row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(name_); });
  // The kind is set again on the returned row, so that a pick made in chooseKind() shows there.
  rows_->row<ClickItem>(QStringLiteral("kind"), [&] {
        return new ClickItem(QStringLiteral("类型"), kind, [this] { chooseKind(); });
      })->setContent(kind);
  rows_->row<MyButton>(QStringLiteral("save"), [&] {
    auto* b = new MyButton(QStringLiteral("保存"));
    b->setMinWidth(MyButton::kFullWidth);
    b->setMinHeight(48);
    b->setOnPressed([this] { save(); });
    return b;
  });
  rows_->place();
}

void LeaveEditPage::chooseKind() {
  DateSearchDialog::leaveType(this, [this](const ObjectItemEntity& row) {
    // A picked row with no text empties the kind, and save() then refuses until another is chosen.
    kind = row.item.value_or(QString());
    redraw();
  });
}

void LeaveEditPage::save() {
  const QString name = name_ ? name_->getText().trimmed() : QString();
  if (name.isEmpty()) return Toast::show(QStringLiteral("请假或休假类型不能为空，请重新输入！"));
  if (kind.isEmpty()) return Toast::show(QStringLiteral("请选择类型"));
  // The map starts from reason_, so a renamed type returns two entries, and editLeaveType() takes
  // the one that is not the old name. An unchanged name is overwritten and gives one entry.
  // addLeaveType() opens the page with an empty reason, so only the new pair goes back.
  QVariantMap map = reason_;
  map.insert(name, kind);
  NavigatorUtils::goBackWithParams(this, map);
}

}  // namespace tallora
