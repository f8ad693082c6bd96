/*
 * Builds the form for one time-slot offer and carries its changes to the server. The constructor
 * copies the routed offer into the public fields, initState lays rows over them, and the dialogs
 * write their picks back into those fields or into the month day text boxes. pageMode decides
 * whether the rows react and whether the menu saves or opens an action list. A save gathers the
 * fields into a record, posts it, may enable the offer with a second request, then updates
 * GlobalOffers and closes with the saved offer as the page's result.
 */
#include "ui/pages/offer/offer_activity_edit_page.h"

#include <QDateTime>
#include <QVBoxLayout>

#include "core/endpoints/offer_endpoints.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/global_offers.h"
#include "core/utils/clock.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/pages/offer/offer_activity_rules_pages.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/offer/offer_activity_data.h"
#include "ui/pages/offer/offer_activity_main_page.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Packs a yearly date into four digits without a year, padding both parts with zeros: month 4 and
// day 1 give "0401". _showDateSelectDialog cuts the text at fixed positions, so the padding must
// stay.
QString yearDate(int month, int day) {
  return QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

}  // namespace

// offer_ keeps the offer as it arrived, while the public fields are the working copy that the
// dialogs change. applyType goes back to offer_ for the stored dates, so edits must not be written
// into it. Absent optional texts become empty strings, but the two times stay optional, so "no
// time chosen" remains distinct from minute 0.
OfferActivityEditPage::OfferActivityEditPage(OfferActivityEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), offer_(std::move(route.offer)) {
  enabledIds = offer_form::parseEnabledIds(route.ids);
  rules = offer_.getRuleItems();
  period = offer_form::periodOf(offer_);
  description = offer_.description.value_or(QString());
  showInWechat = offer_.showInWechat.value_or(false);
  weekDay = offer_.weekDays.value_or(QString());
  startDate = offer_.startDate.value_or(QString());
  endDate = offer_.endDate.value_or(QString());
  startTime = offer_.startTime;
  endTime = offer_.endTime;
}

BasePresenter* OfferActivityEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap OfferActivityEditPage::getAllAuth() const {
  return {{0, AllAuth::dam}, {1, AllAuth::dam}};
}

// Follows the current pageMode and not the route's action, so refresh can call it again after a
// mode change to correct the app bar.
QString OfferActivityEditPage::title() const {
  if (pageMode == kAdd) return QStringLiteral("添加优惠规则");
  if (pageMode == kEditing) return QStringLiteral("编辑优惠规则");
  return QStringLiteral("查看优惠规则");
}

// The base runs first because the code below reads the inherited item and pageMode, which this
// class does not set up itself. The closing rebuildRules and refresh need every row to exist, so
// new rows must be created above them.
void OfferActivityEditPage::initState() {
  BaseUpdateChangeState::initState();
  // Wraps a dialog method so that the mode is tested at the moment of the tap. The rows are built
  // once and outlive a switch from viewing to editing, so a test made here at build time would go
  // stale.
  const auto guarded = [this](void (OfferActivityEditPage::*fn)()) {
    return [this, fn] {
      if (pageMode != kViewing) (this->*fn)();
    };
  };

  name_ = new TextEditController(QStringLiteral("name"), QStringLiteral("活动名称"),
                                 {.hintText = QStringLiteral("请填写活动名称"), .text = item.name.value_or(QString())}, this);
  const TextEditOptions dayOptions{.keyboardType = KeyboardType::number, .maxLength = 2};
  dayStart_ = new TextEditController(QStringLiteral("month_day_start"), QStringLiteral("开始日期"), dayOptions, this);
  dayEnd_ = new TextEditController(QStringLiteral("month_day_end"), QStringLiteral("结束日期"), dayOptions, this);
  dayStart_->setText(offer_form::monthDayText(item, true));
  dayEnd_->setText(offer_form::monthDayText(item, false));
  initControllerMap({name_, dayStart_, dayEnd_});

  auto* nameRow = new TextFieldItem(name_);
  wechat_ = new CheckBoxButton(QStringLiteral("允许微信上展示该活动信息"), showInWechat,
                               [this](bool v) { showInWechat = v; });
  description_ = new ClickItem(QStringLiteral("活动描述"), QString(), [this] {
    if (pageMode == kViewing) return;
    NavigatorUtils::goInputTextPage(this, QStringLiteral("活动描述"), QStringLiteral("请填写活动描述"), description,
                                    [this](const QVariant& r) {
                                      // Only a text result counts. If the input page closes with
                                      // anything else, the description stays as it was; an empty
                                      // string is still a text and clears it.
                                      if (r.metaType() != QMetaType::fromType<QString>()) return;
                                      description = r.toString();
                                      refresh();
                                    });
  });
  type_ = new ClickItem(QStringLiteral("时间段规则类型"), QString(), guarded(&OfferActivityEditPage::_showTypeSelectDialog));
  weekDays_ = new ClickItem(QStringLiteral("一周内可用日期"), QString(), guarded(&OfferActivityEditPage::_showWeekDaySelectDialog));
  startDate_ = new ClickItem(QStringLiteral("开始日期"), QString(), [this] {
    if (pageMode != kViewing) _showDateSelectDialog(true);
  });
  endDate_ = new ClickItem(QStringLiteral("结束日期"), QString(), [this] {
    if (pageMode != kViewing) _showDateSelectDialog(false);
  });
  // Both month day rows can be typed into or filled from the list of days. Each way ends in the
  // same text controller, so the save has one place to read.
  const auto dayRow = [this](TextEditController* c, bool start) {
    TextFieldItem::Options o;
    o.onMoreTapLabel = QStringLiteral("日期下拉列表");
    o.onMoreTap = [this, start] {
      if (pageMode != kViewing) _showMonthDateSelectDialog(start);
    };
    return new TextFieldItem(c, o);
  };
  dayStartRow_ = dayRow(dayStart_, true);
  dayEndRow_ = dayRow(dayEnd_, false);
  startTime_ = new ClickItem(QStringLiteral("开始时间"), QString(), [this] {
    if (pageMode != kViewing) _showTimeSelectDialog(true);
  });
  endTime_ = new ClickItem(QStringLiteral("结束时间"), QString(), [this] {
    if (pageMode != kViewing) _showTimeSelectDialog(false);
  });
  DrawerItem::Options header;
  header.clickable = false;
  auto* rulesHeader = new DrawerItem(QStringLiteral("优惠规则列表"), {}, header);
  auto* rulesBox = new QWidget();
  rulesLayout_ = new QVBoxLayout(rulesBox);
  rulesLayout_->setContentsMargins(0, 0, 0, 0);
  rulesLayout_->setSpacing(0);
  editRules_ = new ClickItem(QStringLiteral("编辑规则"), QString(), guarded(&OfferActivityEditPage::_addRule));

  bar_ = makeAppBar(title());
  auto* scroll = new MyScrollView({nameRow, wechat_, description_, type_, weekDays_, startDate_, dayStartRow_, endDate_,
                                   dayEndRow_, startTime_, endTime_, rulesHeader, rulesBox, editRules_});
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));

  // The texts of a stored offer: its own dates and times as it was saved.
  startDate_->setContent(StoreOfferActivityEntity::findStartDateDesc(period, item.startDate));
  endDate_->setContent(StoreOfferActivityEntity::findStartDateDesc(period, item.endDate));
  startTime_->setContent(item.findStartTimeDesc());
  endTime_->setContent(item.findEndTimeDesc());
  rebuildRules();
  refresh();
}

// Looks up a clickable row by its key and gives nullptr for an unknown one. The month day boxes
// are not in this list; monthDayField reaches them.
ClickItem* OfferActivityEditPage::row(const QString& key) const {
  if (key == QLatin1String("description")) return description_;
  if (key == QLatin1String("periodLoop")) return type_;
  if (key == QLatin1String("weekDay")) return weekDays_;
  if (key == QLatin1String("startDate")) return startDate_;
  if (key == QLatin1String("endDate")) return endDate_;
  if (key == QLatin1String("startTime")) return startTime_;
  if (key == QLatin1String("endTime")) return endTime_;
  return nullptr;
}

QWidget* OfferActivityEditPage::editRulesTile() const { return editRules_; }

// Brings visibility, enabled state and most texts in line with the fields and pageMode. The date
// and time rows are the exception: their texts are set by initState, applyType, the date dialog
// and setTime, so code that changes those fields elsewhere must also set the row.
void OfferActivityEditPage::refresh() {
  // type_ stands for the whole form here. It is null until initState has made the rows, so a mode
  // change that arrives earlier does nothing.
  if (!type_) return;
  const bool editable = pageMode != kViewing;
  const bool week = period == PeriodLoopEnumEx::WEEK;
  const bool year = period == PeriodLoopEnumEx::YEAR;
  // Each type that is neither weekly nor yearly uses the month day boxes, including MONTH_REVERSE.
  // A new period type would land here too unless it gets its own flag.
  const bool month = !week && !year;
  description_->setContent(description);
  type_->setContent(enumTitle(period));
  weekDays_->setContent(StoreOfferActivityEntity::findWeekDaysDesc(weekDay));
  weekDays_->setVisible(week);
  startDate_->setVisible(year);
  endDate_->setVisible(year);
  dayStartRow_->setVisible(month);
  dayEndRow_->setVisible(month);
  editRules_->setVisible(editable);
  name_->setEnabled(editable);
  dayStart_->setEnabled(editable);
  dayEnd_->setEnabled(editable);
  for (QWidget* w : QList<QWidget*>{wechat_, description_, type_, weekDays_, startDate_, endDate_, startTime_, endTime_})
    w->setEnabled(editable);
  for (QWidget* r : ruleRows_) r->setEnabled(editable);
  if (bar_) bar_->titleText()->setText(title());
}

// Recreates all the rule rows after any change to rules. Each row captures its position, so after
// removing rule 1 of 0, 1, 2 the old last row would still point at 2, while its rule has moved to
// 1.
void OfferActivityEditPage::rebuildRules() {
  // deleteLater leaves an old row alive until control returns to the event loop, so a row whose
  // own handler led here is not destroyed under it. Clearing ruleRows_ right after keeps refresh
  // away from the dying rows.
  for (QWidget* r : ruleRows_) r->deleteLater();
  ruleRows_.clear();
  for (int i = 0; i < rules.size(); ++i) {
    auto* r = new ClickMultipleItem(rules[i].getItem(), rules[i].getDescription(), [this, i] {
      if (pageMode != kViewing) _updateRuleItem(i);
    });
    rulesLayout_->addWidget(r);
    ruleRows_.append(r);
  }
  refresh();
}

void OfferActivityEditPage::onPageModeChanged() { refresh(); }

// ---- the dialogs ----

void OfferActivityEditPage::_showTypeSelectDialog() {
  QList<ObjectItemEntity> rows;
  for (PeriodLoopEnumEx t : enumValues<PeriodLoopEnumEx>()) {
    ObjectItemEntity r(enumIndex(t), enumTitle(t));
    r.entity = qint64(enumIndex(t));
    rows.append(r);
  }
  DialogSelectUtils::showListSelectDialog<qint64>(
      this, QStringLiteral("规则类型"), rows, [this](std::optional<qint64> v) {
        // A dismissed dialog gives no value, and an index outside the enum gives no type. Either
        // way the period stays unchanged.
        const auto type = v ? enumAt<PeriodLoopEnumEx>(static_cast<int>(*v)) : std::nullopt;
        if (type) applyType(*type);
      });
}

// Switches the period and gives the date fields a start that fits the new type, since "0401" means
// nothing as a month day. Picking the same type again keeps the dates, and switching to WEEK
// leaves them untouched because weekly offers show no date rows.
void OfferActivityEditPage::applyType(PeriodLoopEnumEx type) {
  const PeriodLoopEnumEx before = period;
  period = type;
  if (type != before && type != PeriodLoopEnumEx::WEEK) {
    const PeriodLoopEnumEx stored = offer_form::periodOf(offer_);
    QString start;
    QString end;
    // Returning to the type the offer was stored with brings back its stored dates, but only for
    // an offer that already has a positive id. Otherwise both ends get the same default: on April
    // 1 that is "0401" for YEAR, "-1" for MONTH_REVERSE and "1" for the remaining type.
    if (type == stored && offer_.id.value_or(0) > 0) {
      start = offer_.startDate.value_or(QString());
      end = offer_.endDate.value_or(QString());
    } else {
      const QDate today = Clock::now().date();
      start = type == PeriodLoopEnumEx::YEAR ? yearDate(today.month(), today.day())
              : type == PeriodLoopEnumEx::MONTH_REVERSE ? QStringLiteral("-1")
                                                         : QStringLiteral("1");
      end = start;
    }
    startDate = start;
    endDate = end;
    startDate_->setContent(StoreOfferActivityEntity::findStartDateDesc(type, start));
    endDate_->setContent(StoreOfferActivityEntity::findStartDateDesc(type, end));
  }
  refresh();
}

void OfferActivityEditPage::_showWeekDaySelectDialog() {
  bool ok = true;
  // Text that yields no list counts as no days chosen, so the dialog opens with nothing ticked.
  const QList<qint64> chosen = StringEx::json2ListInt(weekDay, &ok).value_or(QList<qint64>());
  QList<ObjectItemEntity> rows;
  QList<ObjectItemEntity> pre;
  for (DayEnum d : enumValues<DayEnum>()) {
    ObjectItemEntity r(enumIndex(d), enumTitle(d));
    r.entity = qint64(enumIndex(d));
    rows.append(r);
    // Stored week days count from 1 while the enum counts from 0, so index 0 is ticked when the
    // stored list holds 1. The callback below adds the 1 back, and the two shifts must change
    // together.
    if (chosen.contains(enumIndex(d) + 1)) pre.append(r);
  }
  DialogSelectUtils::showMultipleSelectDialog(this, QStringLiteral("一周内可用日期"), rows, pre,
                                              [this](const QList<ObjectItemEntity>& picked) {
                                                QList<qint64> days;
                                                for (const auto& r : picked) days.append(r.id.value_or(0) + 1);
                                                weekDay = offer_form::weekDaysText(days);
                                                refresh();
                                                return true;
                                              });
}

// Works on yearly dates only; the row is hidden for the other types, and this check also covers
// direct calls.
void OfferActivityEditPage::_showDateSelectDialog(bool isStart) {
  if (period != PeriodLoopEnumEx::YEAR) return;
  const QString current = isStart ? startDate : endDate;
  QDateTime preset = Clock::now();
  if (current.size() == 4) {
    // The stored text has no year, so the current one is borrowed: "0401" splits into month 04 and
    // day 01. "0229" is not a valid date outside a leap year, and the dialog then opens on the
    // present day.
    const QDate d(preset.date().year(), current.left(2).toInt(), current.mid(2, 2).toInt());
    if (d.isValid()) preset = QDateTime(d, QTime(0, 0));
  }
  Utils::showDateInputDialog(this, 2, preset, [this, isStart](const QDateTime& t) {
    const QString value = yearDate(t.date().month(), t.date().day());
    (isStart ? startDate : endDate) = value;
    (isStart ? startDate_ : endDate_)
        ->setContent(StoreOfferActivityEntity::findStartDateDesc(PeriodLoopEnumEx::YEAR, value));
  });
}

// Offers the days 1 to 31 whatever the month, because the rule repeats monthly. The pick goes into
// the text box as a plain number such as "5", and the save reads it from there.
void OfferActivityEditPage::_showMonthDateSelectDialog(bool isStart) {
  QList<ObjectItemEntity> rows;
  for (int n = 1; n <= 31; ++n) {
    ObjectItemEntity r(n, QStringLiteral("第%1天").arg(n));
    r.entity = qint64(n);
    rows.append(r);
  }
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("选择日期"), rows,
                                                  [this, isStart](std::optional<qint64> v) {
                                                    if (!v) return;
                                                    monthDayField(isStart)->setText(QString::number(*v));
                                                  });
}

void OfferActivityEditPage::_showTimeSelectDialog(bool isStart) {
  const std::optional<qint64> value = isStart ? startTime : endTime;
  QDateTime preset = Clock::now();
  // Times are minutes since midnight. 510 gives 510 / 60 = 8 hours and 510 % 60 = 30 minutes, so
  // the dialog opens at 08:30. Adding seconds to a full date and time also copes with values of
  // 1440 and more, which roll over into the next day: 1500 shows as 01:00.
  if (value) preset = QDateTime(preset.date(), QTime(0, 0)).addSecs(*value / 60 * 3600 + *value % 60 * 60);
  Utils::showTimeInputDialog(
      this, 1, preset, [this, isStart](const QDateTime& t) { setTime(isStart, t.time().hour(), t.time().minute()); });
}

// Stores a picked time as minutes, so 8:30 becomes 510, and updates its row directly because
// refresh does not. The end goes through endMinutes together with the start held at that moment,
// which may be unset, so it is not always a plain hour * 60 + minute.
void OfferActivityEditPage::setTime(bool isStart, int hour, int minute) {
  if (isStart) {
    startTime = hour * 60 + minute;
    startTime_->setContent(offer_form::pickedTimeText(*startTime, false));
  } else {
    endTime = offer_form::endMinutes(startTime, hour, minute);
    endTime_->setContent(offer_form::pickedTimeText(*endTime, true));
  }
}

// Opens the rule list on a copy of rules. Changes come back in two ways: onEdited replaces one
// rule while that page is open, and the page's result replaces the whole list. A result of another
// type changes nothing.
void OfferActivityEditPage::_addRule() {
  QPointer<OfferActivityEditPage> self(this);
  OfferActivityRulesArguments args;
  args.items = rules;
  args.onEdited = [self](int index, const StoreOfferRuleItemEntity& rule) {
    // The callback can outlive this page, hence the QPointer, and its index comes from the other
    // page's list, so it is checked against the rules held here before writing.
    if (!self || index < 0 || index >= self->rules.size()) return;
    self->rules[index] = rule;
    self->rebuildRules();
  };
  pushRouteResult(this, OfferActivityRulesMainRoute{.action = PageMode::kEditing, .args = args}, [self](const QVariant& r) {
    if (!self || r.metaType() != QMetaType::fromType<QList<StoreOfferRuleItemEntity>>()) return;
    self->rules = r.value<QList<StoreOfferRuleItemEntity>>();
    self->rebuildRules();
  });
}

void OfferActivityEditPage::_updateRuleItem(int index) {
  if (index < 0 || index >= rules.size()) return;
  pushRouteResult(this, OfferActivityRulesEditRoute{.rule = rules[index]}, [this, index](const QVariant& r) {
    // The index was valid when the editor opened, but rules may have become shorter since then. An
    // OperationType result removes the rule, a rule entity replaces it, and anything else leaves
    // the list and its rows alone.
    if (index >= rules.size()) return;
    if (r.metaType() == QMetaType::fromType<OperationType>()) rules.removeAt(index);
    else if (r.metaType() == QMetaType::fromType<StoreOfferRuleItemEntity>())
      rules[index] = r.value<StoreOfferRuleItemEntity>();
    else
      return;
    rebuildRules();
  });
}

// ---- menu, toggle and delete ----

void OfferActivityEditPage::onTapMenu() {
  // While adding or editing, the menu button is the save button. The action list, and the
  // permission check in front of it, belong to viewing; saveOrUpdate makes its own check.
  if (pageMode != kViewing) {
    onSaveOrUpdate();
    return;
  }
  if (!offerRightOrTell()) return;
  const QString toggle = item.enable ? QStringLiteral("设置不启用") : QStringLiteral("设置启用");
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"),
      {ObjectItemEntity(0, QStringLiteral("编辑")), ObjectItemEntity(1, QStringLiteral("删除")),
       ObjectItemEntity(2, toggle)},
      [this](const ObjectItemEntity& row) {
        if (row.id == 0) _onTapEdit();
        else if (row.id == 1) onTapDeleteWithCallback(entityId());
        else if (row.id == 2) whileOpen(this, toggleEnable());
      });
}

QCoro::Task<> OfferActivityEditPage::toggleEnable() {
  const QString word = item.enable ? QStringLiteral("不启用") : QStringLiteral("启用");
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("是否") + word + QStringLiteral("该时间段优惠活动？"));
  if (!co_await asking) co_return;
  // The id and the wanted state are fixed before the request, so the cache, the event and the
  // request agree. Nothing is changed locally until batchEnable reports success. The event then
  // lets the offers list correct its own row.
  const qint64 id = entityId();
  const bool target = !item.enable;
  auto enabling = batchEnable(id, target);
  if (!co_await enabling) co_return;  // shown, or the page closed
  item.enable = target;
  GlobalOffers::setEnabled(id, target);
  EventBus::instance().publish(EventActivityInfo{id, target});
  Toast::show(word + QStringLiteral("成功"));
}

QCoro::Task<bool> OfferActivityEditPage::batchEnable(qint64 id, bool enable) {
  // Enabling sends the ids already on plus this one, while disabling sends this one alone. With 3
  // and 7 on, enabling 9 sends 3, 7 and 9; disabling 7 sends just 7. enabledIds follows only after
  // success, so a failed call leaves the next request's list correct.
  QList<qint64> ids = enable ? enabledIds : QList<qint64>();
  ids.append(id);
  Json form = Json::object();
  form["enable"] = enable ? "true" : "false";
  form["ids"] = offer_form::idsJson(ids).toStdString();
  auto enabling = pageRequest<Json>(endpoints::kOfferBatchenable.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await enabling;
  if (!r.ok()) co_return false;
  if (enable)
    enabledIds.append(id);
  else
    enabledIds.removeOne(id);
  co_return true;
}

void OfferActivityEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  // Passes the base a handler that drops the offer from the cache before the caller's callback
  // runs. It captures the id and callback by value and not the page. The callback test matters
  // because the menu passes none, and calling an empty std::function throws.
  BaseUpdateChangeState::onTapDeleteWithCallback(id, [id, callback] {
    GlobalOffers::remove(id);
    if (callback) callback();
  });
}

// ---- the save ----

void OfferActivityEditPage::onSaveOrUpdate() {
  // saving_ is set just before the request goes out and cleared when it returns, so a second tap
  // in between cannot post the offer twice.
  if (pageMode == kViewing || saving_) return;
  whileOpen(this, saveOrUpdate());
}

QCoro::Task<> OfferActivityEditPage::saveOrUpdate() {
  if (!offerRightOrTell()) co_return;
  offer_form::OfferInput in;
  in.name = name_->getText();
  in.description = description;
  in.period = period;
  in.showInWechat = showInWechat;
  in.weekDay = weekDay;
  in.startDate = startDate;
  in.endDate = endDate;
  // Yearly dates and month days are handed over side by side, together with the period, and
  // buildOfferRecord works out the record from them. Its error text, if there is one, ends the
  // save before any request is made.
  in.monthDayStart = dayStart_->getText();
  in.monthDayEnd = dayEnd_->getText();
  in.startTime = startTime;
  in.endTime = endTime;
  in.rules = rules;
  const offer_form::OfferRecord built = offer_form::buildOfferRecord(in);
  if (!built.error.isEmpty()) {
    Toast::show(built.error);
    co_return;
  }
  QPointer<OfferActivityEditPage> self(this);
  // The mode is remembered before the first wait, because the messages and the cache update
  // further down must match the request that was sent.
  const PageMode mode = pageMode;
  Json form = Json::object();
  QString url;
  if (mode == kAdd) {
    url = endpoints::kOfferCreate.url();
    // Creating sends the whole record as JSON text inside one "activity" field. Updating sends the
    // record's own fields as the form, with the id added beside them.
    form["activity"] = dumpJson(built.record);
  } else {
    url = endpoints::kOfferUpdate.url();
    form = built.record;
    form["id"] = entityId();
  }
  saving_ = true;
  auto saving = pageRequest<StoreOfferActivityEntity>(url, std::move(form));
  const NetResult<BaseEntity<StoreOfferActivityEntity>> r = co_await saving;
  // The page may be destroyed during any wait, so self is tested after each one before a member is
  // touched, including saving_.
  if (!self) co_return;
  saving_ = false;
  if (!r.ok()) co_return;

  // Starts from the server's offer, or from item if the answer has none, and lays the submitted
  // values over it. Dates and rules come from the built record, because that is the form in which
  // they were sent; get needs these entries to be strings. The enabled state is carried over, as
  // this request does not change it.
  StoreOfferActivityEntity saved = r.value().object.value_or(item);
  if (!saved.id) saved.id = item.id;
  const Json& rec = built.record;
  saved.name = in.name;
  saved.description = in.description;
  saved.periodLoop = periodLoopEnumExBase(in.period);
  saved.showInWechat = in.showInWechat;
  saved.startDate = QString::fromStdString(rec["startDate"].get<std::string>());
  saved.endDate = QString::fromStdString(rec["endDate"].get<std::string>());
  saved.startTime = in.startTime;
  saved.endTime = in.endTime;
  // Week days are kept for a weekly offer only, even if some were picked before the type was
  // changed.
  saved.weekDays = in.period == PeriodLoopEnumEx::WEEK ? std::optional<QString>(in.weekDay) : std::nullopt;
  saved.rules = QString::fromStdString(rec["rules"].get<std::string>());
  saved.enable = item.enable;

  const QString done = mode == kEditing ? QStringLiteral("修改成功") : QStringLiteral("添加成功");
  if (saved.enable) {
    auto tip = Toast::showTipDialog(done, {}, this);
    co_await tip;
    if (!self) co_return;
    GlobalOffers::save(saved, mode == kAdd);
    closeWith(saved);
    co_return;
  }
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), done + QStringLiteral("，是否立即启用该优惠活动"));
  const bool yes = co_await asking;
  if (!self) co_return;
  // Declining, or a failed enabling, does not undo the save. Both fall through to the end, where
  // the offer is cached and returned with enable still false.
  if (yes) {
    auto enabling = batchEnable(saved.id.value_or(0), true);
    const bool ok = co_await enabling;
    if (!self) co_return;
    if (ok) {
      saved.enable = true;
      GlobalOffers::save(saved, mode == kAdd);
      auto tip = Toast::showTipDialog(QStringLiteral("启用成功"), {}, this);
      co_await tip;
      if (!self) co_return;
      closeWith(saved);
      co_return;
    }
  }
  GlobalOffers::save(saved, mode == kAdd);
  closeWith(saved);
}

// The offers list recognises a saved offer by this result type, so the value must stay a
// StoreOfferActivityEntity.
void OfferActivityEditPage::closeWith(const StoreOfferActivityEntity& saved) {
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

}  // namespace tallora
