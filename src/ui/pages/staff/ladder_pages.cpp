/*
 * Edits commission ladders, JSON objects that map a threshold written as text to an amount. The
 * two ladder pages share a base class that keeps a working copy in `ladder`, opens the step page
 * for a single step and merges its result back. Changed steps go through writeSteps into the rules
 * at once, while the mode and the other settings wait for save. The step page touches no rules
 * itself: it hands back a delete mark, a key and value pair, or a whole map of steps, and the type
 * and action tell the caller which.
 */
#include "ui/pages/staff/ladder_pages.h"

#include <QVBoxLayout>

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// A step whose value is not a number, such as null or a text, counts as 0 instead of raising an
// error on conversion.
double stepAmount(const Json& v) { return v.is_number() ? v.get<double>() : 0.0; }

}  // namespace

// ---- what both ladder pages share ----

LadderRulesPage::LadderRulesPage(PageMode action, DeductRules rules, QString per, bool pointsLadder, QWidget* parent)
    : DeductRulesPage(action, std::move(rules), parent), per_(std::move(per)), pointsLadder_(pointsLadder) {}

// Replaces a missing or non-object value with an empty object, so that callers can look up and
// insert by key without a check of their own. The reference points into `ladder` and must not
// outlive the value held there.
Json& LadderRulesPage::steps() {
  if (!ladder.ladders || !ladder.ladders->is_object()) ladder.ladders = Json::object();
  return *ladder.ladders;
}

// Action 1 edits the one step passed along; action 2 adds a step to the map of all present ones.
AddPerladderRoute LadderRulesPage::stepRoute(int action) const {
  return {.action = action, .per = per_, .isPointsLadder = pointsLadder_};
}

// `threshold` is the step's key before the edit. The type of the result selects the change: DELETE
// removes the step, a map replaces it, and anything else, such as an empty result, leaves the
// ladder alone. Changing 10 to 20 with amount 5 erases "10" and sets "20" to 5, also when "20"
// already had another amount.
void LadderRulesPage::applyStepResult(const QString& threshold, const QVariant& result) {
  Json& s = steps();
  const std::string old = threshold.toStdString();
  if (result.metaType() == QMetaType::fromType<OperationType>()) {
    if (result.value<OperationType>() != OperationType::DELETE) return;
    s.erase(old);
  } else if (result.metaType() == QMetaType::fromType<QVariantMap>()) {
    const QVariantMap m = result.toMap();
    const std::string key = m.value(QStringLiteral("key")).toString().toStdString();
    const double value = m.value(QStringLiteral("value")).toDouble();
    if (key.empty()) return;
    // An unchanged step returns before the erase and so keeps its place. `contains` is asked first
    // because s[old] would insert an empty step for a missing key.
    if (key == old && s.contains(old) && stepAmount(s[old]) == value) return;
    // The changed step goes to the end; a step already under the new threshold keeps its place.
    s.erase(old);
    s[key] = value;
  } else {
    return;
  }
  // The rules are updated before the redraw; writeSteps is where each page decides which ladder in
  // the rules receives the steps.
  writeSteps();
  redraw();
}

// The result holds all steps, the old ones included, sorted by key as QVariantMap does. Only
// missing thresholds are taken over, so the present steps keep their amounts and order: {10: 5}
// with a result of {10: 5, 20: 8} gains just 20.
void LadderRulesPage::applyAddedStep(const QVariant& result) {
  if (result.metaType() != QMetaType::fromType<QVariantMap>()) return;
  const QVariantMap m = result.toMap();
  Json& s = steps();
  for (auto it = m.cbegin(); it != m.cend(); ++it)
    if (!s.contains(it.key().toStdString())) s[it.key().toStdString()] = it.value().toDouble();
  writeSteps();
  redraw();
}

void LadderRulesPage::openStep(const QString& threshold) {
  const Json& s = steps();
  // The lookup below is on a constant object, which cannot insert a missing key, so the key has to
  // exist before it is read.
  if (!s.contains(threshold.toStdString())) return;
  const double amount = stepAmount(s[threshold.toStdString()]);
  AddPerladderRoute step = stepRoute(1);
  step.step = {{QStringLiteral("key"), threshold}, {QStringLiteral("value"), amount}};
  // The old threshold travels with the callback, because the result names only the new one.
  pushRouteResult(this, step, [this, threshold](const QVariant& r) { applyStepResult(threshold, r); });
}

void LadderRulesPage::openAddStep() {
  QVariantMap map;
  const Json& s = steps();
  // Every step goes along, a base amount under "0" included, so that the step page can recognise a
  // threshold that is already taken.
  for (auto it = s.begin(); it != s.end(); ++it) map.insert(toQString(it.key()), stepAmount(it.value()));
  AddPerladderRoute step = stepRoute(2);
  step.step = map;
  pushRouteResult(this, step, [this](const QVariant& r) { applyAddedStep(r); });
}

void LadderRulesPage::modeRow(KeyedRows& rows) {
  tapRow(rows, QStringLiteral("mode"), QStringLiteral("阶梯模式"),
         mode == LadderMode::highestReached ? QStringLiteral("所有次数按达到的阶梯提成计算")
                                            : QStringLiteral("每个阶梯次数按该阶梯提成计算"),
         [this] {
           DateSearchDialog::showLadderTypeDialog(this, [this](const QString&, qint64 code) {
             // Only the page's `mode` changes here. The ladder's `aggressive` flag follows from it
             // in save, so leaving without saving keeps the old mode in the rules.
             mode = code == 1 ? LadderMode::highestReached : LadderMode::eachBand;
             redraw();
           });
         });
}

void LadderRulesPage::stepRows(KeyedRows& rows, bool withBase) {
  const Json& s = steps();
  for (auto it = s.begin(); it != s.end(); ++it) {
    const QString threshold = toQString(it.key());
    // Threshold "0" holds the base amount, which a page passing false shows in a row of its own.
    if (!withBase && threshold == QLatin1String("0")) continue;
    tapRow(rows, QStringLiteral("step:") + threshold, QStringLiteral("次数大于") + threshold,
           QStringLiteral("提成") + doubleEx::toMoney(std::optional<double>(stepAmount(it.value()))),
           [this, threshold] { openStep(threshold); });
  }
}

void LadderRulesPage::addStepRow(KeyedRows& rows, const QString& title) {
  tapRow(rows, QStringLiteral("addStep"), title, QString(), [this] { openAddStep(); });
}

// ---- one ladder with a base amount ----

LadderDeductPerServiceEditPage::LadderDeductPerServiceEditPage(LadderDeductPerserviceRoute route, QWidget* parent)
    : LadderRulesPage(route.action, std::move(route.rules), std::move(route.per), false, parent) {
  setObjectName(QStringLiteral("LadderDeductPerServiceEditPage"));
  // The route's rules have been moved into the base class by now, so the service is read back
  // through rules().
  serviceId_ = this->rules()->editServiceId.value_or(QString());
  serviceName_ = this->rules()->editServiceName.value_or(QString());
}

bool LadderDeductPerServiceEditPage::pooled() const { return rules()->type == DeductType::LADDER_DEDUCT_PER_SERVICE; }

// Adding shows the services at once. In the other modes they stay folded until the user opens
// them, unless initState finds a service already in the group.
bool LadderDeductPerServiceEditPage::showsServices() const { return pooled() && (pageMode == kAdd || listOpen); }

void LadderDeductPerServiceEditPage::initState() {
  LadderRulesPage::initState();
  DeductEntity& r = *rules();
  // Start values for a ladder the rules do not have yet: no steps and a base of 0.0.
  ladder = LadderEntity{};
  ladder.ladders = Json::object();
  baseText = QStringLiteral("0.0");
  // The base amount is the step under "0"; without one the start text stays. It reads `ladder`, so
  // it must run after the ladder has been taken from the rules.
  const auto takeBase = [this] {
    if (ladder.ladders && ladder.ladders->contains("0"))
      baseText = doubleEx::toStr(std::optional<double>(stepAmount((*ladder.ladders)["0"])));
  };
  if (perService()) {
    // A service without a ladder of its own leaves `owned_` as it was, and writeSteps then writes
    // nothing: the rules get an entry for it only in save.
    if (const LadderEntity* own = r.perServiceLadderDeduct.find(serviceId_)) {
      ladder = *own;
      owned_ = true;
      takeMode(ladder);
      takeBase();
    }
  } else if (!r.allHourLadderDeduct) {
    // Unlike the per-service case, an empty ladder is put into the rules right away, so steps
    // added later have a place to go even before save.
    r.allHourLadderDeduct = ladder;
    owned_ = true;
  } else {
    ladder = *r.allHourLadderDeduct;
    owned_ = true;
    takeMode(ladder);
    takeBase();
  }
  QList<ServiceAndCount> group;
  if (!serviceId_.isEmpty() && r.perServiceLadderDeductServiceGroup2)
    if (const auto* g = r.perServiceLadderDeductServiceGroup2->find(serviceId_)) group = *g;
  QList<TextEditController*> counts;
  // Each service is copied, so that ticking a box changes the page's list and not the session's.
  for (ServiceItemEntity s : GlobalInfo::store_services) {
    const qint64 id = s.id.value_or(0);
    const ServiceAndCount* member = nullptr;
    for (const ServiceAndCount& m : group)
      if (m.serviceId.value_or(0) == id) member = &m;
    // Counts are stored in hundredths, so a stored 150 stands for 1.5; Money does the conversion
    // because a fen is a hundredth too. A service outside the group starts with 0.
    const QString text =
        member ? doubleEx::toStrWithSuffix(std::optional<Money>(Money::fromFen(member->count.value_or(0))))
               : QStringLiteral("0");
    // The service id as text is the field's key, and countField looks it up by the same text.
    counts.append(amountField(QString::number(id), QStringLiteral("一次服务折合阶梯次数"), QString(), text));
    s.checked = member != nullptr;
    if (s.checked) listOpen = true;
    services.append(s);
  }
  // The fields must be registered before buildPage, whose service rows ask for them by id.
  initControllerMap(counts);
  // Called for its effect: a ladder taken from the rules may come without a step object.
  steps();
  buildPage();
}

QString LadderDeductPerServiceEditPage::pageTitle() const {
  return viewing() ? QStringLiteral("阶梯管理详情") : QStringLiteral("阶梯管理编辑");
}

TextEditController* LadderDeductPerServiceEditPage::countField(qint64 serviceId) const {
  return controller(QString::number(serviceId));
}

void LadderDeductPerServiceEditPage::setBaseText(const QString& text) {
  // Any text is accepted here; save decides whether it is a usable number.
  baseText = text;
  redraw();
}

void LadderDeductPerServiceEditPage::setChecked(qint64 serviceId, bool on) {
  // The group is built from these flags in save, so nothing is written to the rules yet.
  for (ServiceItemEntity& s : services)
    if (s.id.value_or(0) == serviceId) s.checked = on;
}

void LadderDeductPerServiceEditPage::inputBase() {
  Utils::showInputDialog(this, [this](const QString& text) { setBaseText(text); }, QStringLiteral("提成金额"),
                         {.keyboardType = KeyboardType::decimal, .value = baseText});
}

void LadderDeductPerServiceEditPage::buildRows(KeyedRows& rows) {
  headerRow(rows, QStringLiteral("header"), QStringLiteral("基础提成设置"));
  modeRow(rows);
  tapRow(rows, QStringLiteral("base"), QStringLiteral("基本提成金额"),
         baseText.isEmpty() ? QString() : baseText + QStringLiteral("元"), [this] { inputBase(); });
  stepRows(rows, false);
  if (!viewing()) addStepRow(rows, QStringLiteral("增加阶梯"));
  // While adding, the services are always listed, so there is nothing to fold.
  if (pageMode != kAdd && pooled()) {
    const QString title =
        listOpen ? QStringLiteral("隐藏统一计算次数的服务列表") : QStringLiteral("展示统一计算次数的服务列表");
    // The title is handed over only when the tile is constructed, so the open state is part of the
    // key to tell the two tiles apart.
    rows.row<BoxShadowState>(
        QStringLiteral("servicesTile@") + (listOpen ? QStringLiteral("open") : QStringLiteral("closed")), [&] {
          return new BoxShadowState(title, QVariant(), [this] {
            listOpen = !listOpen;
            redraw();
          });
        });
  }
  if (!showsServices()) return;
  const QString mode = viewing() ? QStringLiteral("@view") : QStringLiteral("@edit");
  for (const ServiceItemEntity& s : services) {
    const qint64 id = s.id.value_or(0);
    // The mode is part of the key for the same reason: whether the box can be ticked is fixed at
    // its construction.
    rows.row<RowSplitItem>(QStringLiteral("service:%1").arg(id) + mode, [&] {
      CheckBoxButton::Options co;
      co.enable = !viewing();
      auto* box = new CheckBoxButton(
          s.item.value_or(QString()), s.checked, [this, id](bool on) { setChecked(id, on); }, co);
      return new RowSplitItem(box, new TextFieldItem(countField(id)));
    });
  }
}

// Copies the steps alone; mode, base text and service counts stay on the page until save. Without
// a ladder in the rules there is nothing to update.
void LadderDeductPerServiceEditPage::writeSteps() {
  if (!owned_) return;
  DeductEntity& r = *rules();
  if (perService()) {
    if (LadderEntity* own = r.perServiceLadderDeduct.find(serviceId_)) own->ladders = ladder.ladders;
  } else if (r.allHourLadderDeduct) {
    r.allHourLadderDeduct->ladders = ladder.ladders;
  }
}

void LadderDeductPerServiceEditPage::save() {
  const QString base = baseText.trimmed();
  // Blank, unreadable and zero amounts are refused alike, so a saved ladder has a base other than
  // 0.
  if (!readsAsNumber(base) || base.toDouble() == 0) {
    Toast::show(QStringLiteral("提成金额不能为空"));
    return;
  }
  // Everything is checked before anything is written.
  QList<ServiceAndCount> group;
  if (pooled()) {
    for (const ServiceItemEntity& s : services) {
      // The count of an unticked service is neither checked nor saved, so a bad text there does
      // not stop the save.
      if (!s.checked) continue;
      const QString text = countField(s.id.value_or(0))->getText().trimmed();
      const auto hundredths = readsAsNumber(text) ? Money::fromText(text) : std::nullopt;
      if (!hundredths) {
        // Names the service and its count, since several count fields may be open.
        const QString service = s.item.value_or(QString());
        Toast::show(service + (text.isEmpty() ? QStringLiteral("的一次服务折合阶梯次数不能为空")
                                              : QStringLiteral("的一次服务折合阶梯次数格式不正确")));
        return;
      }
      ServiceAndCount m;
      m.serviceId = s.id.value_or(0);
      // The count in hundredths, the unit initState reads back: 1.5 typed becomes 150.
      m.count = hundredths->fen();
      group.append(m);
    }
  }
  // Stored under the key from which initState reads the base text. It has to precede the copying
  // of `ladder` into the rules below.
  steps()["0"] = base.toDouble();
  ladder.aggressive = mode == LadderMode::highestReached;
  DeductEntity& r = *rules();
  // Here a service that had no ladder gets its first one.
  if (perService()) r.perServiceLadderDeduct.insert(serviceId_, ladder);
  else r.allHourLadderDeduct = ladder;
  if (pooled()) {
    // The group map is optional and is created on first use. With no service ticked, an empty
    // group is stored for this service.
    if (!r.perServiceLadderDeductServiceGroup2) r.perServiceLadderDeductServiceGroup2.emplace();
    r.perServiceLadderDeductServiceGroup2->insert(serviceId_, group);
  }
  finish();
}

// ---- the appointment-clock ladder ----

AllServiceLadderDeductEditPage::AllServiceLadderDeductEditPage(AllServiceLadderDeductEditRoute route, QWidget* parent)
    : LadderRulesPage(route.action, std::move(route.rules), QStringLiteral("1"), true, parent) {
  setObjectName(QStringLiteral("AllServiceLadderDeductEditPage"));
}

void AllServiceLadderDeductEditPage::initState() {
  LadderRulesPage::initState();
  DeductEntity& r = *rules();
  if (r.allServiceLadderDeductEx.isUnset()) {
    ladder = LadderEntity{};
  } else {
    ladder = r.allServiceLadderDeductEx;
    takeMode(ladder);
  }
  // Run before the assignment below, so that the rules receive a step object even when the ladder
  // had none.
  steps();
  // The rules hold this ladder from now on, also when the page is left by back.
  r.allServiceLadderDeductEx = ladder;
  enabledLadder = r.ladderExEnable.value_or(false);
  buildPage();
}

QString AllServiceLadderDeductEditPage::pageTitle() const {
  return viewing() ? QStringLiteral("点钟阶梯提成详情") : QStringLiteral("点钟阶梯提成编辑");
}

void AllServiceLadderDeductEditPage::buildRows(KeyedRows& rows) {
  headerRow(rows, QStringLiteral("header"), QStringLiteral("点钟阶梯提成设置"));
  rows.row<CheckBoxButton>(viewing() ? QStringLiteral("enable@view") : QStringLiteral("enable@edit"), [&] {
    CheckBoxButton::Options co;
    co.enable = !viewing();
    return new CheckBoxButton(
        QStringLiteral("启用点钟阶梯提成设置"), enabledLadder, [this](bool on) { enabledLadder = on; }, co);
  });
  modeRow(rows);
  // This page has no base row, so a step with threshold 0 is listed among the others. The step
  // page accepts 0 as well, because this ladder is opened as a points ladder.
  stepRows(rows, true);
  if (!viewing()) addStepRow(rows, QStringLiteral("添加点钟阶梯"));
}

// Needs no ownership check, since initState has already put the ladder into the rules.
void AllServiceLadderDeductEditPage::writeSteps() { rules()->allServiceLadderDeductEx.ladders = ladder.ladders; }

// The mode and the enable flag reach the rules only here; the steps are already there, and writing
// the whole ladder repeats them.
void AllServiceLadderDeductEditPage::save() {
  ladder.aggressive = mode == LadderMode::highestReached;
  rules()->allServiceLadderDeductEx = ladder;
  rules()->ladderExEnable = enabledLadder;
  finish();
}

// ---- one step ----

AddLadderPage::AddLadderPage(AddPerladderRoute route, QWidget* parent)
    : BasePage(parent),
      action_(route.action),
      per_(std::move(route.per)),
      pointsLadder_(route.isPointsLadder),
      args_(std::move(route.step)) {
  setObjectName(QStringLiteral("AddLadderPage"));
}

BasePresenter* AddLadderPage::createPresenter() { return new BasePagePresenter(); }

// The unit depends on `per_`: a threshold of 10 reads 10次 for "1" and 10钟 for any other value.
// Without a threshold the row stays blank.
QString AddLadderPage::thresholdText() const {
  if (!threshold) return QString();
  return *threshold + (per_ == QLatin1String("1") ? QStringLiteral("次") : QStringLiteral("钟"));
}

void AddLadderPage::initState() {
  BasePage::initState();
  // Only for action 1 does args_ hold "key" and "value" of a single step. For action 2 it maps
  // thresholds to amounts, so no start values are read from it.
  if (action_ == 1) {
    threshold = args_.value(QStringLiteral("key")).toString();
    amount0_ = args_.value(QStringLiteral("value")).toDouble();
  }
  amount_ = new TextEditController(
      QStringLiteral("money"), QStringLiteral("提成金额"),
      {.keyboardType = KeyboardType::decimal, .text = doubleEx::toStrWithSuffix(std::optional<double>(amount0_))},
      this);
  MyAppBar::Options bo;
  bo.title = action_ == 0 ? QStringLiteral("添加阶梯提成") : QStringLiteral("编辑阶梯");
  if (action_ == 1) {
    bo.actionName = QStringLiteral("删除");
    // The mark carries no threshold; applyStepResult erases the step it was opened for.
    bo.onPressed = [this] { NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE)); };
  }
  thresholdRow_ = new ClickItem(QStringLiteral("阶梯条件（大于）"), thresholdText(), [this] { onTapInputTimes(); });
  auto* save = new MyButton(QStringLiteral("保存"));
  save->setMinWidth(MyButton::kFullWidth);
  save->setMinHeight(48);
  save->setOnPressed([this] { this->save(); });
  auto* gap = new QWidget();
  gap->setFixedHeight(10);
  auto* scroll = new MyScrollView({gap, thresholdRow_, new TextFieldItem(amount_)}, QMargins(), Qt::AlignLeft, save);
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

void AddLadderPage::dispose() {
  // The field exists only after initState has run, hence the check.
  if (amount_) amount_->dispose();
  BasePage::dispose();
}

// Takes whole numbers from 0 up and otherwise keeps the previous threshold. Writing the number out
// again matters because thresholds are compared as text: 007 becomes "7" and so matches an
// existing step "7".
void AddLadderPage::setThreshold(const QString& typed) {
  bool ok = false;
  const qint64 n = typed.trimmed().toLongLong(&ok);
  if (!ok || n < 0) return;
  threshold = QString::number(n);
  if (thresholdRow_) thresholdRow_->setContent(thresholdText());
}

void AddLadderPage::onTapInputTimes() {
  Utils::showInputDialog(this, [this](const QString& text) { setThreshold(text); }, QStringLiteral("阶梯条件"),
                         {.keyboardType = KeyboardType::number, .max = 9, .value = threshold.value_or(QString())});
}

void AddLadderPage::save() {
  // Outside a points ladder, 0 is refused because that key is the base amount, which has its own
  // row.
  if (!threshold || (!pointsLadder_ && *threshold == QLatin1String("0"))) {
    Toast::show(QStringLiteral("阶梯条件不能为0，请输入阶梯条件"));
    return;
  }
  const QString text = amount_->getText().trimmed();
  if (!readsAsNumber(text) || text.toDouble() == 0) {
    Toast::show(QStringLiteral("提成金额不能为0，请输入提成金额"));
    return;
  }
  const double amount = text.toDouble();
  // The answer is the whole map, as applyAddedStep expects. When the threshold is taken, the
  // message is shown and the map goes back unchanged, so the caller adds nothing.
  if (action_ == 2) {
    QVariantMap steps = args_;
    if (steps.contains(*threshold)) {
      Toast::show(QStringLiteral("该阶梯条件已存在，请直接修改该阶梯"));
    } else {
      steps.insert(*threshold, amount);
    }
    NavigatorUtils::goBackWithParams(this, QVariant(steps));
    return;
  }
  // One step as a pair under the fixed names "key" and "value", the form applyStepResult reads.
  NavigatorUtils::goBackWithParams(
      this, QVariant(QVariantMap{{QStringLiteral("key"), *threshold}, {QStringLiteral("value"), amount}}));
}

}  // namespace tallora
