/*
 * Runs the reservation form as a set of awaited steps around one shared state: the page's members
 * hold what was typed or picked, and the provider holds the member and the suggested slots. A
 * change to the provider emits a signal that leads to refresh, which writes the state into the
 * rows; the service rows are replaced separately by rebuildEntries. Changes to the day or the
 * services lead to a new question for slots, whose answer moves the time into the first slot.
 * Saving copies the whole form first, then checks it, settles the member, sends the request and
 * reads the stored reservation back.
 */
#include "ui/pages/reservation/reservation_edit_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/reservation_endpoints.h"
#include "core/endpoints/wechat_endpoints.h"
#include "core/enums/enum_traits.h"
#include "core/enums/others.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/reservation/reservation_rules.h"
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

const QString kChoose = QStringLiteral("请选择");
const QString kTapToChoose = QStringLiteral("点击选择");
const QString kManyMembers = QStringLiteral("查询到多个相似会员，请先点击会员信息选择会员");
// 24 * 60 * 60 * 1000 milliseconds.
constexpr qint64 kDayMs = 86400000;

QString dayText(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy年MM月dd日")); }
QString hm(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")); }
// Local midnight of the day that Clock gives, the border between refused and accepted days here.
qint64 todayStartMs() { return QDateTime(Clock::now().date(), QTime(0, 0)).toMSecsSinceEpoch(); }

// A slot from 14:00 to 16:30 reads "14:00至16:30". Only hours and minutes are shown, so the day of
// the slot is not visible in the text.
QString slotText(const DatePairEntity& s) {
  return hm(s.start.value_or(0)) + QStringLiteral("至") + hm(s.end.value_or(0));
}

// The time moved into the slot: before its start the start, after its end the end.
qint64 fitInto(qint64 t, const DatePairEntity& slot) {
  // A missing end sets no limit on its side. With a slot of 14:00 to 16:00, 10:30 becomes 14:00,
  // 17:15 becomes 16:00 and 15:20 stays.
  if (slot.start && t < *slot.start) return *slot.start;
  if (slot.end && t > *slot.end) return *slot.end;
  return t;
}

// A heading takes the Tab focus and carries its text as accessible name, so that keyboard and
// screen reader users come across it between the rows.
QLabel* heading(const QString& text) {
  auto* l = new QLabel(text);
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setAccessibleName(text);
  l->setFocusPolicy(Qt::TabFocus);
  l->setContentsMargins(16, 12, 16, 6);
  return l;
}

}  // namespace

// ---- provider ----

void ReservationEditProvider::setCustomer(std::optional<CustomerEntity> c) {
  customer_ = std::move(c);
  Q_EMIT changed();
}

// Despite its name this sends nothing: it stores an answer already received. None and an empty
// list are different states, "not asked" and "asked, nothing free", and the page shows a different
// text for each.
void ReservationEditProvider::querySuggestTimes(std::optional<QList<DatePairEntity>> slots) {
  slots_ = std::move(slots);
  Q_EMIT changed();
}

// ---- presenter ----

void ReservationEditPresenter::initState() {
  // customerId() gives 0 when the reservation names no member, so nothing is asked for then.
  const qint64 id = view_->customerId();
  if (id > 0) whileOpen(page(), queryCustomerInfo(id));
}

// The reply's object is handed on as it is, so a successful reply without an object leaves the
// form without a member. A failed request changes nothing.
QCoro::Task<> ReservationEditPresenter::queryCustomerInfo(qint64 id) {
  Json form = Json::object();
  form["id"] = id;
  auto loading = pageRequest<CustomerEntity>(endpoints::kCustomerQuery.url(), std::move(form));
  const auto r = co_await loading;
  if (!r) co_return;
  view_->setCustomerInfo(r.value().object);
}

QCoro::Task<std::optional<QList<DatePairEntity>>> ReservationEditPresenter::querySuggestTime(
    QList<ReservationDataEntity> entries, QDate day) {
  Json form = Json::object();
  form["data"] = dumpJson(entriesJson(entries));
  // The server gets the bare day without a time: 5 March 2024 is sent as "20240305".
  form["day"] = day.toString(QStringLiteral("yyyyMMdd")).toStdString();
  form["storeId"] = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  auto asking = pageRequest<Json>(endpoints::kMphQuerysuggesttime.url(), std::move(form));
  const auto r = co_await asking;
  if (!r) co_return std::nullopt;  // shown already, or the page or presenter went
  // From here on the request has succeeded. A reply that holds no array gives an empty list, which
  // the page reads as no free time, while a failure has already returned none.
  QList<DatePairEntity> slots;
  if (r.value().object && r.value().object->is_array())
    for (const Json& s : *r.value().object) slots.append(DatePairEntity::fromJson(s));
  co_return slots;
}

// One text is matched against both the telephone and the card number, since the form has a single
// field for the two. Errors are not shown here, because the callers treat a failed lookup
// differently: one drops the member, the other may go on to create one.
QCoro::Task<NetResult<BaseEntity<CustomerEntity>>> ReservationEditPresenter::findCustomers(QString number) {
  Json form = Json::object();
  form["criteria"] = CriterionUtils::or_(CriterionUtils::like(QStringLiteral("tel"), number),
                                         CriterionUtils::like(QStringLiteral("serial"), number))
                         .toStdString();
  auto finding = pageRequest<CustomerEntity>(endpoints::kCustomerQuerylist.url(), std::move(form),
                                             {.isShow = false, .showError = false});
  co_return co_await finding;
}

// ---- page ----

ReservationEditPage::ReservationEditPage(ReservationEditRoute route, QWidget* parent)
    : action_(route.action), entity_(route.reservation.value_or(ReservationEntity{})) {
  setParent(parent);
  // The layout is made here and filled by build, which casts layout() back to QVBoxLayout; another
  // layout type here would break that cast.
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
}

ReservationEditPage::~ReservationEditPage() = default;

BasePresenter* ReservationEditPage::createPresenter() { return new ReservationEditPresenter(this); }

ReservationEditPresenter* ReservationEditPage::editPresenter() const {
  return qobject_cast<ReservationEditPresenter*>(presenter());
}

BaseUpdateChangeDateState::AuthMap ReservationEditPage::getAllAuth() const {
  return {{0, AllAuth::reservation_update}, {1, AllAuth::reservation_update}};
}

QString ReservationEditPage::titleText() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("新建预约");
    case kEditing: return QStringLiteral("编辑预约");
    default: return QStringLiteral("查看预约");
  }
}

// An empty text means that no time was ever set. After resetTime the text is kChoose instead, so
// the row then asks for a choice again in other words.
QString ReservationEditPage::timeText() const { return timeText_.isEmpty() ? kTapToChoose : timeText_; }

// The order matters: build and the refresh inside it read the provider, both controllers and the
// texts and entries taken from the reservation, so all of these are set before build is called.
void ReservationEditPage::initState() {
  BaseUpdateChangeState::initState();
  forceOption_ = StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_ENABLE_CLIENT_FORCE).toBool();
  showPhone_ = GlobalInfo::hasAuth(AllAuth::show_res_phone);
  provider_ = new ReservationEditProvider(this);
  const QString name = entity_.name.value_or(QString());
  name_ = new TextEditController(QStringLiteral("name"), QStringLiteral("姓名"),
                                 {.maxLength = 10, .text = name.isEmpty() ? QStringLiteral("顾客") : name}, this);
  count_ = new TextEditController(
      QStringLiteral("customerCount"), QStringLiteral("人数"),
      {.endSuffix = QStringLiteral("人"), .keyboardType = KeyboardType::number, .maxLength = 2,
       .text = entity_.customerCount ? QString::number(*entity_.customerCount) : QStringLiteral("1")},
      this);
  initControllerMap({name_, count_});
  tel_ = entity_.tel.value_or(QString());
  const qint64 now = Clock::currentMs();
  // A vdate of 0 stands for none. The day then starts at the present moment, while time_ stays
  // empty until a slot answer or the picker sets it. Otherwise vdate serves as both the day and
  // the time.
  day_ = entity_.vdate != 0 ? entity_.vdate : now;
  dateText_ = action_ == kAdd ? QStringLiteral("今天") : dayText(entity_.vdate);
  if (entity_.vdate != 0) {
    time_ = entity_.vdate;
    timeText_ = hm(entity_.vdate);
  }
  remark_ = entity_.remark.value_or(QString());
  entries_ = entity_.data;
  build();
  connect(provider_, &ReservationEditProvider::changed, this, [this] { refresh(); });
  // Put off to the event loop, so that the number dialog and the member request start after this
  // method has returned. The page may be disposed of before the timer fires, hence the check.
  QTimer::singleShot(0, this, [this] {
    if (disposed()) return;
    showDefaultInput();
    if (auto* p = editPresenter()) p->initState();
  });
}

// The controllers are null until initState has run, so each is tested before it is disposed of.
void ReservationEditPage::dispose() {
  BaseUpdateChangeState::dispose();
  if (name_) name_->dispose();
  if (count_) count_->dispose();
}

// Rows are found by their title, which makes the titles keys: a title changed in build must be
// changed in refresh as well, where most results are used without a null test. The row for the
// number is the exception, as build may leave it out.
ClickItem* ReservationEditPage::row(const QString& title) const {
  for (const QPointer<ClickItem>& r : rows_)
    if (r && r->title() == title) return r;
  return nullptr;
}

ClickMultipleItem* ReservationEditPage::entryRow(int index) const {
  return index >= 0 && index < entryRows_.size() ? entryRows_.at(index).data() : nullptr;
}

void ReservationEditPage::build() {
  auto* column = new QWidget();
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 16);
  col->setSpacing(0);
  // Each row made here is also kept in rows_, which is what lets row() find it later. The order of
  // the calls is the order on the screen.
  const auto addRow = [&](const QString& title, std::function<void()> tap, QBoxLayout* into) {
    auto* r = new ClickItem(title, QString(), std::move(tap));
    rows_.append(r);
    into->addWidget(r);
    return r;
  };
  // Without the right to see telephone numbers the row does not exist at all, so refresh has to
  // test for it.
  if (showPhone_) addRow(QStringLiteral("卡号\\电话"), [this] { showDefaultInput(); }, col);
  auto* nameField = new TextFieldItem(name_);
  fields_.append(nameField);
  col->addWidget(nameField);
  auto* memberLine = new QHBoxLayout();
  memberLine->setContentsMargins(0, 0, 0, 0);
  addRow(QStringLiteral("会员信息"), [this] { _selectCustomer(); }, memberLine);
  qrButton_ = new MyButton(QStringLiteral("会员微信二维码"));
  // The member is read when the button is pressed, not when it is built, so the dialog gets the
  // member chosen last.
  qrButton_->setOnPressed([this] {
    if (!provider_->customer()) return;
    const CustomerInfoRoute qr{.action = 1, .member = *provider_->customer()};
    NavigatorUtils::pushDialog(this, routeText(qr), routeArguments(qr), 3);
  });
  memberLine->addWidget(qrButton_);
  col->addLayout(memberLine);
  addRow(QStringLiteral("预约日期"), [this] { _selectReservationDate(); }, col);
  auto* countField = new TextFieldItem(count_);
  fields_.append(countField);
  col->addWidget(countField);
  addTile_ = addRow(QStringLiteral("添加预约服务项目"), [this] { selectService(); }, col);
  col->addWidget(heading(QStringLiteral("服务列表")));
  entryBox_ = new QVBoxLayout();
  entryBox_->setContentsMargins(0, 0, 0, 0);
  entryBox_->setSpacing(0);
  col->addLayout(entryBox_);
  auto* divider = new QFrame();
  divider->setFrameShape(QFrame::HLine);
  col->addWidget(divider);
  addRow(QStringLiteral("建议时间"), [this] { onTapSuggest(); }, col);
  addRow(QStringLiteral("预约时间"), [this] { _selectReservationTime(); }, col);
  remarkRow_ = new ClickMultipleItem(QStringLiteral("备注"), QString(), [this] { onTapRemark(); });
  col->addWidget(remarkRow_);
  col->addStretch(1);

  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(column);
  // refresh does nothing while bar_ is null, so the bar has to exist before the refresh at the end
  // of this method.
  bar_ = makeAppBar(titleText());
  auto* lay = static_cast<QVBoxLayout*>(layout());
  lay->addWidget(bar_);
  lay->addWidget(scroll, 1);
  rebuildEntries();
  refresh();
}

// The once-card data belongs to the member but is stored in each entry, so it has to be written
// again whenever the member or the list changes. Without a rebuild the entries would keep the
// counts of the member before.
void ReservationEditPage::refreshOnceCard() {
  const QHash<qint64, double> counts = reservation::onceCardCounts(provider_->customer());
  const bool onceOnly = reservation::isOnceCardMember(provider_->customer());
  for (ReservationDataEntity& e : entries_) {
    e.onceCardCounts = counts;
    e.onceCardCustomer = onceOnly;
  }
}

void ReservationEditPage::rebuildEntries() {
  if (!entryBox_) return;
  // deleteLater leaves the old rows alive until control is back in the event loop, so a row is not
  // destroyed while one of its own handlers may still be running.
  for (const QPointer<ClickMultipleItem>& r : entryRows_)
    if (r) r->deleteLater();
  entryRows_.clear();
  refreshOnceCard();
  // Each row captures its position, which holds only as long as the list keeps its order and
  // length. If entry 1 of 0, 1, 2 is removed, the former entry 2 becomes 1; that is why a change
  // to entries_ is followed by a rebuild.
  for (int i = 0; i < entries_.size(); ++i) {
    auto* r = new ClickMultipleItem(reservation::entryTitle(entries_.at(i)), reservation::entryLine(entries_.at(i)),
                                    [this, i] { onTapEntry(i); }, pageMode != kViewing);
    entryRows_.append(r);
    entryBox_->addWidget(r);
  }
}

// Writes the whole state into the widgets and reads nothing back, so it may be called after any
// change and more than once. It does not touch the service rows; a change to the entries or to the
// member's card data needs rebuildEntries too.
void ReservationEditPage::refresh() {
  if (!bar_) return;
  const bool viewing = pageMode == kViewing;
  bar_->titleText()->setText(titleText());
  if (ClickItem* r = row(QStringLiteral("卡号\\电话"))) {
    r->setContent(tel_);
    r->setEnabled(!viewing);
  }
  const std::optional<CustomerEntity>& member = provider_->customer();
  row(QStringLiteral("会员信息"))->setContent(member ? member->getViewTitle(2) : QStringLiteral("未指定会员"));
  // The code is offered for a stored member (an id above 0) whose wx is not true; an unset wx
  // counts as not true.
  qrButton_->setVisible(member && member->id.value_or(0) > 0 && member->wx != true);
  row(QStringLiteral("预约日期"))->setContent(dateText_);
  row(QStringLiteral("预约日期"))->setEnabled(!viewing);
  addTile_->setVisible(!viewing);
  row(QStringLiteral("建议时间"))->setContent(_getSuggestTimeDesc());
  row(QStringLiteral("预约时间"))->setContent(timeText());
  row(QStringLiteral("预约时间"))->setEnabled(!viewing);
  remarkRow_->setSubTitle(remark_);
  remarkRow_->setEnabled(!viewing);
  name_->setEnabled(!viewing);
  count_->setEnabled(!viewing);
  for (const QPointer<QWidget>& f : fields_)
    if (f) f->setEnabled(!viewing);
}

void ReservationEditPage::onPageModeChanged() {
  // The service rows take their enabled state when they are made, so a new mode needs new rows and
  // not just a refresh.
  rebuildEntries();
  refresh();
}

void ReservationEditPage::setCustomerInfo(std::optional<CustomerEntity> customer) {
  // Setting the member already refreshes the other rows through the provider's signal. The service
  // rows are rebuilt afterwards because refreshOnceCard reads the member from the provider.
  provider_->setCustomer(std::move(customer));
  rebuildEntries();
}

void ReservationEditPage::setSuggestTimes(std::optional<QList<DatePairEntity>> slots) {
  provider_->querySuggestTimes(std::move(slots));
}

QString ReservationEditPage::showEditActionTips() const {
  // The state is judged before the day, so a reservation that fails both is refused for its state.
  // The day counts from midnight: one for 09:00 today passes at 15:00, one for 23:59 yesterday
  // does not. The text is empty when neither refuses.
  const ReservState s = reservation::stateOf(entity_);
  if (s != ReservState::NEW && s != ReservState::HANDLED)
    return QStringLiteral("当前预约状态为：") + reservation::stateTitle(s) + QStringLiteral("，暂不可编辑");
  if (entity_.vdate < todayStartMs()) return QStringLiteral("今天之前的预约不可编辑！");
  return {};
}

// ---- the caller ----

void ReservationEditPage::showDefaultInput() {
  if (pageMode != kAdd) return;
  // The page is passed as a parameter and not captured: parameters are copied into the coroutine's
  // frame, while the captures of this temporary lambda would be gone after the first suspension.
  whileOpen(this, [](ReservationEditPage* page) -> QCoro::Task<> {
    InputDialogAwaitOptions o;
    o.title = QStringLiteral("请输入卡号或手机号码");
    o.hintText = o.title;
    o.keyboardType = KeyboardType::number;
    o.min = 1;
    o.max = 20;
    auto asking = pageInput(page, o);
    const std::optional<QString> typed = co_await asking;
    if (!typed) co_return;  // none typed, or the page closed
    // The numeric keyboard lets only digits through; a pasted text keeps only its digits.
    QString digits;
    // isDigit alone also accepts digits of other scripts; the limit of 128 leaves 0 to 9. A pasted
    // "12-3" followed by a full-width 4 becomes "123".
    for (QChar ch : *typed)
      if (ch.isDigit() && ch.unicode() < 128) digits += ch;
    if (digits.isEmpty()) co_return;
    // The number is put on the form before the lookup starts, so it stays there whatever the
    // lookup finds.
    page->applyNumber(digits);
    auto judging = page->judgeCustomerExist(digits);
    co_await judging;
  }(this));
}

void ReservationEditPage::applyNumber(const QString& number) {
  tel_ = number;
  refresh();
}

QCoro::Task<> ReservationEditPage::judgeCustomerExist(QString number) {
  auto finding = editPresenter()->findCustomers(number);
  const auto r = co_await finding;
  if (!r && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // A failed lookup counts as nothing found. Exactly one match becomes the member; none or several
  // clear it, so a member found for an earlier number does not stay beside the new one.
  const QList<CustomerEntity> found = r ? r.value().items.value_or(QList<CustomerEntity>()) : QList<CustomerEntity>();
  setCustomerInfo(found.size() == 1 ? std::optional<CustomerEntity>(found.first()) : std::nullopt);
}

void ReservationEditPage::_selectCustomer() {
  if (pageMode != kAdd) {
    Toast::toast(QStringLiteral("已添加的预约不可修改会员信息！"));
    return;
  }
  // The member page opens with the number as search text, else with the name, and without a search
  // when both are empty.
  const QString text = tel_.isEmpty() ? name_->getText() : tel_;
  // A pushed page's result reaches only a page still open.
  const auto onResult = [this](const QVariant& r) {
    if (r.metaType() != QMetaType::fromType<CustomerEntity>()) return;
    const CustomerEntity c = r.value<CustomerEntity>();
    // The name and number are set before the member, because setting the member triggers the
    // refresh that shows the number.
    name_->setText(c.name);
    tel_ = memberNumber(c);
    setCustomerInfo(c);
  };
  if (text.isEmpty()) {
    pushRouteResult(this, CustomerMainRoute{.selectType = 1}, onResult);
    return;
  }
  pushRouteResult(this, CustomerMainRoute{.selectType = 1, .search = true, .keyword = text}, onResult);
}

// ---- the day ----

void ReservationEditPage::_selectReservationDate() {
  if (pageMode == kViewing) return;
  const qint64 now = Clock::currentMs();
  const QList<ObjectItemEntity> choices{ObjectItemEntity(0, QStringLiteral("今天")), ObjectItemEntity(1, QStringLiteral("明天")),
                                        ObjectItemEntity(2, QStringLiteral("后天")), ObjectItemEntity(-1, QStringLiteral("其他"))};
  // Called from the pickers' answers only, which reach a page still open.
  const auto chosen = [this](qint64 ms, const QString& text) {
    day_ = ms;
    dateText_ = text;
    resetTime();
    refresh();
    askSuggestTimes(true, true);
  };
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("预约日期"), choices, [this, now, chosen](const ObjectItemEntity& picked) {
        const qint64 id = picked.id.value_or(0);
        // The ids double as day offsets: 2 gives now + 2 * 86400000 ms, the same time of day two
        // days on. The id -1 opens the date picker instead, which takes today's midnight as its
        // limit and starts three days ahead.
        if (id >= 0) {
          chosen(now + id * kDayMs, picked.item.value_or(QString()));
          return;
        }
        DateInputOptions o;
        o.canBeforeDate = QDateTime(Clock::now().date(), QTime(0, 0));
        Utils::showDateInputDialog(
            this, 0, Clock::now().addDays(3),
            [chosen](const QDateTime& t) { chosen(t.toMSecsSinceEpoch(), dayText(t.toMSecsSinceEpoch())); }, o);
      });
}

void ReservationEditPage::resetTime() {
  time_.reset();
  timeText_ = kChoose;
}

// ---- the reserved services ----

// The people the field holds; while it holds no number, the service page's own default.
static qint64 guestsOf(const QString& text) {
  bool ok = false;
  const qint64 n = text.toLongLong(&ok);
  return ok ? n : ReservationAddServiceRoute{}.count;
}

void ReservationEditPage::selectService() {
  if (pageMode == kViewing) return;
  // The new entry is not in entries_ yet, so refreshOnceCard has not reached it; the member's card
  // data is written into it here for the service page.
  ReservationDataEntity blank;
  blank.onceCardCounts = reservation::onceCardCounts(provider_->customer());
  blank.onceCardCustomer = reservation::isOnceCardMember(provider_->customer());
  pushRouteResult(
      this, ReservationAddServiceRoute{.count = guestsOf(count_->getText()), .entry = blank},
      [this](const QVariant& r) {
        // The service page may answer with one entry or with a list. Any other type changes
        // nothing and asks for no slots.
        if (r.metaType() == QMetaType::fromType<ReservationDataEntity>())
          entries_.append(r.value<ReservationDataEntity>());
        else if (r.metaType() == QMetaType::fromType<QList<ReservationDataEntity>>())
          entries_.append(r.value<QList<ReservationDataEntity>>());
        else
          return;
        rebuildEntries();
        // Not forced: while a stored reservation is edited this call does nothing, and the slots
        // and the time stay as they are.
        askSuggestTimes(true, false);
      });
}

void ReservationEditPage::onTapEntry(int index) {
  if (pageMode == kViewing || index < 0 || index >= entries_.size()) return;
  pushRouteResult(
      this, ReservationAddServiceRoute{.action = PageMode::kEditing, .count = guestsOf(count_->getText()), .entry = entries_.at(index)},
      [this, index](const QVariant& r) {
        // The index was captured when the page was pushed and is tested again, as the list may
        // have become shorter before the answer came.
        if (index >= entries_.size()) return;
        if (r.metaType() == QMetaType::fromType<OperationType>()) {
          if (r.value<OperationType>() != OperationType::DELETE) return;
          entries_.removeAt(index);
        } else if (r.metaType() == QMetaType::fromType<ReservationDataEntity>()) {
          entries_[index] = r.value<ReservationDataEntity>();
        } else {
          return;
        }
        // Only a new reservation loses its time when a service changes. While editing, the
        // unforced question below is not sent either, so nothing would fill the time again.
        if (pageMode == kAdd) resetTime();
        rebuildEntries();
        refresh();
        askSuggestTimes(true, false);
      });
}

void ReservationEditPage::onTapRemark() {
  if (pageMode == kViewing) return;
  DialogSelectUtils::showRemarkInputDialog(this, remark_, [this](const QString& text) {
    remark_ = text;
    refresh();
  });
}

// ---- the suggested slots and the time ----

QCoro::Task<bool> ReservationEditPage::_onQuerySuggestTime(bool autoMode, bool force) {
  // Viewing never asks, and editing asks only when forced, that is after a change of day or a tap
  // on the slots or the time.
  if (pageMode == kViewing || (pageMode == kEditing && !force)) co_return false;
  // An automatic question that can't be sent clears the old slots silently, since they no longer
  // fit the form; one the user asked for tells what is missing.
  const auto missing = [this, autoMode](const QString& message) {
    if (autoMode)
      setSuggestTimes(std::nullopt);
    else
      Toast::show(message);
  };
  if (entries_.isEmpty()) {
    missing(QStringLiteral("请添加预约的服务"));
    co_return false;
  }
  if (!day_) {
    missing(QStringLiteral("请选择预约日期"));
    co_return false;
  }
  if (*day_ < todayStartMs()) {
    missing(QStringLiteral("预约日期不能小于今天"));
    co_return false;
  }
  // Copies of what is asked are kept, because the form can still be changed while the answer is
  // awaited. The days are compared as dates and not as milliseconds: choosing today again at a
  // later minute leaves the answer valid.
  const QList<ReservationDataEntity> asked = entries_;
  const qint64 askedDay = *day_;
  const QDate askedDate = QDateTime::fromMSecsSinceEpoch(askedDay).date();
  auto asking = editPresenter()->querySuggestTime(asked, askedDate);
  const std::optional<QList<DatePairEntity>> slots = co_await asking;
  if (!slots) co_return false;  // shown already, or the page closed
  // An answer for another day or other services than those now on the form is stale.
  if (!day_ || QDateTime::fromMSecsSinceEpoch(*day_).date() != askedDate ||
      entriesJson(entries_) != entriesJson(asked))
    co_return false;
  setSuggestTimes(*slots);
  formatTime();
  co_return true;
}

// Only the first slot counts here. With no time chosen, now is moved into it: at 10:30 a first
// slot of 14:00 to 16:00 gives 14:00. An empty answer leaves the time alone.
void ReservationEditPage::formatTime() {
  const std::optional<QList<DatePairEntity>>& slots = provider_->suggestTimes();
  if (!slots || slots->isEmpty()) return;
  time_ = fitInto(time_.value_or(Clock::currentMs()), slots->first());
  timeText_ = hm(*time_);
  refresh();
}

QString ReservationEditPage::_getSuggestTimeDesc() const {
  // The two branches differ in type, so the condition yields a temporary copy; the const reference
  // keeps that copy alive to the end of the method.
  const std::optional<QList<DatePairEntity>>& slots = provider_ ? provider_->suggestTimes() : std::nullopt;
  if (!slots) return QStringLiteral("添加服务后获取建议预约时间段");
  if (slots->isEmpty()) return QStringLiteral("无可预约时间");
  QStringList parts;
  for (const DatePairEntity& s : *slots) parts << slotText(s);
  return parts.join(QStringLiteral("、"));
}

void ReservationEditPage::onTapSuggest() { askSuggestTimes(false, true); }

void ReservationEditPage::askSuggestTimes(bool autoMode, bool force) {
  whileOpen(this, [](ReservationEditPage* page, bool a, bool f) -> QCoro::Task<> {
    auto asking = page->_onQuerySuggestTime(a, f);
    co_await asking;
  }(this, autoMode, force));
}

void ReservationEditPage::_selectReservationTime() {
  if (pageMode == kViewing) return;
  whileOpen(this, selectTime());
}

QCoro::Task<> ReservationEditPage::selectTime() {
  // Slots already there are used without asking again. Otherwise the question is sent as a manual,
  // forced one, so that it tells what is missing and also runs while editing.
  if (!provider_->suggestTimes()) {
    auto asking = _onQuerySuggestTime(false, true);
    if (!co_await asking) co_return;  // none, or the page closed
  }
  // A copy, as the list dialog's callback needs the same slots later, when the provider may hold
  // others. The row ids are positions in this copy.
  const QList<DatePairEntity> slots = provider_->suggestTimes().value_or(QList<DatePairEntity>());
  if (slots.isEmpty()) {
    Toast::show(QStringLiteral("暂可预约时间！"));
    co_return;
  }
  if (slots.size() == 1) {
    auto picking = _selectDatePair(slots.first());
    co_await picking;
    co_return;
  }
  QList<ObjectItemEntity> rows;
  for (int i = 0; i < slots.size(); ++i) rows.append(ObjectItemEntity(i, slotText(slots.at(i))));
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("预约时间段"), rows,
                                                  [this, slots](const ObjectItemEntity& picked) {
                                                    const qint64 i = picked.id.value_or(-1);
                                                    if (i >= 0 && i < slots.size())
                                                      whileOpen(this, _selectDatePair(slots.at(int(i))));
                                                  });
}

QCoro::Task<> ReservationEditPage::_selectDatePair(DatePairEntity slot) {
  const QDateTime preset = QDateTime::fromMSecsSinceEpoch(fitInto(time_.value_or(Clock::currentMs()), slot));
  TimeInputOptions o;
  // The slot limits the picker only for a new reservation in a store without the force option. In
  // the other cases any time of day can be picked, and a clash is left to the answer to the save.
  if (pageMode != kEditing && !forceOption_) {
    o.canBeforeDate = QDateTime::fromMSecsSinceEpoch(slot.start.value_or(0));
    o.canAfterDate = QDateTime::fromMSecsSinceEpoch(slot.end.value_or(0));
  }
  // The preset is captured by value because the callback may run after this coroutine has ended.
  // Its date comes from the slot, and seconds are dropped: 15:20 picked for a slot on 3 May gives
  // 3 May 15:20:00.
  Utils::showTimeInputDialog(this, 1, preset, [this, preset](const QDateTime& t) {
    // The slot's day with the time of day chosen.
    const QDateTime chosen(preset.date(), QTime(t.time().hour(), t.time().minute()));
    time_ = chosen.toMSecsSinceEpoch();
    timeText_ = hm(*time_);
    refresh();
  }, o);
  co_return;
}

// ---- save ----

ReservationForm ReservationEditPage::formState() const {
  return {.update = pageMode == kEditing,
          .member = provider_->customer(),
          .tel = tel_,
          .name = name_->getText(),
          .people = count_->getText(),
          .entries = entries_,
          .day = day_,
          .time = time_,
          .remark = remark_,
          .stored = entity_};
}

void ReservationEditPage::saveOrUpdate(bool force) {
  // A QCoro task starts running when it is created, so runSave has set saving_ before this method
  // returns, and a second press finds it set.
  if (pageMode == kViewing || saving_) return;
  whileOpen(this, runSave(force));
}

QCoro::Task<> ReservationEditPage::runSave(bool force) {
  // A stop is a refusal and a page closed meanwhile alike: the page is watched.
  QPointer<ReservationEditPage> self(this);
  saving_ = true;
  // Each round starts from the beginning: the form is copied and checked again and a missing
  // member is looked up again. The one thing carried over is force, set after the user agreed to
  // go on despite a clash.
  for (;;) {
    auto attempt = saveOnce(force);
    const SaveOutcome outcome = co_await attempt;
    // Tested before any member is touched: once the page is gone, resetting saving_ would write to
    // freed memory.
    if (!self) co_return;
    if (outcome != SaveOutcome::ForceClash) break;
    force = true;
  }
  saving_ = false;
}

QCoro::Task<ReservationEditPage::SaveOutcome> ReservationEditPage::saveOnce(bool force) {
  // The checks, the member and the request all use this one copy, so input made during the awaits
  // does not mix into a save under way.
  const ReservationForm f = formState();
  if (const auto refused = check(f, Clock::currentMs())) {
    Toast::show(*refused);
    co_return SaveOutcome::Stopped;
  }
  // A change goes out with the member's id as it is, or 0. A new reservation needs an id of at
  // least 1; otherwise the number is looked up, and a member may be created, before the request is
  // sent.
  std::optional<qint64> memberId = f.member ? f.member->id : std::nullopt;
  if (!f.update && memberId.value_or(0) < 1) {
    auto resolving = createCustomerByTel(callerNumber(f), callerName(f));
    memberId = co_await resolving;  // none for a closed page
    if (!memberId) co_return SaveOutcome::Stopped;
    if (*memberId == 0) {
      auto tip = Toast::showTipDialog(kManyMembers);
      co_await tip;
      co_return SaveOutcome::Stopped;
    }
  }
  const QString url = f.update ? endpoints::kReservationUpdate.url() : endpoints::kReservationCreatebyjson.url();
  // The error display is off because the failure is judged below, where a clash may become a
  // question instead of a message.
  auto saving = editPresenter()->pageRequest<Json>(url, form(f, memberId.value_or(0), force), {.showError = false});
  const NetResult<BaseEntity<Json>> r = co_await saving;  // a closed page gets 1007
  if (r) {
    const std::optional<Json>& o = r.value().object;
    // A change already knows its id; a new reservation gets it from the object in the reply.
    const qint64 id = f.update ? entity_.id.value_or(0) : o ? ReservationEntity::fromJson(*o).id.value_or(0) : 0;
    auto back = queryAndBack(f.update, id);
    co_await back;
    // Counts as saved whatever the reading back gave, since the server has accepted the request
    // and another round would send it again.
    co_return SaveOutcome::Saved;
  }
  if (r.error().code == 1007) co_return SaveOutcome::Stopped;  // cancelled: the page is closing
  auto clash = _showForceReservationDialog(r.error().code, r.error().message, f.update);
  const bool again = co_await clash;  // false for a closed page
  co_return again ? SaveOutcome::ForceClash : SaveOutcome::Stopped;
}

// Gives the id of the single match or of the member created, 0 when several match, and none when
// the save has to stop. For none, whatever there is to tell has been shown here; for 0 the caller
// shows the hint to pick a member.
QCoro::Task<std::optional<qint64>> ReservationEditPage::createCustomerByTel(QString number, QString name) {
  auto finding = editPresenter()->findCustomers(number);
  const auto found = co_await finding;
  if (!found && found.error().code == ExceptionHandle::kCancel) co_return std::nullopt;  // the page closed
  if (found) {
    const QList<CustomerEntity> list = found.value().items.value_or(QList<CustomerEntity>());
    if (list.size() == 1) co_return list.first().id.value_or(0);
    if (list.size() > 1) co_return 0;
  }
  // A lookup that succeeds with an empty list is given code 9004, so it takes the same way as a
  // lookup the server answers with 9004: on to creating the member. Any other error stops here.
  const NetError lookup = found ? NetError{9004, QString()} : found.error();
  if (lookup.code != 9004 || GlobalInfo::isBv()) {
    // The create path ends here; the user learns why from the lookup's own answer.
    if (!lookup.message.isEmpty()) Toast::show(lookup.message);
    co_return std::nullopt;
  }
  // An unusual number is not refused, only asked about; a no ends the save before anything has
  // been created.
  if (!RegExpUtils::isPhoneNumber(number)) {
    auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("手机号码格式不正确，是否继续创建会员？"));
    if (!co_await asking) co_return std::nullopt;
  }
  Json form = Json::object();
  form["name"] = name.toStdString();
  form["tel"] = number.toStdString();
  auto creating = editPresenter()->pageRequest<CustomerEntity>(endpoints::kCustomerCreatecustomerbytel.url(),
                                                               std::move(form), {.isShow = false, .showError = false});
  const auto created = co_await creating;
  if (!created) {
    if (created.error().code == ExceptionHandle::kCancel) co_return std::nullopt;  // the page closed
    if (!created.error().message.isEmpty()) Toast::show(created.error().message);
    co_return std::nullopt;
  }
  co_return created.value().object ? created.value().object->id.value_or(0) : 0;
}

QCoro::Task<bool> ReservationEditPage::_showForceReservationDialog(int code, QString message, bool update) {
  // True only when the user agrees to force the clash, which needs one of these two codes, a store
  // with the option on and isBv() false. Without those conditions the same codes give a tip to
  // confirm, and every other code gives a toast.
  if ((code == 31102 || code == 31105) && !GlobalInfo::isBv() && forceOption_) {
    const QString question = message + QStringLiteral("，是否仍然继续") +
                             (update ? QStringLiteral("修改") : QStringLiteral("创建")) + QStringLiteral("预约");
    auto asking = pageAsk(this, QString(), question);
    co_return co_await asking;
  }
  if (code == 31102 || code == 31105) {
    auto tip = Toast::showTipDialog(message);
    co_await tip;
    co_return false;
  }
  Toast::show(message);
  co_return false;
}

// Reads the reservation again so that the page before gets the server's version and not the
// form's. A failed reading ends here, without the tip, the return or the event.
QCoro::Task<bool> ReservationEditPage::queryAndBack(bool update, qint64 id) {
  Json form = Json::object();
  form["id"] = id;
  auto reading = editPresenter()->pageRequest<ReservationEntity>(endpoints::kReservationQuery.url(), std::move(form));
  const auto r = co_await reading;
  if (!r) co_return false;  // shown already, or the page closed
  const ReservationEntity saved = r.value().object.value_or(ReservationEntity{});
  auto tip = pageTip(this, update ? QStringLiteral("修改成功！") : QStringLiteral("添加成功"));
  if (!co_await tip) co_return true;
  // Nothing after this line uses the page, which may be on its way out once the navigator has gone
  // back.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
  EventBus::instance().publish(ReservationEvent{});
  co_return true;
}

}  // namespace tallora
