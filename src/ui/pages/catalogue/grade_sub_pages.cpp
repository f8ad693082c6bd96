/*
 * Four pages opened for a card type's settings: the services of a once card, the editor of one
 * such service, the tick list of time-card services, and the payment types the card type may not
 * use. The first three change only copies and hand their result to the page that opened them as a
 * QVariant, whose type tells the receiver what happened. The payment page instead writes its list
 * to a store option after each change. Services and payment types on offer come from the session
 * lists in GlobalInfo.
 */
#include "ui/pages/catalogue/grade_sub_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/catalogue/grade_pay_types.h"
#include "core/endpoints/store_endpoints.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace catalogue_rows;

namespace {

QString shortSubDecimal(double v) { return doubleEx::toStrWithSuffix(std::optional<double>(v)); }

}  // namespace

// ---- once-card services ----

CustomerServiceCountPage::CustomerServiceCountPage(CustomerAddServiceListRoute route, QWidget* parent)
    : BaseMainPageState(parent), action_(route.action), initial_(std::move(route.rows)) {
  setObjectName(QStringLiteral("CustomerServiceCountPage"));
}

// False as long as no ServiceCardPresenter is attached, so callers may ask before the page is set
// up.
bool CustomerServiceCountPage::loaded() const {
  const auto* p = presenterAs<ServiceCardPresenter>();
  return p && p->loaded();
}

QWidget* CustomerServiceCountPage::createBuildItem(int index) { return listRow(this, index); }

// No button while viewing; otherwise the button takes the same path as the save shortcut.
QWidget* CustomerServiceCountPage::buildFooter() {
  if (viewing()) return nullptr;
  return footButton(QStringLiteral("保存"), [this] {
    keyCtrlS2SaveData();
  });
}

QList<ServiceCountEntity> CustomerServiceCountPage::rows() const {
  return provider.items ? provider.items->list() : QList<ServiceCountEntity>();
}

// Rows without an id are left out. The editor uses these ids to keep a service from being added to
// the card twice.
QList<qint64> CustomerServiceCountPage::idsInUse() const {
  QList<qint64> ids;
  for (const ServiceCountEntity& r : rows())
    if (r.id) ids << *r.id;
  return ids;
}

// The editor gets an empty row, which makes it preselect the first service not yet in the card. A
// result of another type than ServiceCountEntity adds nothing.
void CustomerServiceCountPage::onTapAdd() {
  if (viewing()) return;
  openEditRoute(CustomerAddServiceEditRoute{}, PageMode::kAdd,
                QVariant::fromValue(GradeOnceCardWithArguments{ServiceCountEntity(), idsInUse()}),
                [this](const QVariant& r) {
                  if (mounted() && r.metaType() == QMetaType::fromType<ServiceCountEntity>())
                    onAddCallback(r.value<ServiceCountEntity>());
                });
}

// The result's type decides: a ServiceCountEntity replaces the row, a qint64 removes it. The
// number itself is not read; the row is found by the index captured when the editor was opened.
void CustomerServiceCountPage::onTapEdit(const ServiceCountEntity& item, int index) {
  openEditRoute(CustomerAddServiceEditRoute{}, viewing() ? PageMode::kViewing : PageMode::kEditing,
                QVariant::fromValue(GradeOnceCardWithArguments{item, idsInUse()}), [this, index](const QVariant& r) {
                  if (!mounted()) return;
                  if (r.metaType() == QMetaType::fromType<ServiceCountEntity>())
                    onTapEditCallback(index, r.value<ServiceCountEntity>());
                  else if (r.metaType() == QMetaType::fromType<qint64>()) onDeleteCallback(index);
                });
}

// The whole list goes back, unchanged rows included, so the receiver can replace its copy instead
// of merging.
void CustomerServiceCountPage::keyCtrlS2SaveData() {
  if (viewing() || !mounted()) return;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rows()));
}

CustomerServiceCountEditPage::CustomerServiceCountEditPage(CustomerAddServiceEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), args_(std::move(route.args)) {
  setObjectName(QStringLiteral("CustomerServiceCountEditPage"));
  serviceId = args_.item.id.value_or(0);
  serviceName = args_.item.serviceName.value_or(QString());
  // A new row starts at the first service not in the card yet; none when all are.
  if (serviceName.isEmpty())
    for (const ServiceItemEntity& s : GlobalInfo::services)
      if (s.id && !args_.ids.contains(*s.id)) {
        serviceName = s.name.value_or(QString());
        if (serviceId == 0) serviceId = *s.id;
        break;
      }
}

BasePresenter* CustomerServiceCountEditPage::createPresenter() { return new BasePagePresenter(); }

QString CustomerServiceCountEditPage::title() const {
  if (pageMode == kAdd) return QStringLiteral("添加服务");
  if (pageMode == kEditing) return QStringLiteral("编辑服务");
  return serviceName.isEmpty() ? QStringLiteral("查看") : serviceName;
}

// The delete action is offered for an existing row only, matching the mode check in onTapMenu.
QString CustomerServiceCountEditPage::getActionName() const {
  return pageMode == kEditing ? QStringLiteral("删除") : QString();
}

// Both fields start from the stored row: points are divided by 10.0, not 10, so that 25 shows as
// 2.5 and not 2, and a missing price shows as zero yuan.
void CustomerServiceCountEditPage::initState() {
  BaseUpdateChangeState::initState();
  // Uses are kept in tenths: a count takes one decimal as it is typed, so what is saved is
  // what the field shows.
  auto* count = new TextEditController(QStringLiteral("count"), QStringLiteral("项目次数"),
                                       {.decimals = 1,
                                        .endSuffix = QStringLiteral("次"),
                                        .hintText = QStringLiteral("仅支持小数点后一位"),
                                        .keyboardType = KeyboardType::decimal,
                                        .maxLength = 4,
                                        .text = shortSubDecimal(item.points.value_or(0) / 10.0)},
                                       this);
  auto* price = new TextEditController(QStringLiteral("price"), QStringLiteral("单次价格-用于提成"),
                                       {.endSuffix = QStringLiteral("元"),
                                        .hintText = QStringLiteral("仅计算技师提成"),
                                        .keyboardType = KeyboardType::decimal,
                                        .maxLength = 6,
                                        .text = shortSubDecimal(item.price.value_or(Money()).toYuan())},
                                       this);
  // saveOrUpdate looks the fields up by the keys "count" and "price", so a renamed key must change
  // there too.
  initControllerMap({count, price});
  service_ = new ClickItem(QStringLiteral("服务项目"),
                           serviceName.isEmpty() ? QStringLiteral("请选择服务项目") : serviceName, [this] {
                             addService();
                           });
  // The save button reaches the page through a guarded pointer, so a late click after the page is
  // gone does nothing. While viewing there is no button at all.
  QPointer<CustomerServiceCountEditPage> me(this);
  auto* save = pageMode == kViewing ? nullptr : footButton(StringEx::withCtrlS(QStringLiteral("保存")), [me] {
    if (me) me->saveOrUpdate();
  });
  auto* scroll = new MyScrollView({service_, new TextFieldItem(count, {.focusSelectAll = true}),
                                   new TextFieldItem(price, {.focusSelectAll = true})},
                                  QMargins(), Qt::AlignLeft, save);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(title());
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  // Must come last: it enables or locks the fields and the service row, which have to exist by
  // then.
  onPageModeChanged();
}

// Viewing locks the inputs, the other modes open them. The null check covers a mode change before
// initState has built the service row.
void CustomerServiceCountEditPage::onPageModeChanged() {
  const bool view = pageMode == kViewing;
  for (TextEditController* c : controllers()) c->setEnabled(!view);
  if (service_) service_->setEnabled(!view);
}

// The current service is excluded along with those in the card, so the dialog offers only a real
// change. For a new row with service 4 preselected and 1 and 2 in the card, 1, 2 and 4 are left
// out.
void CustomerServiceCountEditPage::addService() {
  if (pageMode == kViewing || GlobalInfo::services.isEmpty()) return;
  QList<qint64> exclude = args_.ids;
  if (serviceId > 0 && !exclude.contains(serviceId)) exclude << serviceId;
  DialogSelectUtils::showServiceAddDialog(this, exclude, [this](std::optional<ServiceItemEntity> s) {
    // An empty choice and a service without an id are both answered with the message, and the
    // current service stays.
    if (!s || !s->id) {
      Toast::show(QStringLiteral("无可添加服务项目！"));
      return;
    }
    chooseService(*s->id, s->name.value_or(QString()));
  });
}

// Id and name are set together because saveOrUpdate writes both into the row; the visible line
// follows them.
void CustomerServiceCountEditPage::chooseService(qint64 id, const QString& name) {
  serviceId = id;
  serviceName = name;
  if (service_) service_->setContent(name);
}

// Checks the input and hands the row back to the list page. Nothing is sent to the server here.
void CustomerServiceCountEditPage::saveOrUpdate() {
  if (pageMode == kViewing) return;
  const QString countText = controller(QStringLiteral("count"))->getText().trimmed();
  const QString priceText = controller(QStringLiteral("price"))->getText().trimmed();
  bool countOk = false;
  bool priceOk = false;
  const double count = countText.toDouble(&countOk);
  const std::optional<Money> price = Money::fromText(priceText);
  priceOk = price.has_value();
  // The first failing check wins, in the order of the fields on the page. Empty text is tested
  // before its number, so a blank field gets "please fill in" and not "wrong value". Zero is
  // refused for both count and price. The order inside the price check matters: price may be read
  // only once priceOk is known.
  const char* refusal = serviceName.isEmpty()           ? "服务项目不能为空！"
                        : countText.isEmpty()           ? "请填写项目次数！"
                        : !countOk || count <= 0        ? "项目次数填写错误！"
                        : priceText.isEmpty()           ? "请填写服务项目价格！"
                        : !priceOk || price->fen() <= 0 ? "服务项目价格填写错误！"
                                                        : nullptr;
  if (refusal) {
    Toast::show(QString::fromUtf8(refusal));
    return;
  }
  // Reached only with a valid count and price, so the price can be dereferenced. The tiny amount
  // added to the count keeps a product that lands just below a whole number from losing a tenth
  // when it is cut.
  ServiceCountEntity row;
  row.id = serviceId;
  row.serviceName = serviceName;
  row.price = *price;
  // Uses in tenths, cut toward zero (2.5 uses: 25).
  row.points = static_cast<qint64>(count * 10 + 1e-9);
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(row));
}

void CustomerServiceCountEditPage::onTapMenu() {
  if (pageMode == kEditing) whileOpen(this, askDelete());
}

// Hands back a bare qint64 as the sign for "delete"; the list page tells it from a saved row by
// its type. A missing id goes back as 0, which still works because the list removes by index.
QCoro::Task<> CustomerServiceCountEditPage::askDelete() {
  auto asking = pageAsk(this, QString(), deleteQuestion());
  if (co_await asking) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(args_.item.id.value_or(0)));
}

// ---- time-card services ----

CustomerTimeCardServicePage::CustomerTimeCardServicePage(CustomerTimeCardServiceListRoute route, QWidget* parent)
    : BasePage(parent), action_(route.action), chosenIds_(std::move(route.chosenIds)) {
  setObjectName(QStringLiteral("CustomerTimeCardServicePage"));
}

BasePresenter* CustomerTimeCardServicePage::createPresenter() { return new BasePagePresenter(); }

void CustomerTimeCardServicePage::initState() {
  BasePage::initState();
  QList<QWidget*> rows;
  for (const ServiceItemEntity& s : GlobalInfo::services) {
    const ServiceCheckEntity row = ServiceCheckEntity::fromService(s, chosenIds_);
    // The callback is empty on purpose of the design: ticks live in the boxes alone and are read
    // by chosen() at the save.
    auto* box = new CheckBoxButton(row.name, row.checked, [](bool) {});
    box->setEnabled(!viewing());
    boxes_ << box;
    // boxes_ and serviceIds_ run in parallel: entry i of one belongs to entry i of the other, so
    // both must grow in the same step.
    serviceIds_ << row.id.value_or(0);
    rows << box;
  }
  MyAppBar::Options bo;
  bo.title = viewing() ? QStringLiteral("服务") : QStringLiteral("添加服务");
  // The callback is set while viewing too, but keyCtrlS2SaveData returns at once in that mode.
  bo.actionName = viewing() ? QString() : QStringLiteral("保存");
  bo.onPressed = [this] {
    keyCtrlS2SaveData();
  };
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView(rows), so));
}

// Ids come out as decimal text in the order of the session's services, not of the ticking: with
// services 3, 7 and 9, ticking 9 and then 3 gives "3", "9". A preset id whose service is no longer
// in the session has no box and so drops out.
QStringList CustomerTimeCardServicePage::chosen() const {
  QStringList ids;
  for (int i = 0; i < boxes_.size(); ++i)
    if (boxes_[i]->value()) ids << QString::number(serviceIds_[i]);
  return ids;
}

void CustomerTimeCardServicePage::keyCtrlS2SaveData() {
  if (viewing() || !mounted()) return;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(chosen()));
}

// ---- payment types a card type may not use ----

void GradePayTypeRowsPresenter::requestData(int page) {
  // The page number has no use: the lookup returns the card type's full list in one go.
  Q_UNUSED(page);
  listGiven(*this, CustomerGradePayTypePresenter::findUnSupportPayTypes(gradeId_));
}

// Offers the session's payment types that are not listed yet. The one being replaced does not
// count as listed: with 2 and 5 listed and 5 being replaced, everything but 2 is offered. Types
// without a positive id are skipped.
QList<ObjectItemEntity> GradePayTypeRowsPresenter::candidates(qint64 replacing) const {
  QList<qint64> listed;
  for (const ObjectItemEntity& r : CustomerGradePayTypePresenter::findUnSupportPayTypes(gradeId_))
    if (r.id && *r.id != replacing) listed << *r.id;
  QList<ObjectItemEntity> out;
  for (const PaymentEntity& p : GlobalInfo::payments) {
    const qint64 id = p.id.value_or(0);
    if (id < 1 || listed.contains(id)) continue;
    ObjectItemEntity r(id, p.name.value_or(QString()));
    // The dialog is opened for qint64 values, so each row carries its id as its value as well.
    r.entity = id;
    out << r;
  }
  return out;
}

// One option holds the lists of all card types as a JSON object keyed by grade id, so the stored
// text is read first and only this grade's entry is replaced. For grade 12 and ids 2 and 5 the
// entry becomes "12": [2, 5]. Blank text, or text that is no object, starts from an empty object.
QCoro::Task<bool> GradePayTypeRowsPresenter::save(QList<qint64> ids) {
  const QString text = StoreOptionUtils::getOptionByKey(ZELKIOption::ACCOUNT_SERVICE_PAYMENT_UNAVAILABLE).toString();
  Json map = text.trimmed().isEmpty() ? Json::object() : parseJsonLenient(text.toStdString());
  if (!map.is_object()) map = Json::object();
  Json list = Json::array();
  for (qint64 id : ids) list.push_back(id);
  // An empty list is stored as an empty array; the key stays.
  map[std::to_string(gradeId_)] = list;
  OptionSave save;
  save.requestUrl = endpoints::kStoreSetoption.url();
  // The presenter can be destroyed during the wait, so no member may be touched after it without
  // this check. A presenter that is gone yields false, even if the option was saved.
  QPointer<GradePayTypeRowsPresenter> self(this);
  auto saving = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::ACCOUNT_SERVICE_PAYMENT_UNAVAILABLE,
                                                        QString::fromStdString(dumpJson(map)), save);
  const bool ok = co_await saving;
  co_return self&& ok;
}

CustomerGradePayTypePage::CustomerGradePayTypePage(CustomerGradePaytypeListRoute route, QWidget* parent)
    : BaseMainPageState(parent), grade_(std::move(route.grade)) {
  setObjectName(QStringLiteral("CustomerGradePayTypePage"));
}

BasePresenter* CustomerGradePayTypePage::createPresenter() {
  return new GradePayTypeRowsPresenter(grade_.id.value_or(0));
}

QWidget* CustomerGradePayTypePage::buildHeader() {
  return smallPrint(
      QStringLiteral("您可以在下面列表中会员卡<") + grade_.name.value_or(QString()) +
      QStringLiteral(">添加不支持的支付方式，添加以后，属于此类型会员卡的会员今后充值时将不再显示该支付方式。注意：此功"
                     "能为可选项，各位老板请根据实际业务情况来决定是否使用此功能。"));
}

QWidget* CustomerGradePayTypePage::createBuildItem(int index) { return listRow(this, index); }

// A row without an id counts as 0 instead of being skipped, which keeps positions in step with the
// table for the delete by index.
QList<qint64> CustomerGradePayTypePage::ids() const {
  QList<qint64> out;
  for (int i = 0; i < provider.size(); ++i)
    if (const ObjectItemEntity* r = rowAt(i)) out << r->id.value_or(0);
  return out;
}

// Serves both adding and replacing: a positive excludeId is the type to be replaced.
void CustomerGradePayTypePage::addUnSupportPayType(qint64 excludeId) {
  GradePayTypeRowsPresenter* p = rowsPresenter();
  if (!p || saving_) return;
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("添加不支持的支付方式"),
                                                  p->candidates(excludeId),
                                                  [this, excludeId](std::optional<qint64> id) {
                                                    if (!id) return;
                                                    // Read when the choice is made, not when the dialog
                                                    // opened, so the list is current. A replacement
                                                    // moves to the end: 2, 5, 8 with 5 replaced by 9
                                                    // becomes 2, 8, 9.
                                                    QList<qint64> ids = this->ids();
                                                    if (excludeId > 0) ids.removeAll(excludeId);
                                                    ids << *id;
                                                    whileOpen(this, saveIds(ids));
                                                  });
}

void CustomerGradePayTypePage::onTapEdit(const ObjectItemEntity& item, int index) {
  const qint64 id = item.id.value_or(0);
  // The ids 0 and 1 are just the menu's own codes for change and delete. Changing works by payment
  // id, deleting by row index.
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作"),
      {ObjectItemEntity(0, QStringLiteral("修改")), ObjectItemEntity(1, QStringLiteral("删除"))},
      [this, id, index](const ObjectItemEntity& r) {
        if (r.id == 0) addUnSupportPayType(id);
        else if (r.id == 1) whileOpen(this, deleteUnSupportPayType(index));
      });
}

QCoro::Task<> CustomerGradePayTypePage::deleteUnSupportPayType(int index) {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要移除此支付方式吗？"));
  if (!co_await asking) co_return;
  // Taken after the answer, since the list may have changed while the question was open; the range
  // check then catches an index that no longer exists.
  QList<qint64> ids = this->ids();
  if (index < 0 || index >= ids.size()) co_return;
  ids.removeAt(index);
  auto saving = saveIds(ids);
  co_await saving;
}

// Every change ends here with the complete new list. A second save is turned away while one runs,
// because each writes the full list and the later one would undo the earlier. The permission check
// comes before saving_ is set, so a refusal does not block later attempts.
QCoro::Task<> CustomerGradePayTypePage::saveIds(QList<qint64> ids) {
  GradePayTypeRowsPresenter* p = rowsPresenter();
  if (!p || saving_) co_return;
  if (!GlobalInfo::hasAuth(AllAuth::cgm)) {
    Toast::show(QStringLiteral("无此权限"));
    co_return;
  }
  QPointer<CustomerGradePayTypePage> self(this);  // the option save is no request of the page
  saving_ = true;
  auto saving = p->save(std::move(ids));
  const bool ok = co_await saving;
  // Must precede any use of a member, as the page may have closed during the save.
  if (!self) co_return;
  // Cleared before the result is looked at, so a failed save can be tried again.
  saving_ = false;
  if (!ok) co_return;
  Toast::show(QStringLiteral("更新成功"));
  // The rows were not touched locally; refreshing shows the list as it is now stored.
  whileOpen(this, onBaseRefresh());
}

}  // namespace tallora
