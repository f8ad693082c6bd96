#include "ui/pages/data_search/jump_consume_page.h"

#include <QPointer>
#include <cmath>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/data_search/data_search_parts.h"
#include "ui/widgets/toast.h"
#include "ui/pages/data_search/data_search_cells.h"

namespace tallora {

namespace {

using JumpBills = QueryListPage<ConsumeEntity>;

qint64 jumpFirstPartner() { return GlobalInfo::aliasStores.isEmpty() ? 0 : GlobalInfo::aliasStores.first().id.value_or(0); }

qint64 jumpCloudIdOf(qint64 shop) {
  for (const Store& s : GlobalInfo::aliasStores)
    if (s.id.value_or(0) == shop) return s.cloudId.value_or(0);
  return 0;
}

const QList<ServiceSettlePriceEntity>& jumpPrices(int type) {
  return type == 1 ? GlobalInfo::serviceSettlePrices : GlobalInfo::serviceSettlePricesCMine;
}

QueryList<ConsumeEntity> jumpBills(int type) {
  QueryList<ConsumeEntity> d;
  d.title = type == 1 ? QStringLiteral("他店会员在我店消费记录") : QStringLiteral("我店会员在他店消费记录");
  d.url = endpoints::kConsumeQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  d.filters = Json{{"search", 0}, {"shop", jumpFirstPartner()}};
  d.where = [type](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    QStringList terms;
    const qint64 state = filterInt(f, "search");
    if (state == 1) terms << QStringLiteral("({alias}.settled = false)");
    if (state == 2) terms << QStringLiteral("({alias}.settled = true)");
    terms << period.value_or(QString());
    // A partner's members are told by their boss; this store's members by the partner asked.
    if (type == 1) terms << CriterionUtils::eq(QStringLiteral("customerBossId"), jumpCloudIdOf(filterInt(f, "shop")));
    return CriterionUtils::and_(terms);
  };
  d.fields = [type](const Json& f) {
    Json form = Json::object();
    if (type == 0) form["aliasid"] = filterInt(f, "shop");
    return form;
  };
  d.arrived = [type](BaseEntity<ConsumeEntity>& answer) {
    if (!answer.items) return;
    answer.items->removeIf([](const ConsumeEntity& b) { return isTotalsRow(b); });
    JumpShopConsumePage::attachPrices(*answer.items, type, jumpPrices(type));
  };
  d.columns = data_search_cells::jumpBills();
  d.phoneRow = [](const ConsumeEntity& b) {
    return std::pair<QString, QString>(b.getJumpConsume(), b.getConsumeDetailSubTitle());
  };
  d.menuTitle = QStringLiteral("操作菜单");
  auto self = [](JumpBills& p) -> JumpShopConsumePage& { return static_cast<JumpShopConsumePage&>(p); };
  d.menu = {
      {QStringLiteral("修改服务结算金额"),
       [type](const ConsumeEntity&) { return type == 1 && GlobalInfo::hasAuth(AllAuth::s_sp); },
       [self](JumpBills& p, const ConsumeEntity&, int) { self(p).changeSettleMoney(); }},
      {QStringLiteral("结算选中项目"), [](const ConsumeEntity&) { return GlobalInfo::hasAuth(AllAuth::e_s); },
       [self](JumpBills& p, const ConsumeEntity& b, int) { self(p).settleOne(b); }},
      {QStringLiteral("结算搜索结果中的记录"), [](const ConsumeEntity&) { return GlobalInfo::hasAuth(AllAuth::e_s); },
       [self](JumpBills& p, const ConsumeEntity&, int) { self(p).settleShown(); }},
  };
  // A settled bill opens nothing.
  d.onOpen = [](JumpBills& p, const ConsumeEntity& b, int index) {
    if (!b.settled) p.showMenu(b, index);
  };
  return d;
}

qint64 jumpChoice(const SearchMap& map, const char* key) {
  const ObjectItemEntity* r = map.find(QString::fromLatin1(key));
  const auto* v = r ? std::any_cast<qint64>(&r->entity) : nullptr;
  return v ? *v : 0;
}

QString jumpIdsText(const QList<qint64>& ids) {
  QStringList parts;
  for (qint64 id : ids) parts << QString::number(id);
  return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

QString jumpCountText(double count) {
  return count == std::floor(count) ? QString::number(qint64(count)) + QStringLiteral(".0") : doubleEx::toStr(count);
}

}  // namespace

JumpShopConsumePage::JumpShopConsumePage(JumpConsumeRoute route, QWidget* parent)
    : QueryListPage(jumpBills(route.type), parent), type_(route.type) {
  setObjectName(QStringLiteral("JumpShopConsumePage"));
  ObjectItemEntity state(1, QStringLiteral("消费记录"), QStringLiteral("全部"));
  state.entity = qint64(0);
  searchMap.insert(QStringLiteral("search"), std::move(state));
  if (!GlobalInfo::aliasStores.isEmpty()) {
    const Store& first = GlobalInfo::aliasStores.first();
    ObjectItemEntity shop(2, QStringLiteral("店面"), first.item.value_or(QString()));
    shop.entity = first.id.value_or(0);
    searchMap.insert(QStringLiteral("shop"), std::move(shop));
  }
  conditions_ = std::make_unique<SearchConditions>(this, &searchMap, [this] { confirmFilters(); });
}

QString JumpShopConsumePage::getSubTitle() {
  const auto text = [this](const char* key) {
    const ObjectItemEntity* r = searchMap.find(QString::fromLatin1(key));
    return r ? r->description.value_or(QString()) : QString();
  };
  if (!searchMap.contains(QStringLiteral("shop"))) return text("search");
  return text("search") + QStringLiteral("-") + text("shop");
}

void JumpShopConsumePage::attachPrices(QList<ConsumeEntity>& bills, int type,
                                       const QList<ServiceSettlePriceEntity>& prices) {
  for (ConsumeEntity& bill : bills) {
    bill.other = type;
    for (ConsumeDetailEntity& line : bill.consumeDetail) {
      line.boosId = bill.customerBossId;
      for (const ServiceSettlePriceEntity& p : prices) {
        if (p.serviceId != line.serviceId || p.storeId != line.storeId.value_or(0)) continue;
        line.settleInfo.insert(p.serviceId, p.benefit);
        if (type == 1) line.settleId = p.id;
      }
    }
  }
}

Money JumpShopConsumePage::settleMoney(const QList<ConsumeDetailEntity>& lines) {
  Money total;
  for (const ConsumeDetailEntity& line : lines) total += line.settleInfo.value(line.serviceId, Money());
  return total;
}

QList<JumpShopConsumePage::PriceChoice> JumpShopConsumePage::priceChoices() const {
  QList<ConsumeDetailEntity> lines;
  if (provider.items)
    for (qsizetype i = 0; i < provider.items->size(); ++i)
      if (const ConsumeEntity* b = rowAt(int(i)); b && !b->settled) lines.append(b->consumeDetail);
  QList<qint64> services;
  for (const ConsumeDetailEntity& l : lines)
    if (!services.contains(l.serviceId)) services.append(l.serviceId);
  QList<PriceChoice> out;
  for (qint64 service : services) {
    double count = 0;
    const ConsumeDetailEntity* last = nullptr;
    for (const ConsumeDetailEntity& l : lines)
      if (l.serviceId == service) {
        count += l.serviceCount;
        last = &l;
      }
    PriceChoice c;
    c.serviceId = service;
    c.price = last->settleInfo.value(service, Money());
    c.settleId = last->settleId;
    c.text = last->sname.value_or(QString()) + QStringLiteral("(") + jumpCountText(count) +
             QStringLiteral(")次，单次结算金额：") + doubleEx::toMoney(c.price);
    out.append(c);
  }
  return out;
}

void JumpShopConsumePage::onTapAdd() {
  QStringList keys{QStringLiteral("search")};
  if (searchMap.contains(QStringLiteral("shop"))) keys << QStringLiteral("shop");
  conditions_->onOwnConditions(QStringLiteral("更多条件"), keys, [this](const QString& key, SearchConditions::Write write) {
    auto rowWrite = [write](const ObjectItemEntity& chosen) {
      write(chosen.item.value_or(QString()), qint64(chosen.id.value_or(0)));
    };
    if (key == QLatin1String("search")) {
      const QList<ObjectItemEntity> states{ObjectItemEntity(0, QStringLiteral("全部")),
                                           ObjectItemEntity(1, QStringLiteral("未结算")),
                                           ObjectItemEntity(2, QStringLiteral("已结算"))};
      DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("消费记录"), states, rowWrite);
      return;
    }
    QList<ObjectItemEntity> shops;
    for (const Store& s : GlobalInfo::aliasStores) shops.append(ObjectItemEntity(s.id.value_or(0), s.item.value_or(QString())));
    DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("选择店面"), shops, rowWrite);
  });
}

void JumpShopConsumePage::confirmFilters() {
  searchFilters(Json{{"search", jumpChoice(searchMap, "search")}, {"shop", jumpChoice(searchMap, "shop")}},
                [this] { updateMyBar(); });
}

void JumpShopConsumePage::settleOne(const ConsumeEntity& bill) {
  if (bill.settled) return;
  whileOpen(this, settle({bill.id.value_or(0)}, settleMoney(bill.consumeDetail)));
}

void JumpShopConsumePage::settleShown() {
  QList<qint64> ids;
  QList<ConsumeDetailEntity> lines;
  if (provider.items)
    for (qsizetype i = 0; i < provider.items->size(); ++i)
      if (const ConsumeEntity* b = rowAt(int(i)); b && !b->settled) {
        ids.append(b->id.value_or(0));
        lines.append(b->consumeDetail);
      }
  // Nothing to settle is said, never sent as an empty settlement: no rows yet, or only
  // settled ones.
  if (ids.isEmpty()) {
    const QString tip = provider.size() == 0 ? QStringLiteral("请先点击查询后再点击结算")
                                             : QStringLiteral("没有待结算的记录");
    whileOpen(this, [](BasePage* page, QString text) -> QCoro::Task<> {
      auto shown = pageTip(page, std::move(text));
      co_await shown;
    }(this, tip));
    return;
  }
  whileOpen(this, settle(ids, settleMoney(lines)));
}

QCoro::Task<> JumpShopConsumePage::settle(QList<qint64> ids, Money money) {
  auto asking = pageAsk(this, QStringLiteral("Tallora通用版"),
                        QStringLiteral("结算总价为：") + doubleEx::toMoney(money) + QStringLiteral("，是否确认结算？"));
  if (!co_await asking || !queryPresenter()) co_return;
  auto settling = queryPresenter()->pageRequest<Json>(endpoints::kConsumeSettle.url(),
                                                      Json{{"settle", 1}, {"ids", toStd(jumpIdsText(ids))}});
  const NetResult<BaseEntity<Json>> r = co_await settling;
  if (!r.ok()) co_return;
  auto tip = pageTip(this, QStringLiteral("结算成功"));
  if (co_await tip && queryPresenter()) queryPresenter()->requestData(-1);
}

void JumpShopConsumePage::changeSettleMoney() {
  const QList<PriceChoice> choices = priceChoices();
  if (choices.isEmpty()) return;
  QList<ObjectItemEntity> rows;
  for (qsizetype i = 0; i < choices.size(); ++i) rows.append(ObjectItemEntity(i, choices[i].text));
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("请选择"), rows,
                                                  [this, choices](const ObjectItemEntity& row) {
    const qint64 i = row.id.value_or(-1);
    if (i < 0 || i >= choices.size()) return;
    const PriceChoice c = choices[i];
    Utils::showInputDialog(
        this, [this, c](const QString& typed) { whileOpen(this, updatePrice(c, typed)); },
        QStringLiteral("Tallora通用版"),
        {.hintText = QStringLiteral("请输入单次服务结算价格"), .keyboardType = KeyboardType::decimal,
         .value = doubleEx::toStrWithSuffix(c.price)});
  });
}

QCoro::Task<> JumpShopConsumePage::updatePrice(PriceChoice choice, QString typed) {
  const std::optional<Money> benefit = Money::fromText(typed.trimmed());
  if (!benefit || *benefit < Money()) {
    Toast::show(QStringLiteral("请输入正确的金额"));
    co_return;
  }
  // A service without a stored settle price has nothing the server could change.
  if (!choice.settleId || *choice.settleId <= 0) {
    Toast::show(QStringLiteral("该服务尚未设置结算价格，请先在店面合作中设置"));
    co_return;
  }
  auto* p = queryPresenter();
  if (!p) co_return;
  auto saving = p->pageRequest<Json>(
      endpoints::kSettlepriceUpdate.url(),
      Json{{"id", *choice.settleId}, {"serviceId", choice.serviceId}, {"benefit", benefit->toJson()}});
  const NetResult<BaseEntity<Json>> saved = co_await saving;
  if (!saved.ok()) co_return;
  const qint64 store = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  auto reloading = queryPresenter()->pageRequest<ServiceSettlePriceEntity>(
      endpoints::kSettlepriceQuerylist.url(), Json{{"aliasid", store}});
  const NetResult<BaseEntity<ServiceSettlePriceEntity>> prices = co_await reloading;
  if (!prices.ok()) co_return;
  GlobalInfo::serviceSettlePrices = prices.value().items.value_or(QList<ServiceSettlePriceEntity>());
  if (queryPresenter()) queryPresenter()->requestData(-1);
}

}  // namespace tallora
