#include "ui/pages/setting/alias_store_pages.h"

#include <QPointer>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/setting/setting_cells.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

QWidget* ownTextRow(BaseMainPageStateBase* page, const BaseItemEntity* row, std::function<void()> onTap) {
  if (!row) return nullptr;
  Q_UNUSED(page);
  BaseListItem::Options o;
  o.item = row;
  o.onTapMenu = std::move(onTap);
  return new BaseListItem(std::move(o));
}

}  // namespace

// ---- the partners ----

namespace {

QueryList<Store> partnerList() {
  QueryList<Store> d;
  d.title = QStringLiteral("合作店面管理");
  d.url = endpoints::kStoreQueryaliaslist.url();
  d.columns = setting_cells::partnerStores();
  d.arrived = [](BaseEntity<Store>& answer) {
    if (!answer.items) return;
    const std::optional<qint64> ownId = GlobalInfo::store ? GlobalInfo::store->id : std::nullopt;
    const std::optional<qint64> ownCloud = GlobalInfo::store ? GlobalInfo::store->cloudId : std::nullopt;
    // The account's own stores are no partners, whatever the server lists.
    answer.items->removeIf([&](const Store& s) {
      return (ownId && s.id == ownId) || (ownCloud && s.cloudId == ownCloud);
    });
  };
  d.onOpen = [](QueryListPage<Store>& page, const Store& row, int) {
    pushRoute(&page, AliasStoreServiceMainRoute{.aliasId = row.cloudId.value_or(0),
                                                .partnerName = row.shopName.value_or(QString())});
  };
  return d;
}

}  // namespace

AliasStoreMainPage::AliasStoreMainPage(QWidget* parent) : QueryListPage(partnerList(), parent) {
  setObjectName(QStringLiteral("AliasStoreMainPage"));
}

// ---- this store's services ----

void AliasStoreServicePricePresenter::requestData(int page) {
  Q_UNUSED(page);
  BaseEntity<ServiceItemEntity> e;
  e.code = 200;
  e.items = GlobalInfo::store_services;
  loadData(e);
}

void AliasStoreServicePricePresenter::requestGradesByBossId(qint64 bossId) {
  QPointer<AliasStoreServicePricePresenter> self(this);
  whileOpen(
      page(),
      [](QPointer<AliasStoreServicePricePresenter> p, qint64 boss) -> QCoro::Task<> {
        auto loading = p->pageRequest<CustomerGradeEntity>(endpoints::kGradeQuerylistbyboss.url(),
                                                           Json{{"bossid", boss}});
        const NetResult<BaseEntity<CustomerGradeEntity>> r = co_await loading;
        if (!p || !r) co_return;
        QList<CustomerGradeEntity> kept = r.value().items.value_or(QList<CustomerGradeEntity>{});
        // Once cards and time cards are paid by the count or the period, not by a price.
        kept.removeIf([](const CustomerGradeEntity& g) {
          return g.cardType == CardType::ONCE_CARD || g.cardType == CardType::TIME_CARD;
        });
        p->grades = kept;
      }(self, bossId));
}

AliasStoreServicePricePage::AliasStoreServicePricePage(AliasStoreServiceMainRoute route, QWidget* parent)
    : BaseMainPageState<ServiceItemEntity>(parent), aliasId_(route.aliasId), partnerName_(std::move(route.partnerName)) {
  setObjectName(QStringLiteral("AliasStoreServicePricePage"));
}

void AliasStoreServicePricePage::initState() {
  serviceFlag_ = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_SERVICE_FALG).toBool();
  BaseMainPageState<ServiceItemEntity>::initState();
  if (AliasStoreServicePricePresenter* p = pricePresenter()) p->requestGradesByBossId(aliasId_);
}

std::optional<QList<ColumnEntity>> AliasStoreServicePricePage::findColumnEntity() {
  cells_ = list_columns::shown(catalogue_cells::services(false, serviceFlag_));
  return list_columns::entities(cells_);
}

QWidget* AliasStoreServicePricePage::createBuildItem(int index) {
  return ownTextRow(this, rowAt(index), [this, index] { openRow(index); });
}

PriceEditEntity AliasStoreServicePricePage::priceRows(const ServiceItemEntity& service) const {
  PriceEditEntity args;
  const qint64 serviceId = service.id.value_or(0);
  const ServiceSettlePriceEntity* cached = AliasPriceEditPage::cachedRow(serviceId, aliasId_);
  const AliasStoreServicePricePresenter* p = pricePresenter();
  for (const CustomerGradeEntity& g : p ? p->grades : QList<CustomerGradeEntity>{}) {
    if (g.readonly.value_or(0) == 1) continue;
    const qint64 gradeId = g.id.value_or(0);
    QString price = QStringLiteral("0");
    if (cached) price = doubleEx::toStrWithSuffix(cached->prices.value_or(QMap<qint64, Money>{}).value(gradeId));
    ObjectItemEntity row(gradeId, g.name.value_or(g.item.value_or(QString())));
    row.entity = price;
    args.list.append(row);
  }
  args.title = partnerName_ + QStringLiteral("会员在我店的") + service.name.value_or(service.item.value_or(QString())) +
               QStringLiteral("价格");
  return args;
}

void AliasStoreServicePricePage::onTapEdit(const ServiceItemEntity& item, int index) {
  Q_UNUSED(index);
  if (!GlobalInfo::hasAuth(AllAuth::s_fm_sp)) return;
  const AliasStoreServicePricePresenter* p = pricePresenter();
  if (!p || p->grades.isEmpty()) {
    Toast::show(QStringLiteral("他店会员卡为空！"));
    return;
  }
  pushRoute(this, AliasStorePriceEditRoute{.serviceId = item.id.value_or(0), .bossId = aliasId_, .args = priceRows(item)});
}

// ---- the prices of one service ----

AliasPriceEditPage::AliasPriceEditPage(AliasStorePriceEditRoute route, QWidget* parent)
    : PriceFieldsPage(route.args.title, false, parent), serviceId_(route.serviceId), bossId_(route.bossId), args_(std::move(route.args)) {
  setObjectName(QStringLiteral("AliasPriceEditPage"));
  keepPlainTitle();
  for (const ObjectItemEntity& row : args_.list) {
    const QString* text = row.entityAs<QString>();
    values_.insert(row.id.value_or(0), text ? Money::fromText(*text).value_or(Money()) : Money());
  }
}

const ServiceSettlePriceEntity* AliasPriceEditPage::cachedRow(qint64 serviceId, qint64 bossId) {
  for (const ServiceSettlePriceEntity& r : GlobalInfo::serviceSettlePrices)
    if (r.serviceId == serviceId && r.bossId == bossId) return &r;
  return nullptr;
}

QList<PriceFieldSpec> AliasPriceEditPage::fieldSpecs() const {
  QList<PriceFieldSpec> out;
  for (const ObjectItemEntity& row : args_.list) {
    const QString name = row.item.value_or(QString());
    const QString* text = row.entityAs<QString>();
    PriceFieldSpec s;
    s.key = QStringLiteral("element_%1").arg(row.id.value_or(0));
    s.label = name;
    s.text = text ? *text : QStringLiteral("0");
    s.hint = QStringLiteral("请填写") + name + QStringLiteral("价格");
    out << s;
  }
  return out;
}

void AliasPriceEditPage::initState() {
  PriceFieldsPage::initState();
  // A text that is no number (an emptied field) leaves the price as it was.
  for (TextEditController* f : fields()) {
    const qint64 id = idOfKey(f->fieldKey());
    QPointer<TextEditController> field(f);
    connect(f->textController(), &TextEditingController::changed, this, [this, field, id] {
      if (!field) return;
      if (const auto v = Money::fromText(field->getText().trimmed())) values_[id] = *v;
    });
  }
}

QList<QPair<qint64, Json>> AliasPriceEditPage::prices() const {
  QList<QPair<qint64, Json>> out;
  for (const ObjectItemEntity& row : args_.list) {
    const qint64 id = row.id.value_or(0);
    out.append(qMakePair(id, values_.value(id).toJson()));
  }
  return out;
}

void AliasPriceEditPage::savePrices() { whileOpen(this, save()); }

QCoro::Task<> AliasPriceEditPage::save() {
  if (busy_) co_return;
  const ServiceSettlePriceEntity* cached = cachedRow(serviceId_, bossId_);
  const qint64 id = cached ? cached->id.value_or(0) : 0;
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要保存此服务对应的他店会员卡价格吗？"));
  if (!co_await asking) co_return;
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  // Every price a JSON number under its bare card type id.
  const QString priceText = Utils::mapIntToJson(prices());
  Json form;
  QString url;
  if (id == 0) {
    url = endpoints::kSettlepriceCreate.url();
    form = Json{{"bossid", bossId_}, {"price", toStd(priceText)}, {"serviceid", serviceId_}, {"benefit", 0}};
  } else {
    url = endpoints::kSettlepriceUpdate.url();
    form = Json{{"id", id}, {"serviceid", serviceId_}, {"price", toStd(priceText)}};
  }
  busy_ = true;
  auto saving = presenter->pageRequest<ServiceSettlePriceEntity>(url, std::move(form));
  const NetResult<BaseEntity<ServiceSettlePriceEntity>> done = co_await saving;
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  busy_ = false;
  if (!done || !done.value().object) {
    if (done) Toast::show(QStringLiteral("数据为空"));
    co_return;
  }
  const qint64 service = serviceId_, boss = bossId_;
  bool removed = false;
  GlobalInfo::serviceSettlePrices.removeIf([&](const ServiceSettlePriceEntity& r) {
    if (removed || r.serviceId != service || r.bossId != boss) return false;
    removed = true;
    return true;
  });
  GlobalInfo::serviceSettlePrices.append(*done.value().object);
  auto telling = pageTip(this, QStringLiteral("设置成功"));
  if (co_await telling) NavigatorUtils::goBack(this);
}

}  // namespace tallora
