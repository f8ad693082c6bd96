#include "ui/pages/account/address_pages.h"

#include <QVBoxLayout>

#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/account/address_service.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace address_pages {

AddressInfo copyOf(const AddressInfo& a) { return AddressInfo::fromJson(a.toJson()); }

QString levelTitle(qint64 type) {
  switch (type) {
    case 0: return QStringLiteral("选择省份");
    case 1: return QStringLiteral("选择城市");
    case 2: return QStringLiteral("选择区县");
    default: return QStringLiteral("选择乡镇");
  }
}

AddressInfo withLevel(AddressInfo a, qint64 type, const QString& name) {
  switch (type) {
    case 0: a.province = name; break;
    case 1: a.city = name; break;
    case 2: a.country = name; break;
    case 3: a.town = name; break;
    default: break;
  }
  return a;
}

}  // namespace address_pages

namespace {

std::optional<AddressInfo> addressOf(const QVariant& v) {
  if (v.metaType() != QMetaType::fromType<AddressInfo>()) return std::nullopt;
  return v.value<AddressInfo>();
}

}  // namespace

// ---- the address page ----

SelectAddressPage::SelectAddressPage(SelectAddressRoute route, QWidget* parent)
    : BasePage(parent), address_(address_pages::copyOf(route.address)), geocode_(route.requestGeocode) {}

BasePresenter* SelectAddressPage::createPresenter() { return new BasePagePresenter(); }

void SelectAddressPage::initState() {
  BasePage::initState();
  detail_ = new TextEditController(QStringLiteral("address"), QStringLiteral("详细地址"),
                                   {.hintText = QStringLiteral("请输入详细地址"),
                                    .maxLength = 50,
                                    .maxLines = 1,
                                    .text = address_.address.value_or(QString())},
                                   this);
  auto* form = new QWidget();
  auto* fl = new QVBoxLayout(form);
  fl->setContentsMargins(0, 8, 0, 8);
  fl->setSpacing(0);
  areaRow_ = new ClickMultipleItem(QStringLiteral("省市区"), QString(), [this] { onTapArea(); });
  fl->addWidget(areaRow_);
  TextFieldItem::Options o;
  o.autoNumberZero = false;
  fl->addWidget(new TextFieldItem(detail_, o));
  fl->addStretch(1);
  MyAppBar::Options bar;
  bar.title = QStringLiteral("地址选择");
  bar.actionName = QStringLiteral("确定");
  bar.onPressed = [this] { onConfirm(); };
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(form, so));
  refresh();
}

void SelectAddressPage::refresh() {
  area_ = address_.findBasicInfo().value_or(QString());
  if (areaRow_) areaRow_->setSubTitle(area_.isEmpty() ? QStringLiteral("点击选择") : area_);
}

void SelectAddressPage::setArea(const AddressInfo& chosen) {
  address_ = address_pages::copyOf(chosen);
  refresh();
}

void SelectAddressPage::onTapArea() {
  pushRouteResult(this, SelectAddressPccRoute{}, [this](const QVariant& r) {
    // A walk that found no area at all (the service had none to offer) keeps the area
    // already entered rather than wiping it.
    if (const auto a = addressOf(r); a && a->findBasicInfo()) setArea(*a);
  });
}

void SelectAddressPage::onConfirm() {
  if (busy_) return;
  const QString detail = detail_ ? detail_->getText() : QString();
  if (detail.isEmpty()) {
    Toast::show(QStringLiteral("请输入详细地址"));
    return;
  }
  if (area_.isEmpty()) {
    Toast::show(QStringLiteral("请选择省市区"));
    return;
  }
  address_.address = detail;
  if (!geocode_) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(address_));
    return;
  }
  whileOpen(this, requestGeocodeInfo(detail));
}

QCoro::Task<> SelectAddressPage::requestGeocodeInfo(QString detail) {
  QPointer<SelectAddressPage> self(this);
  busy_ = true;
  showProgress();
  const QUrl url = address_service::geocoderRequestUrl(address_service::geocoderUrl(), area_ + detail,
                                                        address_service::geocoderKey());
  auto fetching = address_service::get(url);
  const std::optional<Json> answer = co_await fetching;
  if (!self) co_return;
  closeProgress();
  busy_ = false;
  if (answer) {
    if (const auto at = address_service::location(*answer)) {
      address_.lat = at->lat;
      address_.lng = at->lng;
    } else {
      auto tip = Toast::showTipDialog(QStringLiteral("地址解析失败"), {}, this);
      co_await tip;
      if (!self) co_return;
    }
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(address_));
}

// ---- the area picker ----

void SelectAddressPccPresenter::requestData(int page) {
  Q_UNUSED(page);
  whileOpen(this->page(), load());
}

QCoro::Task<> SelectAddressPccPresenter::load() {
  QPointer<SelectAddressPccPresenter> self(this);
  if (auto* v = mView()) v->showProgress();
  auto fetching = address_service::get(
      address_service::areaRequestUrl(address_service::areaServiceUrl(), type_, id_));
  const std::optional<Json> answer = co_await fetching;
  if (!self) co_return;
  if (auto* v = mView()) v->closeProgress();
  const QList<ObjectItemEntity> rows = answer ? address_service::areaRows(*answer) : QList<ObjectItemEntity>();
  if (rows.isEmpty()) {
    if (onEmpty_) onEmpty_();
    co_return;
  }
  BaseEntity<ObjectItemEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = rows;
  loadData(e);
}

SelectAddressPccPage::SelectAddressPccPage(SelectAddressPccRoute route, QWidget* parent)
    : BaseMainPageState<ObjectItemEntity>(parent),
      address_(address_pages::copyOf(route.address)),
      type_(route.type),
      id_(route.id) {}

QString SelectAddressPccPage::getTitle() { return address_pages::levelTitle(type_); }

BasePresenter* SelectAddressPccPage::createPresenter() {
  QPointer<SelectAddressPccPage> self(this);
  return new SelectAddressPccPresenter(type_, id_, [self] {
    if (self) self->onEmptyData();
  });
}

QWidget* SelectAddressPccPage::createBuildItem(int index) {
  const ObjectItemEntity* row = rowAt(index);
  if (!row) return new QWidget();
  BaseListItem::Options o;
  o.item = row;
  o.title = row->item.value_or(QString());
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void SelectAddressPccPage::onEmptyData() { NavigatorUtils::goBackWithParams(this, QVariant::fromValue(address_)); }

void SelectAddressPccPage::onTapEdit(const ObjectItemEntity& row, int index) {
  Q_UNUSED(index);
  const qint64* id = row.entityAs<qint64>();
  if (!id) return;
  address_ = address_pages::withLevel(address_, type_, row.item.value_or(QString()));
  if (type_ >= 3) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(address_));
    return;
  }
  pushRouteResult(this, SelectAddressPccRoute{.id = *id, .type = type_ + 1, .address = address_},
                  [this](const QVariant& r) {
                    if (const auto a = addressOf(r)) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(*a));
                  });
}

}  // namespace tallora
