/*
 * Edits a list of service lines purely in memory, with a list page and an editor for one line. The
 * list gets its lines from the route and holds the edited state in its provider rows; for each
 * edit it passes the current lines, the once-card flag and the chosen line to the editor. The
 * editor closes with the changed line or with DELETE, and the list closes with all its lines on
 * save. Counts are kept in whole tenths throughout, so 6 times is 60, and the once-card flag
 * decides whether a line carries a price or valid days.
 */
#include "ui/pages/recharge/recharge_activity_service_pages.h"

#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/money.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/pages/recharge/recharge_cells.h"

namespace tallora {

// ---- the line rules ----

namespace service_line {

std::optional<qint64> tenthsOf(const QString& text) {
  // Read as money, the count's tenths are its fen over ten, without a binary round trip.
  const std::optional<Money> m = Money::fromText(text.trimmed());
  // Unreadable text, zero and negative counts all end here.
  if (!m || m->fen() <= 0) return std::nullopt;
  const qint64 tenths = m->fen() / 10;
  // A small positive count can still come to nothing: "0.05" is 5 fen, which integer division
  // turns into 0 tenths. Further digits are cut, not rounded.
  if (tenths <= 0) return std::nullopt;
  return tenths;
}

QString countText(qint64 tenths) { return intEx::toStrWithDigits(tenths, 1); }

qint64 unitPriceFen(qint64 totalYuan, qint64 tenths) {
  // Keeps the division below from a zero divisor.
  if (tenths <= 0) return 0;
  // total × 1000 / tenths, to the nearest fen, halves away from zero.
  const qint64 n = totalYuan * 1000;
  // Adding half the divisor before dividing rounds to the nearest; everything is doubled so that
  // an odd divisor has no half to lose. 100 yuan over 15 tenths: (200000 + 15) / 30 = 6667.
  // Integer division truncates toward zero, so a negative total is rounded as a positive one and
  // negated.
  return n >= 0 ? (2 * n + tenths) / (2 * tenths) : -((-2 * n + tenths) / (2 * tenths));
}

// The stored name is only the fallback for a service the lookup gives no name for; with neither,
// the result is empty.
QString nameOf(const OnceCardInfoEntity& line) {
  const QString known = line.currentServiceName();
  return known.isEmpty() ? line.serviceName.value_or(QString()) : known;
}

}  // namespace service_line

namespace {

MyButton* bottomButton(const QString& text, std::function<void()> onPressed) {
  auto* b = new MyButton(text);
  b->setOnPressed(std::move(onPressed));
  return b;
}

}  // namespace

// ---- the list ----

void RechargeActivityPageServicePresenter::requestData(int page) {
  // lines_ is not written after construction, so another call would load the opening lines rather
  // than the edited ones. The page switches refreshing off.
  Q_UNUSED(page);
  BaseEntity<OnceCardInfoEntity> e;
  e.code = 200;
  e.result = QStringLiteral("查询成功");
  e.items = lines_;
  loadData(e);
}

RechargeActivityServiceMainPage::RechargeActivityServiceMainPage(RechargeActivityServiceListRoute route, QWidget* parent)
    : BaseMainPageState(parent), action_(route.action), args_(std::move(route.args)) {
  setObjectName(QStringLiteral("RechargeActivityServiceMainPage"));
}

QString RechargeActivityServiceMainPage::getMenuTitle() { return readOnly() ? QString() : QStringLiteral("添加"); }

EditRoute RechargeActivityServiceMainPage::getEditRoute() {
  if (readOnly()) return {};
  return RechargeActivityServiceEditRoute{};
}

// Headings and tableCells must be built from the same column list with the same flag, or cells
// would not match their columns.
std::optional<QList<ColumnEntity>> RechargeActivityServiceMainPage::findColumnEntity() {
  return list_columns::entities(recharge_cells::onceCardItems(args_.onceCard));
}

QHash<QString, QString> RechargeActivityServiceMainPage::tableCells(const BaseItemEntity& row) const {
  return list_columns::cellsOf(recharge_cells::onceCardItems(args_.onceCard), row);
}

QWidget* RechargeActivityServiceMainPage::createBuildItem(int index) {
  const OnceCardInfoEntity* row = rowAt(index);
  if (!row) return nullptr;
  BaseListItem::Options o;
  o.item = row;
  // A count of 15 tenths reads "1.5次" after the name; a missing count shows as 0.
  o.title = service_line::nameOf(*row) + QStringLiteral("，") + service_line::countText(row->num.value_or(0)) +
            QStringLiteral("次");
  o.description = row->findViewDesc(args_.onceCard);
  // The tap comes after this function has returned, when the list may have changed, so the
  // callback keeps its own copy of the line.
  const OnceCardInfoEntity copy = *row;
  o.onTapMenu = [this, copy, index] {
    if (mounted()) onTapMenu(copy, index);
  };
  return new BaseListItem(std::move(o));
}

QWidget* RechargeActivityServiceMainPage::buildFooter() {
  // A read-only list has no save button; _onSave checks the mode once more for itself.
  if (readOnly()) return nullptr;
  return bottomButton(QStringLiteral("保存"), [this] { _onSave(); });
}

// Reads the provider's rows, not args_.infos, so additions and changes made on this page are
// included. Before anything is loaded the list is empty.
QList<OnceCardInfoEntity> RechargeActivityServiceMainPage::lines() const {
  return provider.items ? provider.items->list() : QList<OnceCardInfoEntity>();
}

void RechargeActivityServiceMainPage::_onSave() {
  if (readOnly()) return;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(lines()));
}

// Built anew for each opening, so the editor sees which services the lines hold at that moment.
ChargeActivityServiceArguments RechargeActivityServiceMainPage::arguments(const OnceCardInfoEntity& line) const {
  return {lines(), args_.onceCard, line};
}

void RechargeActivityServiceMainPage::onTapAdd() {
  if (readOnly()) return;
  // Without a service id and a count the editor proposes both: a free service and 6 times. Zero
  // days means the gift stays valid as long as the membership.
  OnceCardInfoEntity fresh;
  fresh.vDuration = 0;
  fresh.vTime = 0;
  openEditRoute(getEditRoute(), PageMode::kAdd, QVariant::fromValue(arguments(fresh)), [this](const QVariant& result) {
    if (mounted()) onAddResult(result);
  });
}

void RechargeActivityServiceMainPage::onAddCallback(const OnceCardInfoEntity& item) {
  BaseMainPageState::onAddCallback(item);
  // The base call has to come first, so that size() - 1 is the index of the new line. The size
  // test keeps an empty list from asking for index -1.
  if (dataSource && provider.size() > 0) dataSource->requestFocusIndex(provider.size() - 1);
}

std::optional<QVariant> RechargeActivityServiceMainPage::getEditRoutePageArguments(const OnceCardInfoEntity& item) {
  return QVariant::fromValue(arguments(item));
}

// ---- one line ----

RechargeActivityServiceEditPage::RechargeActivityServiceEditPage(RechargeActivityServiceEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), args_(std::move(route.args)) {
  setObjectName(QStringLiteral("RechargeActivityServiceEditPage"));
  // A new line has no service and counts as 0. With lines for services 3, 5 and 8, editing 5
  // leaves 3 and 8 in otherIds, while a new line gets all three.
  const qint64 own = args_.item.serviceId.value_or(0);
  for (const OnceCardInfoEntity& l : args_.infos) {
    const qint64 id = l.serviceId.value_or(0);
    if (id != own && !otherIds.contains(id)) otherIds << id;
  }
  // An existing line keeps its service; the proposals below are for new lines only.
  if (own > 0) {
    serviceId = own;
    serviceName = service_line::nameOf(args_.item);
    return;
  }
  // A new line proposes the first store service no other line holds.
  for (const ServiceItemEntity& s : GlobalInfo::store_services)
    if (s.id && !otherIds.contains(*s.id)) {
      serviceId = *s.id;
      serviceName = s.name.value_or(QString());
      return;
    }
  // Reached when the other lines already hold every store service: the first in sort order is
  // proposed although a line has it. With no store services at all serviceId stays 0, and
  // saveOrUpdate refuses the line.
  const QList<ServiceItemEntity> sorted = GlobalInfo::findStoreServiceBySort();
  if (!sorted.isEmpty()) {
    serviceId = sorted.first().id.value_or(0);
    serviceName = sorted.first().name.value_or(QString());
  }
}

BasePresenter* RechargeActivityServiceEditPage::createPresenter() { return new BasePagePresenter(); }

void RechargeActivityServiceEditPage::initState() {
  BaseUpdateChangeState::initState();
  const OnceCardInfoEntity& line = args_.item;
  // A line without a count starts at 60 tenths, shown as "6".
  count_ = new TextEditController(QStringLiteral("num"), QStringLiteral("项目次数（仅支持小数点一位）"),
                                  {.endSuffix = QStringLiteral("次"),
                                   .keyboardType = KeyboardType::decimal,
                                   .maxLength = 4,
                                   .text = service_line::countText(line.num.value_or(60))},
                                  this);
  QList<TextEditController*> fields{count_};
  // Only one of price_ and days_ is created and the other stays null. saveOrUpdate branches on the
  // same flag before it reads either, and the two conditions must stay in step.
  if (args_.onceCard) {
    price_ = new TextEditController(QStringLiteral("allPrice"), QStringLiteral("服务项目总价（仅支持整数）"),
                                    {.endSuffix = QStringLiteral("元"),
                                     .keyboardType = KeyboardType::number,
                                     .maxLength = 8,
                                     .text = line.findAllPrice()},
                                    this);
    fields << price_;
  } else {
    days_ = new TextEditController(QStringLiteral("vDuration"),
                                   QStringLiteral("有效天数\n（服务到期后清除，0表示和会员有效期一致）"),
                                   {.endSuffix = QStringLiteral("天"),
                                    .keyboardType = KeyboardType::number,
                                    .maxLength = 4,
                                    .text = QString::number(line.vDuration)},
                                   this);
    fields << days_;
  }
  initControllerMap(fields);

  service_ = new ClickItem(QStringLiteral("服务项目"), serviceName, [this] { showServices(); });
  QList<QWidget*> rows{service_};
  // The step limits do not bound a saved count: showCounts offers up to 31, and saveOrUpdate only
  // asks for more than 0.
  rows << new TextFieldItem(count_, {.focusSelectAll = true,
                                     .onMoreTap = [this] { showCounts(); },
                                     .onMoreTapLabel = QStringLiteral("次数下拉列表"),
                                     .stepMaxNumber = 10,
                                     .stepMinNumber = 0.5,
                                     .stepNumber = 0.5});
  rows << new TextFieldItem(args_.onceCard ? price_ : days_, {.focusSelectAll = true});
  auto* save = bottomButton(StringEx::withCtrlS(QStringLiteral("保存")), [this] { saveOrUpdate(); });
  auto* scroll = new MyScrollView(rows, QMargins(), Qt::AlignLeft, save);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("编辑服务项目次数"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

void RechargeActivityServiceEditPage::onPageModeChanged() {
  // The editor never views: the held-back close of the edit mode closes it.
  if (pageMode == kViewing) NavigatorUtils::goBack(this);
}

ClickItem* RechargeActivityServiceEditPage::serviceRow() const { return service_; }

// otherIds stays as the constructor filled it and the current choice is added per call, so a
// service the user has just given up is offered again.
QList<qint64> RechargeActivityServiceEditPage::excludedServiceIds() const {
  QList<qint64> ids = otherIds;
  if (serviceId > 0 && !ids.contains(serviceId)) ids << serviceId;
  return ids;
}

void RechargeActivityServiceEditPage::chooseService(qint64 id, const QString& name) {
  serviceId = id;
  serviceName = name;
  // The row does not exist before initState; until then only the fields are set, and initState
  // builds the row from serviceName.
  if (service_) service_->setContent(name);
}

void RechargeActivityServiceEditPage::showServices() {
  DialogSelectUtils::showStoreServiceSelectDialog(
      this,
      [this](std::optional<ServiceItemEntity> s) {
        // A service without a name shows its item text instead. Closing the picker without a
        // choice keeps the old service.
        if (s && s->id) chooseService(*s->id, s->name.value_or(s->item.value_or(QString())));
      },
      excludedServiceIds());
}

void RechargeActivityServiceEditPage::showCounts() {
  QList<ObjectItemEntity> rows;
  for (qint64 n : {6, 8, 10, 16, 18, 20, 30, 31}) {
    ObjectItemEntity r(n, QString::number(n));
    r.entity = n;
    rows << r;
  }
  ListSelectOptions o;
  o.search = false;
  DialogSelectUtils::showListSelectDialog<qint64>(
      this, QStringLiteral("项目次数选择"), rows,
      [this](std::optional<qint64> n) {
        // The choice goes in as text, like typed input, and is turned into tenths on saving: 8
        // becomes "8" and then 80.
        if (n && count_) count_->setText(QString::number(*n));
      },
      std::move(o));
}

// All checks come before the first write to item, so a refused save leaves it unchanged and the
// page open.
void RechargeActivityServiceEditPage::saveOrUpdate() {
  if (serviceId <= 0) {
    Toast::show(QStringLiteral("服务项目不可为空！"));
    return;
  }
  const std::optional<qint64> tenths = service_line::tenthsOf(count_->getText());
  if (!tenths) {
    Toast::show(QStringLiteral("项目次数必须大于0！"));
    return;
  }
  item.serviceId = serviceId;
  item.serviceName = serviceName;
  item.num = *tenths;
  // The price typed is for the whole line, the price stored is for one time: 50 yuan for "2.5"
  // times is 25 tenths and 2000 fen each. Empty or unreadable text in either field reads as 0. The
  // value belonging to the other kind of line is left as it came.
  if (args_.onceCard)
    item.newPrice = Money::fromFen(service_line::unitPriceFen(price_->getText().trimmed().toLongLong(), *tenths));
  else
    item.vDuration = days_->getText().trimmed().toLongLong();
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
}

void RechargeActivityServiceEditPage::onTapMenu() { whileOpen(this, askDelete()); }

// The line is not removed here. Closing with an OperationType instead of a line tells the two
// outcomes apart by type, and declining the question leaves the editor open.
QCoro::Task<> RechargeActivityServiceEditPage::askDelete() {
  auto asking = pageAsk(this, QString(), deleteQuestion());
  if (co_await asking) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
