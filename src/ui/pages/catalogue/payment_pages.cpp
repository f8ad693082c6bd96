#include "ui/pages/catalogue/payment_pages.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/taken_names.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/base/bound_rows.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace catalogue_rows;

namespace {

bool knownService(std::optional<qint64> id) {
  for (const ServiceItemEntity& s : GlobalInfo::services)
    if (id && s.id == id) return true;
  return false;
}

// A rate as its field shows it: without trailing zeros.
QString rateText(double v) { return doubleEx::toStrWithSuffix(std::optional<double>(v)); }

}  // namespace

namespace payment_form {

QList<ServicePriceEntity> fixedPrices(const std::optional<QString>& text) {
  QList<ServicePriceEntity> out;
  if (!text || text->trimmed().isEmpty()) return out;
  const Json list = parseJsonLenient(text->toStdString());
  if (!list.is_array()) return out;
  for (const Json& j : list) {
    if (!j.is_object()) continue;
    const ServicePriceEntity e = ServicePriceEntity::fromJson(j);
    if (knownService(e.serviceId)) out.append(e);
  }
  return out;
}

QString pricesText(const QList<ServicePriceEntity>& prices) {
  Json list = Json::array();
  for (const ServicePriceEntity& e : prices)
    if (e.serviceId.value_or(0) > 0) list.push_back(e.toJson());
  return QString::fromStdString(dumpJson(list));
}

}  // namespace payment_form

// ---- the list ----

void PayTypePagePresenter::requestData(int page) {
  Q_UNUSED(page);
  const QList<qint64> order = StoreOptionUtils::getOptionListByKey<qint64>(ZELKIOption::SORT_PAYMENT);
  QList<PaymentEntity> rest = GlobalInfo::payments;
  QList<PaymentEntity> rows;
  for (qint64 id : order)
    for (qsizetype i = 0; i < rest.size(); ++i)
      if (rest[i].id == id) {
        rows.append(rest.takeAt(i));
        break;
      }
  listGiven(*this, rows + rest);
}

PayTypeMainPage::PayTypeMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("PayTypeMainPage"));
}

QWidget* PayTypeMainPage::createBuildItem(int index) { return listRow(this, index); }

QStringList PayTypeMainPage::menuEntries() const {
  QStringList entries{QStringLiteral("添加支付方式")};
  if (GlobalInfo::hasOtherStore()) entries << QStringLiteral("从其他分店拷贝");
  entries << QStringLiteral("默认顺序设置");
  return entries;
}

void PayTypeMainPage::onTapAdd() {
  QList<ObjectItemEntity> rows;
  const QStringList entries = menuEntries();
  for (int i = 0; i < entries.size(); ++i) rows << ObjectItemEntity(i, entries[i]);
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), rows,
                                                  [this](const ObjectItemEntity& r) {
                                                    runMenu(r.getItem());
                                                  });
}

void PayTypeMainPage::runMenu(const QString& entry) {
  if (entry == QStringLiteral("添加支付方式")) {
    openEditRoute(getEditRoute(), PageMode::kAdd, QVariant(), [this](const QVariant& result) {
      if (mounted()) onAddResult(result);
    });
    return;
  }
  const QString route = entry == QStringLiteral("从其他分店拷贝") ? routeText(PaymentCopyRoute{})
                        : entry == QStringLiteral("默认顺序设置") ? routeText(PaymentSortRoute{})
                                                                  : QString();
  if (route.isEmpty()) return;
  NavigatorUtils::pushResult(this, route, [this](const QVariant& result) {
    if (mounted() && result.metaType() == QMetaType::fromType<OperationType>() &&
        result.value<OperationType>() == OperationType::REFRESH)
      whileOpen(this, onBaseRefresh());
  });
}

// ---- the editor ----

PaymentEditPage::PaymentEditPage(PaymentTypeEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), payment_(std::move(route.payment)) {
  setObjectName(QStringLiteral("PaymentEditPage"));
}

BasePresenter* PaymentEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap PaymentEditPage::getAllAuth() const { return {{0, AllAuth::pm}, {1, AllAuth::pm}}; }

QString PaymentEditPage::title() const { return modeTitle(pageMode, QStringLiteral("支付方式")); }

void PaymentEditPage::initState() {
  BaseUpdateChangeState::initState();
  prices = payment_form::fixedPrices(item.prices);
  remark = item.remark.value_or(QString());
  auto* name = new TextEditController(QStringLiteral("name"), QStringLiteral("名称"),
                                      {.text = item.name.value_or(QString())}, this);
  auto* ratio = new TextEditController(
      QStringLiteral("ratio"), QStringLiteral("折扣率(百分比)"),
      {.keyboardType = KeyboardType::number, .maxLength = 3, .text = rateText(item.ratio.value_or(100))}, this);
  auto* fee = new TextEditController(
      QStringLiteral("fee"), QStringLiteral("手续费率(百分比)"),
      {.keyboardType = KeyboardType::decimal, .maxLength = 5, .text = rateText(item.fee.value_or(0))}, this);
  initControllerMap({name, ratio, fee});
  bar_ = makeAppBar(title());
  rows_ = KeyedRows::inScaffold(this, bar_);
  refresh();
  auto* nameRow = findChild<TextFieldItem*>(QStringLiteral("name"));
  if (pageMode == kAdd && nameRow && nameRow->field()) Toast::focus(nameRow->field()->editor(), true);
}

void PaymentEditPage::refresh() {
  if (!bar_) return;
  const bool view = pageMode == kViewing;
  for (TextEditController* c : controllers()) c->setEnabled(!view);
  KeyedRows& rows = *rows_;
  BoundRows bound(this, rows, [this] { refresh(); });
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(controller(QStringLiteral("name"))); });
  rows.row<TextFieldItem>(QStringLiteral("ratio"), [this] {
    return new TextFieldItem(controller(QStringLiteral("ratio")), {.focusSelectAll = true});
  });
  rows.row<QWidget>(QStringLiteral("note"), [] {
    return smallPrint(QStringLiteral(
        "折扣率说明：折扣率只在“非会员”结账时生效，当服务项目的总价按照非会员价格计算完毕后，按照选择的支付方式"
        "计算“实收”的建议价格。\n指定价格说明：当一个服务项目指定价格后，该服务项目按照指定价格计算不参与折扣率计算。"));
  });
  // The fixed prices open in every mode, for viewing too.
  rows.tapRow(QStringLiteral("prices"), QStringLiteral("指定服务项目价格"),
              view ? QStringLiteral("点击查看") : QStringLiteral("点击设置"), true, [this] {
                _showPriceSetting();
              });
  rows.row<TextFieldItem>(QStringLiteral("fee"), [this] {
    return new TextFieldItem(controller(QStringLiteral("fee")), {.focusSelectAll = true});
  });
  bound.remark(QStringLiteral("remark"), QStringLiteral("备注"), bind(*this, &PaymentEditPage::remark),
               {.hint = QStringLiteral("请填写备注")}, {.enabled = !view});
  rows.place();
  bar_->titleText()->setText(title());
}

void PaymentEditPage::onPageModeChanged() { refresh(); }

void PaymentEditPage::_showPriceSetting() {
  pushRouteResult(this, PaymentPriceMainRoute{.action = pageMode, .rows = prices}, [this](const QVariant& r) {
    if (r.metaType() == QMetaType::fromType<QList<ServicePriceEntity>>()) prices = r.value<QList<ServicePriceEntity>>();
  });
}

void PaymentEditPage::onSaveOrUpdate() {
  if (pageMode == kViewing || saving_) return;
  whileOpen(this, saveOrUpdate());
}

QCoro::Task<> PaymentEditPage::saveOrUpdate() {
  if (saving_ || !rightOrTell(AllAuth::pm)) co_return;
  const QString name = controller(QStringLiteral("name"))->getText();
  if (name.isEmpty()) {
    Toast::show(QStringLiteral("请填写支付方式名称！"));
    co_return;
  }
  if (takenInList(GlobalInfo::payments, &PaymentEntity::name, name, pageMode == kAdd ? 0 : entityId())) {
    Toast::show(QStringLiteral("名称已存在"));
    co_return;
  }
  const QString ratioText = controller(QStringLiteral("ratio"))->getText().trimmed();
  const double ratio = controller(QStringLiteral("ratio"))->doubleValue();
  if (ratioText.isEmpty()) {
    Toast::show(QStringLiteral("请填写支付方式折扣率！"));
    co_return;
  }
  // A discount leaves between 1 % and all of the price; 0 would give the goods away.
  if (ratio < 1 || ratio > 100) {
    Toast::show(QStringLiteral("折扣率必须在1-100之间！"));
    co_return;
  }
  const double fee = controller(QStringLiteral("fee"))->doubleValue();
  if (fee < 0 || fee > 100) {
    Toast::show(QStringLiteral("请填写正确的支付方式手续费，0到100！"));
    co_return;
  }
  const bool adding = pageMode == kAdd;
  const QString pricesText = payment_form::pricesText(prices);
  Json form = Json::object();
  form["name"] = name.toStdString();
  form["remark"] = remark.toStdString();
  form["id"] = adding ? 0 : entityId();
  form["prices"] = pricesText.toStdString();
  form["ratio"] = ratio;
  form["fee"] = fee;
  saving_ = true;
  auto saving = pageRequest<PaymentEntity>(
      adding ? endpoints::kPaytypeCreate.url() : endpoints::kPaytypeUpdate.url(), std::move(form));
  const NetResult<BaseEntity<PaymentEntity>> r = co_await saving;
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!r.ok()) co_return;
  PaymentEntity saved = r.value().object.value_or(item);
  if (!saved.id) saved.id = item.id;
  saved.name = name;
  saved.item = name;
  saved.remark = remark;
  saved.prices = pricesText;
  saved.ratio = ratio;
  saved.fee = fee;
  // The server has the payment type: the session follows at once, whatever the tip does.
  Utils::updateItemInfo(saved, GlobalInfo::payments, adding ? 0 : 1);
  auto tip = pageTip(this, adding ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

void PaymentEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  if (!rightOrTell(AllAuth::pm)) return;
  BaseUpdateChangeState::onTapDeleteWithCallback(id, [id, callback] {
    GlobalInfo::payments.removeIf([id](const PaymentEntity& p) { return p.id == id; });
    if (callback) callback();
  });
}

// ---- fixed service prices: the list ----

PaymentPriceMainPage::PaymentPriceMainPage(PaymentPriceMainRoute route, QWidget* parent)
    : BaseMainPageState(parent), action_(route.action), initial_(std::move(route.rows)) {
  setObjectName(QStringLiteral("PaymentPriceMainPage"));
}

bool PaymentPriceMainPage::loaded() const {
  const auto* p = presenterAs<PaymentPricePresenter>();
  return p && p->loaded();
}

QString PaymentPriceMainPage::getMenuTitle() { return viewing() ? QString() : BaseMainPageState::getMenuTitle(); }

QWidget* PaymentPriceMainPage::createBuildItem(int index) { return listRow(this, index); }

QWidget* PaymentPriceMainPage::buildFooter() {
  if (viewing()) return nullptr;
  return footButton(QStringLiteral("保存"), [this] {
    _onSave();
  });
}

QList<ServicePriceEntity> PaymentPriceMainPage::rows() const {
  return provider.items ? provider.items->list() : QList<ServicePriceEntity>();
}

std::optional<QVariant> PaymentPriceMainPage::getEditRoutePageArguments(const ServicePriceEntity& item) {
  return QVariant::fromValue(PaymentServicePriceArguments{rows(), item});
}

void PaymentPriceMainPage::onTapAdd() {
  if (viewing()) return;
  openEditRoute(getEditRoutePage(), PageMode::kAdd, QVariant::fromValue(PaymentServicePriceArguments{rows(), ServicePriceEntity()}),
                [this](const QVariant& result) {
                  if (!mounted() || result.metaType() != QMetaType::fromType<ServicePriceEntity>())
                    return;
                  onAddCallback(result.value<ServicePriceEntity>());
                  if (dataSource && provider.size() > 0)
                    dataSource->requestFocusIndex(provider.size() - 1);
                });
}

void PaymentPriceMainPage::onTapEdit(const ServicePriceEntity& item, int index) {
  if (viewing()) return;
  onTapEditWithAction(item, index, PageMode::kViewing);
}

void PaymentPriceMainPage::keyCtrlS2SaveData() {
  if (!viewing() && mounted()) _onSave();
}

void PaymentPriceMainPage::_onSave() {
  if (viewing()) return;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rows()));
}

// ---- fixed service prices: one entry ----

PaymentPriceEditPage::PaymentPriceEditPage(PaymentPriceEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), args_(std::move(route.args)) {
  setObjectName(QStringLiteral("PaymentPriceEditPage"));
  const ServicePriceEntity own = args_.item.value_or(ServicePriceEntity());
  for (const ServicePriceEntity& e : args_.list)
    if (e.serviceId != own.serviceId && e.serviceId) otherIds << *e.serviceId;
  serviceId = own.serviceId.value_or(0);
  serviceName = own.getItem();
}

BasePresenter* PaymentPriceEditPage::createPresenter() { return new BasePagePresenter(); }

void PaymentPriceEditPage::initState() {
  BaseUpdateChangeState::initState();
  auto* price = new TextEditController(QStringLiteral("price"), QStringLiteral("指定价格"),
                                       {.keyboardType = KeyboardType::decimal,
                                        .maxLength = 8,
                                        .text = doubleEx::toStrWithSuffix(item.price.value_or(Money()))},
                                       this);
  initControllerMap({price});
  service_ = new ClickItem(QStringLiteral("服务项目"), serviceName, [this] {
    DialogSelectUtils::showServiceSelectDialog(
        this,
        [this](std::optional<ServiceItemEntity> s) {
          if (s && s->id) chooseService(*s->id, s->name.value_or(QString()));
        },
        excludedServiceIds());
  });
  auto* save = footButton(StringEx::withCtrlS(QStringLiteral("保存")), [this] {
    saveOrUpdate();
  });
  auto* scroll =
      new MyScrollView({service_, new TextFieldItem(price, {.focusSelectAll = true})}, QMargins(), Qt::AlignLeft, save);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("编辑指定服务价格"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

void PaymentPriceEditPage::onPageModeChanged() {
  // The editor never views: the held-back close of the edit mode closes it.
  if (pageMode == kViewing) NavigatorUtils::goBack(this);
}

QList<qint64> PaymentPriceEditPage::excludedServiceIds() const {
  QList<qint64> ids = otherIds;
  if (serviceId > 0 && !ids.contains(serviceId)) ids << serviceId;
  return ids;
}

void PaymentPriceEditPage::chooseService(qint64 id, const QString& name) {
  serviceId = id;
  serviceName = name;
  if (service_) service_->setContent(name);
}

void PaymentPriceEditPage::saveOrUpdate() {
  const QString text = priceField()->getText().trimmed();
  // A cleared field must not make the service free: 0 is typed, not left empty.
  if (text.isEmpty()) {
    Toast::show(QStringLiteral("请输入指定价格"));
    return;
  }
  const std::optional<Money> price = Money::fromText(text);
  if (!price) {
    Toast::show(QStringLiteral("请输入正确的金额"));
    return;
  }
  item.serviceId = serviceId;
  item.serviceName = serviceName;
  item.price = *price;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
}

void PaymentPriceEditPage::onTapMenu() { whileOpen(this, askDelete()); }

QCoro::Task<> PaymentPriceEditPage::askDelete() {
  auto asking = pageAsk(this, QString(), deleteQuestion());
  if (co_await asking) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

// ---- the default order ----

PaymentSortPresenter::PaymentSortPresenter() : all_(GlobalInfo::findAllPayments(true, true, false)) {
  const auto known = [this](qint64 id) {
    for (const PaymentEntity& p : all_)
      if (p.id == id) return true;
    return false;
  };
  for (qint64 id : StoreOptionUtils::getOptionListByKey<qint64>(ZELKIOption::SORT_PAYMENT))
    if (known(id) && !order.contains(id)) order << id;
  for (const PaymentEntity& p : all_)
    if (p.id && !order.contains(*p.id)) order << *p.id;
}

void PaymentSortPresenter::requestData(int page) {
  Q_UNUSED(page);
  QList<PaymentEntity> rows;
  for (qint64 id : order)
    for (const PaymentEntity& p : all_)
      if (p.id == id) {
        PaymentEntity r = p;
        r.lv = rows.size() + 1;
        rows.append(r);
        break;
      }
  listGiven(*this, rows);
}

bool PaymentSortPresenter::sortById(bool up, int index) {
  const int to = up ? index - 1 : index + 1;
  if (index < 0 || index >= order.size() || to < 0 || to >= order.size()) return false;
  order.swapItemsAt(index, to);
  requestData(1);
  return true;
}

QCoro::Task<bool> PaymentSortPresenter::save() {
  Json ids = Json::array();
  for (qint64 id : order) ids.push_back(id);
  OptionSave save;
  save.requestUrl = endpoints::kStoreSetoption.url();
  auto saving =
      StoreOptionUtils::saveOptionStringByKey(ZELKIOption::SORT_PAYMENT, QString::fromStdString(dumpJson(ids)), save);
  co_return co_await saving;
}

PaymentSortPage::PaymentSortPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("PaymentSortPage"));
}

QWidget* PaymentSortPage::createBuildItem(int index) {
  const PaymentEntity* row = rowAt(index);
  return listRow(this, index, row ? std::optional<QString>(row->findSortDescription()) : std::nullopt);
}

QStringList PaymentSortPage::menuFor(int index) const {
  const int n = provider.size();
  QStringList entries;
  if (index > 0 && index < n) entries << QStringLiteral("上移");
  if (index >= 0 && index < n - 1) entries << QStringLiteral("下移");
  return entries;
}

void PaymentSortPage::onTapEdit(const PaymentEntity& item, int index) {
  Q_UNUSED(item);
  const QStringList entries = menuFor(index);
  if (entries.isEmpty()) return;  // a single payment has nowhere to go
  QList<ObjectItemEntity> rows;
  for (int i = 0; i < entries.size(); ++i) rows << ObjectItemEntity(i, entries[i]);
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), rows,
                                                  [this, index](const ObjectItemEntity& r) {
                                                    runMenu(r.getItem(), index);
                                                  });
}

void PaymentSortPage::runMenu(const QString& entry, int index) {
  PaymentSortPresenter* p = sortPresenter();
  if (!p) return;
  const bool up = entry == QStringLiteral("上移");
  if (!up && entry != QStringLiteral("下移")) return;
  // The moved payment keeps the focus.
  if (p->sortById(up, index) && dataSource) dataSource->requestFocusIndex(up ? index - 1 : index + 1);
}

void PaymentSortPage::onTapAdd() {
  if (saving_ || !mounted()) return;
  whileOpen(this, save());
}

QCoro::Task<> PaymentSortPage::save() {
  PaymentSortPresenter* p = sortPresenter();
  if (!p || !rightOrTell(AllAuth::pm)) co_return;
  QPointer<PaymentSortPage> self(this);  // the option save is no request of the page
  saving_ = true;
  auto saving = p->save();
  const bool ok = co_await saving;
  if (!self) co_return;
  saving_ = false;
  // A refusal has put the stored order back and shown why.
  if (!ok) co_return;
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::REFRESH));
}

// ---- copy from a branch ----

PaymentCopyPage::PaymentCopyPage(QWidget* parent) : StoreCopyPage(parent) {
  setObjectName(QStringLiteral("PaymentCopyPage"));
}

BasePresenter* PaymentCopyPage::createPresenter() {
  auto* p = new StoreCopyPresenter<PaymentEntity>(endpoints::kPaytypeQuerylist.url(),
                                                  endpoints::kPaytypeMerge.url());
  p->storeId = currentSelectStore ? currentSelectStore->id.value_or(0) : 0;
  return p;
}

bool PaymentCopyPage::mayCopy() { return rightOrTell(AllAuth::pm); }

void PaymentCopyPage::takeList(QList<PaymentEntity> rows) { GlobalInfo::payments = std::move(rows); }

}  // namespace tallora
