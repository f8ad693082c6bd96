/*
 * Edits one job title as page state (texts, scheme, basis, debt rule) beside a shared working copy
 * of its commission rules. initState fills that state and calls build, which sets up the layout
 * once; later a menu's choice changes the state and redraws the rows. The rules pages receive the
 * shared pointer and write into the same object. takeSnapshot records the state as text when
 * editing begins, and onPop compares against it before leaving. save checks the input, posts the
 * form, and updates the title cache and `item` only after an answer without an error.
 */
#include "ui/pages/staff/add_position_edit_page.h"

#include <QVBoxLayout>
#include <algorithm>

#include "core/endpoints/staff_endpoints.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/base/taken_names.h"
#include "ui/pages/staff/deduct_rules_page.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Indexed by `basis`, so the order must match the 0, 1 and 2 that getTypes and setBasis store.
const QString kBasisTexts[] = {QStringLiteral("按应收提成"), QStringLiteral("按实收提成"),
                               QStringLiteral("按本金提成")};
// Indexed by `debtRule`, 0 or 1.
const QString kDebtTexts[] = {QStringLiteral("欠款时直接给提成"), QStringLiteral("欠款时按比例，还款后补足提成")};

// The schemes for which buildRows offers the commission basis and, with basis 2, the debt rule.
bool ratioScheme(DeductType t) {
  return t == DeductType::RATIO_DEDUCT_PER_SERVICE || t == DeductType::RATIO_DEDUCT_FOR_PRICE ||
         t == DeductType::RATIO_PAIR_DEDUCT_FOR_PRICE;
}

}  // namespace

// `rules` is created here, so initState and the setters can dereference it without a check. The
// basis and debt texts match the initial 0 of their numbers.
AddPositionEditPage::AddPositionEditPage(AddPositionRoute route, QWidget* parent)
    : BaseUpdateChangeState<TitleEntity>(parent), action_(route.action), title_(std::move(route.title)) {
  setObjectName(QStringLiteral("AddPositionEditPage"));
  rules = std::make_shared<DeductEntity>();
  wayText = QStringLiteral("底薪加提成");
  basisText = kBasisTexts[0];
  debtText = kDebtTexts[0];
}

// Defined here because the header only forward-declares KeyedRows, and the unique_ptr needs the
// complete type to delete it.
AddPositionEditPage::~AddPositionEditPage() = default;

BasePresenter* AddPositionEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap AddPositionEditPage::getAllAuth() const {
  return {{0, AllAuth::etm}, {1, AllAuth::etm}};
}

// The key must be one of those registered in initState, "position" or "money". Callers dereference
// the result at once, so they may run only after initState.
TextEditController* AddPositionEditPage::field(const char* key) const { return controller(QString::fromLatin1(key)); }

// The base class runs first, as everything below reads pageMode and `item`. The state has to be
// complete before build, because build draws the rows from it.
void AddPositionEditPage::initState() {
  BaseUpdateChangeState<TitleEntity>::initState();
  QString name;
  QString salary = QStringLiteral("0");
  if (pageMode == kViewing) {
    name = item.name.value_or(QString());
    salary = item.salary ? doubleEx::toStrWithSuffix(item.salary) : QStringLiteral("0");
    // A title without an accumulation counts as 1, salary plus commission; only a stored 0 means
    // the guaranteed minimum.
    guaranteedMinimum = item.accumulation.value_or(1) == 0;
    wayText = guaranteedMinimum ? QStringLiteral("小于保底时取保底，否则取提成") : QStringLiteral("底薪加提成");
    schemeText = item.deduct ? enumTitle(*item.deduct) : QString();
    scheme = item.deductEntity.type;
    *rules = item.deductEntity;  // a copy: the saved title keeps its rules until a save
    // Basis and debt rule are read back for these saved types only; otherwise both keep their
    // initial 0.
    if (const auto t = rules->type; t && (*t == DeductType::LADDER_DEDUCT_PER_SERVICE || ratioScheme(*t)))
      getTypes(item.deductEntity);
  } else {
    scheme = DeductType::FIXED_DEDUCT_PER_SERVICE;
    schemeText = enumTitle(DeductType::FIXED_DEDUCT_PER_SERVICE);
  }
  minorItemMin = rules->minorItemMin.value_or(false);
  const bool editable = pageMode != kViewing;
  initControllerMap({new TextEditController(QStringLiteral("position"), QStringLiteral("员工职位名称"),
                                            {.enabled = editable, .text = name}, this),
                     new TextEditController(QStringLiteral("money"), QStringLiteral("保底金额"),
                                            {.enabled = editable,
                                             .endSuffix = QStringLiteral("元"),
                                             .keyboardType = KeyboardType::decimal,
                                             .text = salary.isEmpty() ? QStringLiteral("0.0") : salary},
                                            this)});
  build();
  // For a new title this first state is the baseline. A viewed title gets its snapshot in
  // onPageModeChanged, when editing starts.
  if (editable) takeSnapshot();
}

// Turns the saved flags back into the two menu numbers. ratioOnRealMoney is tested first and wins:
// with ratioOnRealMoney 1 and ratioOnRealPayEx true the result is basis 2 and debtRule 1, whatever
// ratioOnRealPay says. Without it, ratioOnRealPay true gives basis 1, and anything else basis 0.
void AddPositionEditPage::getTypes(const DeductEntity& saved) {
  if (saved.ratioOnRealMoney.value_or(0) == 1) {
    basis = 2;
    debtRule = saved.ratioOnRealPayEx.value_or(false) ? 1 : 0;
  } else if (saved.ratioOnRealPay.value_or(false)) {
    basis = 1;
  } else {
    basis = 0;
  }
  basisText = kBasisTexts[basis];
  debtText = kDebtTexts[debtRule];
}

QString AddPositionEditPage::title() const {
  switch (pageMode) {
    case kViewing: return QStringLiteral("员工职位管理详情");
    case kAdd: return QStringLiteral("添加员工职位");
    default: return QStringLiteral("编辑员工职位");
  }
}

// Runs once from initState. rows_ and bar_ must be set before the final redraw, which fills both.
void AddPositionEditPage::build() {
  auto* host = new QWidget();
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rows_ = std::make_unique<KeyedRows>(column);
  auto* scroll = new MyScrollView({host});
  BaseScaffold::Options so;
  bar_ = makeAppBar(title());
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  redraw();
}

// Called after state changes to bring the title and rows up to date. It does nothing before build
// has created rows_.
void AddPositionEditPage::redraw() {
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(title());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  buildRows();
  rows_->place();
}

// Declares the rows that suit the current state, in display order; redraw then places them. Which
// rows appear depends on the scheme and, for the debt rule, on the basis.
void AddPositionEditPage::buildRows() {
  KeyedRows& rows = *rows_;
  const bool editable = pageMode != kViewing;
  // The menus are inert while viewing: those rows are made anew with the mode.
  const QString mode = editable ? QStringLiteral("@edit") : QStringLiteral("@view");
  // The mode is part of the key, for example "way@edit" against "way@view", because `enabled` is
  // given only when the row is constructed. The value is set separately after each call, so it
  // follows the state.
  const auto menuRow = [&](const char* key, const QString& title, const QString& value, std::function<void()> open) {
    rows.row<ClickItem>(QString::fromLatin1(key) + mode,
                        [&] { return new ClickItem(title, value, std::move(open), {.enabled = editable}); })
        ->setContent(value);
  };
  // These rows can be tapped in both modes, since a viewed title's rules can be opened too. Their
  // key therefore carries no mode, and only the shown value changes.
  const auto openRow = [&](const char* key, const QString& title, const QString& value, std::function<void()> open) {
    rows.row<ClickItem>(QString::fromLatin1(key), [&] { return new ClickItem(title, value, std::move(open)); })
        ->setContent(value);
  };
  rows.row<TextFieldItem>(QStringLiteral("position"), [this] { return new TextFieldItem(field("position")); });
  rows.row<TextFieldItem>(QStringLiteral("money"), [this] { return new TextFieldItem(field("money")); });
  menuRow("way", QStringLiteral("保底方式"), wayText, [this] {
    DateSearchDialog::showRatioOnRealPayExDialog(this,
                                                 [this](const QString& text, qint64 code) { setWay(code, text); });
  });
  menuRow("scheme", QStringLiteral("提成方案"), schemeText, [this] {
    DateSearchDialog::showDeductSolutionDialog(this, [this](const QString&, qint64 code) { setScheme(code); });
  });
  const std::optional<DeductType> s = scheme;
  // The option for the minor item's lowest ladder step belongs to the two ladder schemes only.
  if (s == DeductType::LADDER_DEDUCT_PER_SERVICE || s == DeductType::LADDER_DEDUCT_FOR_HOURS)
    rows.row<CheckBoxButton>(QStringLiteral("minor") + mode, [&] {
      CheckBoxButton::Options co;
      co.enable = editable;
      return new CheckBoxButton(
          QStringLiteral("启用副项最低阶梯"), minorItemMin, [this](bool on) { setMinorItemMin(on); }, co);
    });
  const QString detail = editable ? QStringLiteral("去设置") : QStringLiteral("查看详情");
  if (!schemeText.isEmpty()) openRow("detail", QStringLiteral("提成详情"), detail, [this] { toDeductDetailMenu(); });
  if (s == DeductType::FIXED_DEDUCT_PER_HOUR)
    openRow("appointment", QStringLiteral("点钟阶梯提成"), detail, [this] { openAppointmentLadder(); });
  if (s && ratioScheme(*s)) {
    menuRow("basis", QStringLiteral("比例提成方式"), basisText, [this] {
      DateSearchDialog::showRatioWayDialog(this, [this](const QString& text, qint64 code) { setBasis(code, text); });
    });
    // The debt rule applies to basis 2 alone; setBasis resets it when another basis is chosen, so
    // no hidden choice remains.
    if (basis == 2)
      menuRow("debt", QStringLiteral("顾客欠款消费时提成计算方案配置"), debtText, [this] {
        DateSearchDialog::showCaseSettingDialog(this,
                                                [this](const QString& text, qint64 code) { setDebtRule(code, text); });
      });
  }
}

// Code 1 selects the guaranteed minimum, and any other code salary plus commission. save later
// sends this choice as accumulation 0 or 1.
void AddPositionEditPage::setWay(qint64 code, const QString& text) {
  wayText = text;
  guaranteedMinimum = code == 1;
  rules->ratioOnRealPayEx = code == 1;
  redraw();
}

// An index without a scheme is ignored. Choosing a different scheme opens its rules page right
// away: going from index 0 to 2 opens it, while choosing 2 again only redraws.
void AddPositionEditPage::setScheme(qint64 index) {
  const auto chosen = enumAt<DeductType>(int(index));
  if (!chosen) return;
  const int old = scheme ? enumIndex(*scheme) : 0;
  scheme = chosen;
  schemeText = enumTitle(*chosen);
  rules->type = chosen;
  redraw();
  if (old != index) toDeductDetailMenu();
}

// The code is clamped to 0..2 because it indexes kBasisTexts elsewhere; a 5 would be stored as 2.
void AddPositionEditPage::setBasis(qint64 code, const QString& text) {
  basis = int(std::clamp<qint64>(code, 0, 2));
  basisText = text;
  if (basis != 2) {
    debtRule = 0;
    debtText = kDebtTexts[0];
  }
  redraw();
}

void AddPositionEditPage::setDebtRule(qint64 code, const QString& text) {
  debtRule = code == 1 ? 1 : 0;
  debtText = text;
  redraw();
}

// Both copies are written: the member feeds the check box and comparisonText, while the one in
// `rules` goes to the rules pages and into the saved record.
void AddPositionEditPage::setMinorItemMin(bool on) {
  minorItemMin = on;
  rules->minorItemMin = on;
}

// Copies only what the current scheme uses, and only where the working rules have nothing yet, so
// entries already made in this session are not overwritten. For example, with a fixed rate per
// hour set for one AssignType, that rate stays and the other types are filled from the saved
// title. `scheme` must be set, as it is dereferenced without a check.
void AddPositionEditPage::fillFromSaved() {
  const DeductEntity& saved = item.deductEntity;
  DeductEntity& r = *rules;
  const QList<AssignType> all = enumValues<AssignType>();
  switch (*scheme) {
    case DeductType::FIXED_DEDUCT_PER_SERVICE:
      for (AssignType t : all)
        if (r.perServiceFixed(t).isEmpty()) r.perServiceFixed(t) = saved.perServiceFixed(t);
      break;
    case DeductType::FIXED_DEDUCT_PER_HOUR:
      for (AssignType t : all)
        if (!r.allHourFixed(t)) r.allHourFixed(t) = saved.allHourFixed(t);
      break;
    case DeductType::LADDER_DEDUCT_PER_SERVICE:
      if (r.perServiceLadderDeduct.isEmpty()) r.perServiceLadderDeduct = saved.perServiceLadderDeduct;
      if (r.allServiceLadderDeductEx.isUnset()) r.allServiceLadderDeductEx = saved.allServiceLadderDeductEx;
      break;
    case DeductType::LADDER_DEDUCT_FOR_HOURS:
      if (!r.allHourLadderDeduct) r.allHourLadderDeduct = saved.allHourLadderDeduct;
      if (r.allServiceLadderDeductEx.isUnset()) r.allServiceLadderDeductEx = saved.allServiceLadderDeductEx;
      break;
    case DeductType::RATIO_DEDUCT_PER_SERVICE:
      for (AssignType t : all)
        if (r.perServiceRatio(t).isEmpty()) r.perServiceRatio(t) = saved.perServiceRatio(t);
      break;
    case DeductType::RATIO_DEDUCT_FOR_PRICE:
      for (AssignType t : all)
        if (!r.allPriceRatio(t)) r.allPriceRatio(t) = saved.allPriceRatio(t);
      break;
    case DeductType::RATIO_PAIR_DEDUCT_FOR_PRICE:
      for (AssignType t : all)
        if (r.perServiceRatioPair(t).isEmpty()) r.perServiceRatioPair(t) = saved.perServiceRatioPair(t);
      break;
  }
}

// Fills the gaps from the saved title before the page opens, so that the rules page starts with
// the saved values. The type is set as well, because the pages get only `rules` and not `scheme`.
void AddPositionEditPage::toDeductDetailMenu() {
  if (!scheme) return;
  fillFromSaved();
  rules->type = scheme;
  // The pages change the working rules in place; a result only redraws.
  const auto open = [this](auto route) {
    route.action = pageMode;
    route.rules = rules;
    pushRouteResult(this, route, [this](const QVariant&) { redraw(); });
  };
  // The four schemes set per service share ServiceDetailRoute and are told apart by its type: 0,
  // 2, 4 or 6.
  switch (*scheme) {
    case DeductType::FIXED_DEDUCT_PER_SERVICE: open(ServiceDetailRoute{.type = 0}); break;
    case DeductType::FIXED_DEDUCT_PER_HOUR: open(AddDeductPerHourRoute{}); break;
    case DeductType::LADDER_DEDUCT_PER_SERVICE: open(ServiceDetailRoute{.type = 2}); break;
    case DeductType::LADDER_DEDUCT_FOR_HOURS: open(LadderDeductPerserviceRoute{.per = QStringLiteral("0")}); break;
    case DeductType::RATIO_DEDUCT_PER_SERVICE: open(ServiceDetailRoute{.type = 4}); break;
    case DeductType::RATIO_DEDUCT_FOR_PRICE: open(AddRatioDeductPriceRoute{}); break;
    case DeductType::RATIO_PAIR_DEDUCT_FOR_PRICE: open(ServiceDetailRoute{.type = 6}); break;
  }
}

// No redraw follows, since the row shows a fixed text and none of the ladder's values.
void AddPositionEditPage::openAppointmentLadder() {
  pushRouteResult(this, AllServiceLadderDeductEditRoute{.action = pageMode, .rules = rules}, [](const QVariant&) {});
}

// Puts everything the user can change into one JSON text, including the full rules, so edits made
// on the rules pages count as well. Texts are compared as typed: a salary changed from "0" to
// "0.0" is a change.
QString AddPositionEditPage::comparisonText() const {
  Json m = Json::object();
  m["position"] = field("position")->getText().toStdString();
  m["money"] = field("money")->getText().toStdString();
  m["way"] = wayText.toStdString();
  m["ratioOnRealPayEx"] = guaranteedMinimum;
  m["type"] = scheme ? Json(enumIndex(*scheme)) : Json(nullptr);
  m["minorItemMin"] = minorItemMin;
  m["ratiowayType"] = basis;
  m["caseSettingType"] = debtRule;
  m["deduct"] = dumpJson(rules->toJson());
  return toQString(dumpJson(m));
}

void AddPositionEditPage::takeSnapshot() { snapshot_ = comparisonText(); }

bool AddPositionEditPage::hasUnsavedChanges() const {
  return pageMode != kViewing && snapshot_ && !saveStarted && comparisonText() != *snapshot_;
}

// Entering editing takes a new snapshot, so later changes are measured from this moment and not
// from when the page was opened.
void AddPositionEditPage::onPageModeChanged() {
  const bool editable = pageMode != kViewing;
  for (TextEditController* c : controllers()) c->setEnabled(editable);
  redraw();
  if (editable) takeSnapshot();
}

void AddPositionEditPage::doWindowClose() { whileOpen(this, onPop()); }

// Leaves at once when nothing has changed, otherwise asks first. `leaving_` keeps a second back or
// ESC from opening another question while the first is still shown.
QCoro::Task<> AddPositionEditPage::onPop() {
  if (!hasUnsavedChanges()) {
    NavigatorUtils::goBack(this);
    co_return;
  }
  if (leaving_) co_return;
  leaving_ = true;
  QPointer<AddPositionEditPage> self(this);
  ConfirmDialog::Options o;
  o.title = QStringLiteral("温馨提示");
  o.content = QStringLiteral("检测到当前职位有变动，是否需要保存？");
  o.confirmText = QStringLiteral("确定保存");
  o.cancelText = QStringLiteral("取消不保存");
  // Closed without either answer (ESC on the question): the page stays as it is.
  auto answer = std::make_shared<int>(0);
  o.onCancel = [answer] { *answer = -1; };
  QPointer<ElasticDialogRoute> route = ConfirmDialog::open(
      this, [answer] { *answer = 1; }, std::move(o));
  if (route) {
    auto closing = route->result();
    co_await closing;
  }
  // The page may have been destroyed while the question was open, so no member may be touched
  // before this check.
  if (!self) co_return;
  leaving_ = false;
  if (*answer == 1) onSaveOrUpdate();
  else if (*answer == -1) NavigatorUtils::goBack(self);
}

void AddPositionEditPage::onSaveOrUpdate() {
  if (pageMode == kViewing || saving_) return;
  whileOpen(this, save());
}

// Checks run in order and the first failure ends the save with a message; nothing is posted until
// all have passed. A name of blanks only counts as empty because it is trimmed first.
QCoro::Task<> AddPositionEditPage::save() {
  if (saving_) co_return;
  const QString name = field("position")->getText().trimmed();
  const QString salary = field("money")->getText().trimmed();
  if (name.isEmpty()) {
    Toast::show(QStringLiteral("请输入职位名称"));
    co_return;
  }
  // While editing, the title's own id goes along so that its unchanged name is not taken for a
  // duplicate; a new title passes 0.
  if (takenInList(GlobalInfo::titles, &TitleEntity::name, name, pageMode == kEditing ? item.id.value_or(0) : 0)) {
    Toast::show(QStringLiteral("名称已存在"));
    co_return;
  }
  // Text that does not read as a number and text that Money cannot parse both end in the same
  // message below.
  const std::optional<Money> salaryMoney = readsAsNumber(salary) ? Money::fromText(salary) : std::nullopt;
  if (!salaryMoney) {
    Toast::show(QStringLiteral("请输入保底金额"));
    co_return;
  }
  if (!scheme) {
    Toast::show(QStringLiteral("提成方案不能为空"));
    co_return;
  }
  saveStarted = true;
  const bool create = pageMode != kEditing;
  title_save::RulesInput in;
  in.scheme = *scheme;
  in.create = create;
  in.basis = basis;
  in.debtRule = debtRule;
  for (const ServiceItemEntity& s : GlobalInfo::store_services) in.storeServiceIds.append(s.id.value_or(0));
  // The record reaches the cache only once the server took it.
  TitleEntity record = item;
  record.description = title_save::description(*scheme, create);
  // Turns the working rules into the text sent as "data". A refusal carries the message to show
  // and ends the save before the request.
  const title_save::RulesText data = title_save::rulesText(*rules, in);
  if (!data.refusal.isEmpty()) {
    Toast::show(data.refusal);
    co_return;
  }
  const qint64 accumulation = guaranteedMinimum ? 0 : 1;
  const std::string wire(enumName(*scheme));
  Json form = Json::object();
  QString url;
  // The two requests differ in shape. Creating sends the title as JSON text inside the field
  // "title", with "deduct" repeated beside it; updating sends flat fields together with the id.
  // The salary goes out as the trimmed text in both.
  if (create) {
    url = endpoints::kTitleCreate.url();
    Json t = Json::object();
    t["accumulation"] = accumulation;
    t["deduct"] = wire;
    t["name"] = name.toStdString();
    t["salary"] = salary.toStdString();
    t["data"] = data.text.toStdString();
    form["title"] = dumpJson(t);
    form["deduct"] = wire;
  } else {
    url = endpoints::kTitleUpdate.url();
    form["id"] = item.id.value_or(0);
    form["name"] = name.toStdString();
    form["salary"] = salary.toStdString();
    form["accumulation"] = accumulation;
    form["deduct"] = wire;
    form["data"] = data.text.toStdString();
  }
  // Set just before the request and cleared after its answer, so a second save in between returns
  // at once.
  saving_ = true;
  auto posting = presenterAs<BasePagePresenter>()->pageRequest<Json>(url, form);
  const NetResult<BaseEntity<Json>> done = co_await posting;
  // Returns before a member is touched, because the page may no longer exist at this point.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done) co_return;  // shown; the editor keeps its state
  const std::optional<Json>& answer = done.value().object;
  // The server's id is taken only when it is an integer; otherwise the record keeps the id it was
  // copied with.
  if (answer && answer->is_object() && answer->contains("id") && (*answer)["id"].is_number_integer())
    record.id = (*answer)["id"].get<qint64>();
  record.name = name;
  record.item = name;
  record.salary = salaryMoney;
  record.accumulation = accumulation;
  record.deduct = scheme;
  record.data = data.text;
  // Copies the rules by value, so later edits to the working rules do not reach the cached title.
  record.deductEntity = *rules;
  record.deductEntity.type = scheme;
  // For the other schemes the flags are derived from basis and debtRule, the numbers getTypes
  // reads back when the title is opened again. FIXED_DEDUCT_PER_HOUR keeps the flags of the
  // working rules.
  if (*scheme != DeductType::FIXED_DEDUCT_PER_HOUR) {
    record.deductEntity.ratioOnRealPayEx = title_save::ratioOnRealPayEx(in);
    record.deductEntity.ratioOnRealPay = title_save::ratioOnRealPay(in);
    record.deductEntity.ratioOnRealMoney = title_save::ratioOnRealMoney(in);
  }
  Utils::updateItemInfo(record, GlobalInfo::titles, create ? 0 : 1);
  // `item` becomes the saved title, which fillFromSaved and the record's name refer to from now
  // on.
  item = record;
  auto tip = pageTip(this, create ? QStringLiteral("保存成功") : QStringLiteral("更新成功"));
  // The page closes only if waiting for the tip yields true, and hands the saved record to the
  // page that opened it.
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(record));
}

// The cache entry is removed inside the callback given to the base class, before the caller's own
// callback, which therefore already sees the list without the title. `id` and `callback` are
// captured by value because they may be needed after this call has returned.
void AddPositionEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  BaseUpdateChangeState<TitleEntity>::onTapDeleteWithCallback(id, [id, callback] {
    GlobalInfo::titles.removeIf([id](const TitleEntity& t) { return t.id.value_or(0) == id; });
    if (callback) callback();
  });
}

}  // namespace tallora
