/*
 * Lets the user pick a group of queue employees, states and a move, previews the outcome and saves
 * it. Each pick updates the page's fields and ends in refresh(), which writes them to the rows.
 * Preview and save both go through qemps(), which computes the plan afresh from the shared queue
 * and the current picks, so they follow the same rules. Saving sends overtime first, then stops
 * and releases, then the whole order, one request at a time. The detail page only lists the plan
 * handed to it.
 */
#include "ui/pages/work_queue/bv_queue_state_page.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/work_queue_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Shown in the employees and states rows while nothing is ticked.
const QString kChoose = QStringLiteral("请选择");

// Callers dump the array to text, so the form field holds a string such as "[3,7]" rather than a
// nested array.
Json idsJson(const QList<qint64>& ids) {
  Json a = Json::array();
  for (qint64 id : ids) a.push_back(id);
  return a;
}

}  // namespace

BvQueueStateUpdatePage::BvQueueStateUpdatePage(QWidget* parent) : BasePage(parent) {}

BvQueueStateUpdatePage::~BvQueueStateUpdatePage() = default;

BasePresenter* BvQueueStateUpdatePage::createPresenter() { return new BasePagePresenter(); }

void BvQueueStateUpdatePage::initState() {
  BasePage::initState();
  // The rows are built from the queue as it stands on opening, while qemps() reads the shared
  // queue again later. The two are joined by employee id, so someone who joins the queue in
  // between counts as unticked.
  employees_ = bv_queue::employeeRows(GlobalInfo::queueEmployees);
  states_ = bv_queue::workStates();
  // The rows and the button are the page's own widgets: their callbacks end with it.
  serial_ = new TextEditController(QStringLiteral("serial"), QStringLiteral("工号"),
                                   {.hintText = QStringLiteral("多个工号用+隔开"), .maxLength = 200}, this);
  auto* form = new QWidget();
  auto* fl = new QVBoxLayout(form);
  fl->setContentsMargins(0, 8, 0, 8);
  fl->setSpacing(0);
  TextFieldItem::Options so;
  so.autoNumberZero = false;
  so.onChanged = [this](const QString& t) { onSerialChanged(t); };
  serialRow_ = new TextFieldItem(serial_, so);
  fl->addWidget(serialRow_);
  employeesRow_ = new ClickItem(QStringLiteral("调整员工："), kChoose, [this] { onMultiTapSelectServiceEmployee(); });
  fl->addWidget(employeesRow_);
  shiftRow_ = new ClickItem(QStringLiteral("班次："), shiftLabel_, [this] { onTapSelectShift(); });
  fl->addWidget(shiftRow_);
  auto* move = new QWidget();
  auto* ml = new QHBoxLayout(move);
  ml->setContentsMargins(0, 0, 0, 0);
  ml->setSpacing(0);
  targetRow_ = new ClickItem(QStringLiteral("移动到："), targetLabel_, [this] { onTapSelectTarget(); });
  positionRow_ = new ClickItem(QString(), positionLabel_, [this] { onTapSelectPosition(); });
  positionRow_->setAccessibleDescription(QStringLiteral("选择位置"));
  ml->addWidget(targetRow_, 3);
  ml->addWidget(positionRow_, 1);
  fl->addWidget(move);
  // Moving the group rearranges the queue: only with the right to do so.
  move->setVisible(mayMove());
  statesRow_ = new ClickItem(QStringLiteral("当班状态："), kChoose, [this] { onMultiTapSelectWorkState(); });
  fl->addWidget(statesRow_);
  ClickItem::Options co;
  co.centerAlign = true;
  fl->addWidget(new ClickItem(QStringLiteral("查看详情"), QString(), [this] { details(); }, co));
  fl->addStretch(1);
  save_ = new MyButton(QStringLiteral("保存"));
  save_->setMinHeight(48);
  save_->setMinWidth(MyButton::kFullWidth);
  save_->setOnPressed([this] { whileOpen(this, save()); });
  fl->addWidget(save_);

  MyAppBar::Options bar;
  bar.title = QStringLiteral("员工排班状态调整");
  BaseScaffold::Options sc;
  sc.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(form, sc));
  refresh();
}

void BvQueueStateUpdatePage::refresh() {
  // The setters are public and may run before initState() has built the rows. The other rows are
  // created in the same call as this one, so one check covers them all.
  if (!employeesRow_) return;
  const QString adjusted = bv_queue::adjustedText(employees_);
  employeesRow_->setContent(adjusted.isEmpty() ? kChoose : adjusted);
  shiftRow_->setContent(shiftLabel_);
  targetRow_->setContent(targetLabel_);
  positionRow_->setContent(positionLabel_);
  QStringList on;
  for (const ObjectItemEntity& s : states_)
    if (bv_queue::ticked(s)) on << s.item.value_or(QString());
  statesRow_->setContent(on.isEmpty() ? kChoose : on.join(QStringLiteral("，")));
}

// Goes from text to ticks and leaves the field alone, so the user's typing is not rewritten under
// the cursor. The target is dropped because the new numbers may include the very employee it
// names.
void BvQueueStateUpdatePage::onSerialChanged(const QString& text) {
  bv_queue::tickBySerial(employees_, text);
  targetId_ = 0;
  targetLabel_ = QStringLiteral("不选择");
  refresh();
}

// The opposite direction to onSerialChanged(): the ticks are already set and the number field is
// filled from them. The target is reset for the same reason, as a newly ticked employee may be the
// one chosen.
void BvQueueStateUpdatePage::getEmps() {
  if (serial_) serial_->setText(bv_queue::serialText(employees_));
  targetId_ = 0;
  targetLabel_ = QStringLiteral("不选择");
  refresh();
}

void BvQueueStateUpdatePage::setTicked(const QList<ObjectItemEntity>& ticked) {
  QSet<qint64> on;
  for (const ObjectItemEntity& r : ticked)
    if (r.id) on.insert(*r.id);
  // The picker hands back its ticked rows, so every employee is set anew and whoever is absent
  // from that list loses the tick. Rows without an id cannot be matched and end up unticked.
  for (ObjectItemEntity& r : employees_) bv_queue::setTicked(r, r.id && on.contains(*r.id));
  getEmps();
}

void BvQueueStateUpdatePage::setShift(const ObjectItemEntity& shift) {
  shiftId_ = shift.id.value_or(0);
  shiftLabel_ = shift.item.value_or(QString());
  // Rebuilding the rows drops all earlier ticks, so a shift replaces the group instead of adding
  // to it. With id 0 no shift is applied and the group ends up empty.
  employees_ = bv_queue::employeeRows(GlobalInfo::queueEmployees);
  if (shiftId_ != 0) bv_queue::tickByShift(employees_, GlobalInfo::queueEmployees, shiftLabel_);
  getEmps();
}

void BvQueueStateUpdatePage::setTarget(const ObjectItemEntity& target) {
  // Id 0 is the "不选择" entry, which the plan takes as no move; a row without an id counts the same.
  targetId_ = target.id.value_or(0);
  targetLabel_ = target.item.value_or(QString());
  refresh();
}

void BvQueueStateUpdatePage::setPosition(const ObjectItemEntity& position) {
  position_ = position.id.value_or(bv_queue::kBefore);
  positionLabel_ = position.item.value_or(QString());
  refresh();
}

void BvQueueStateUpdatePage::setStates(const QList<ObjectItemEntity>& ticked) {
  // Only the states ticked now remain on offer while the page is open.
  QList<ObjectItemEntity> kept;
  // Each row is taken by value, since the list passed in is const and its copy must be ticked to
  // count in tickedIds().
  for (ObjectItemEntity r : ticked) {
    bv_queue::setTicked(r, true);
    kept.append(std::move(r));
  }
  states_ = std::move(kept);
  refresh();
}

void BvQueueStateUpdatePage::onMultiTapSelectServiceEmployee() {
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      this, QStringLiteral("选择技师"), employees_, [this](const QList<ObjectItemEntity>& on) { setTicked(on); });
}

void BvQueueStateUpdatePage::onTapSelectShift() {
  DateSearchDialog::showShifts(this, [this](const ObjectItemEntity& row) { setShift(row); });
}

void BvQueueStateUpdatePage::onTapSelectTarget() {
  DateSearchDialog::showQueueEmps(
      this, [this](const ObjectItemEntity& row) { setTarget(row); },
      bv_queue::targetRows(employees_, GlobalInfo::queueEmployees));
}

void BvQueueStateUpdatePage::onTapSelectPosition() {
  DateSearchDialog::showPosition(this, [this](const ObjectItemEntity& row) { setPosition(row); });
}

void BvQueueStateUpdatePage::onMultiTapSelectWorkState() {
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      this, QStringLiteral("当班状态"), states_, [this](const QList<ObjectItemEntity>& on) { setStates(on); });
}

bool BvQueueStateUpdatePage::mayMove() { return GlobalInfo::hasAuth(AllAuth::adjust_turn); }

QList<EmployeeItemEntity> BvQueueStateUpdatePage::qemps() const {
  bv_queue::Choice c;
  c.ticked = bv_queue::tickedIds(employees_);
  c.states = bv_queue::tickedIds(states_);
  // The right is checked here as well as when the move row is shown, because setTarget() can set a
  // target without that row. Without the right the order stays as it is, while the states still
  // apply.
  c.targetId = mayMove() ? targetId_ : 0;
  c.position = position_;
  return bv_queue::plan(GlobalInfo::queueEmployees, c);
}

void BvQueueStateUpdatePage::details() {
  // The preview receives its own list, so later picks on this page do not alter it.
  pushRoute(this, UpdateBvQueueDetailRoute{.plan = qemps()});
}

void BvQueueStateUpdatePage::keyCtrlS2SaveData() { whileOpen(this, save()); }

QCoro::Task<> BvQueueStateUpdatePage::save() {
  auto* p = presenterAs<BasePagePresenter>();
  // A second press, or the save key, while requests are running does nothing; otherwise the same
  // stops and releases could go out twice.
  if (!p || saving_) co_return;
  // The page or its presenter can be destroyed during any wait, so both are watched and checked
  // after each request before they are touched again.
  QPointer<BvQueueStateUpdatePage> self(this);
  QPointer<BasePagePresenter> guard(p);
  saving_ = true;
  // The plan is fixed before the first wait. Picks changed while requests are running do not
  // affect this save, and failure names come from the same list.
  const QList<EmployeeItemEntity> planned = qemps();
  const bv_queue::Requests r = bv_queue::requests(planned);
  // A failed step has shown its message and the rest still goes; the page then names
  // what failed and stays open with its choices: a partly refused plan never reads as
  // "保存成功".
  QStringList failed;
  if (!r.join.isEmpty()) {
    Json form = Json::object();
    form["employeeids"] = idsJson(r.join).dump();
    auto joining = guard->pageRequest<Json>(endpoints::kCircleJoinCircleQueue.url(), std::move(form));
    const auto joined = co_await joining;
    if (!self || !guard) co_return;
    if (!joined) failed << QStringLiteral("加班");
  }
  for (const auto& [id, stop] : r.leaves) {
    bool ok = true;
    // Each employee needs both endpoints, with the same form. The second is sent even if the first
    // failed, and one failure is enough to name the employee. With one overtime group and two
    // leaves, a save makes 1 + 2 × 2 + 1 = 6 requests.
    for (const Endpoint& endpoint : {endpoints::kEmployeeLeave, endpoints::kEmployeeSuspension}) {
      Json form = Json::object();
      form["bv"] = true;
      form["leave"] = stop;
      form["id"] = id;
      form["suspension"] = stop;
      auto sending = guard->pageRequest<Json>(endpoint.url(), std::move(form));
      const auto sent = co_await sending;
      if (!self || !guard) co_return;
      ok = ok && sent;
    }
    if (!ok) failed << bv_queue::nameIn(planned, id) + (stop ? QStringLiteral("停排") : QStringLiteral("复排"));
  }
  // The order is sent on every save, even without a move; the list then holds the queue's ids in
  // their current order.
  Json form = Json::object();
  form["queue"] = idsJson(r.queue).dump();
  auto ordering = guard->pageRequest<Json>(endpoints::kQueue2Setcurrentqueue.url(), std::move(form));
  const auto done = co_await ordering;
  if (!self) co_return;
  // Released before the dialogs, so that after a failure the user can save again from the page
  // that stays open.
  saving_ = false;
  if (!done) failed << QStringLiteral("排钟顺序");
  if (!failed.isEmpty()) {
    auto told = Toast::showTipDialog(
        QStringLiteral("以下调整未保存成功：") + failed.join(QStringLiteral("、")) + QStringLiteral("，请稍后重新保存"),
        {}, this);
    co_await told;
    co_return;
  }
  auto tip = Toast::showTipDialog(QStringLiteral("保存成功"), {}, this);
  co_await tip;
  // The page may have gone while the tip was showing, so it is checked once more before it is
  // closed.
  if (self) NavigatorUtils::goBackWithParams(self, QVariant(QVariantMap()));
}

// Wraps the plan as a successful reply, so it takes the same path into the list as fetched records
// would. The page number is ignored because the plan is complete in one go.
void BvQueueUpdateDetailPagePresenter::requestData(int page) {
  Q_UNUSED(page);
  BaseEntity<EmployeeItemEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = plan_;
  loadData(e);
}

BvQueueUpdateDetailPage::BvQueueUpdateDetailPage(UpdateBvQueueDetailRoute route, QWidget* parent)
    : BaseMainPageState<EmployeeItemEntity>(parent), plan_(std::move(route.plan)) {}

QWidget* BvQueueUpdateDetailPage::createBuildItem(int index) {
  const EmployeeItemEntity* row = rowAt(index);
  // An index without a row gets an empty widget, so the caller still receives something to place
  // in the list.
  if (!row) return new QWidget();
  BaseListItem::Options o;
  o.item = row;
  o.title = bv_queue::detailText(*row);
  o.onTapMenu = [] {};  // read only, but each row takes the keyboard to be read
  return new BaseListItem(std::move(o));
}

}  // namespace tallora
