/*
 * Lets the user build and change an offer's rules on three pages without sending anything to the
 * server. The list page receives the rules in its route arguments, and its presenter hands them
 * over as if they had been fetched. The single editor closes with a rule or a delete mark and the
 * batch editor with a list of rules; the list page's callbacks apply such results to its rows.
 * Every callback that adds or removes rows also changes origins_, which must stay in step with the
 * rows. Saving closes the list page with all its rows, while an edit of a rule that came from the
 * opener is reported at once through args_.onEdited.
 */
#include "ui/pages/offer/offer_activity_rules_pages.h"

#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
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

QString valueLabel(qint64 type) { return type == 1 ? QStringLiteral("指定价格") : QStringLiteral("优惠折扣"); }

// Both editors build their field here, so they share the "value" key, the decimal keyboard and the
// limit of eight characters.
TextEditController* valueController(QObject* owner, qint64 type, const QString& text) {
  return new TextEditController(QStringLiteral("value"), valueLabel(type),
                                {.keyboardType = KeyboardType::decimal, .maxLength = 8, .text = text}, owner);
}

// The value typed, checked: none after the message was shown.
std::optional<qint64> checkedValue(const QString& text, qint64 type) {
  // The limit is tested before the conversion so that a discount that is too high gets its own
  // message. A price skips the test: 150 is refused as a discount but may go on as a price.
  if (type == 0 && offer_form::decimalAbove100(text)) {
    Toast::show(QStringLiteral("优惠折扣不能大于100！"));
    return std::nullopt;
  }
  // An empty result means the user has already been told why. Callers only have to return, which
  // leaves the page open with the text as typed.
  const std::optional<qint64> v = offer_form::ruleValue(text, type);
  if (!v) Toast::show(type == 1 ? QStringLiteral("请填写正确的指定价格") : QStringLiteral("请填写正确的优惠折扣"));
  return v;
}

// A form page: the app bar over a scrolling column with a button at the bottom.
void buildFormPage(QWidget* page, MyAppBar* bar, const QList<QWidget*>& rows, QWidget* bottom) {
  auto* scroll = new MyScrollView(rows, QMargins(), Qt::AlignLeft, bottom);
  BaseScaffold::Options so;
  so.appBar = bar;
  // The layout is installed on the page, so the scaffold becomes the page's child and is deleted
  // with it. A widget takes one layout, so this may run only once per page.
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

MyButton* bottomButton(const QString& text, std::function<void()> onPressed) {
  auto* b = new MyButton(text);
  b->setOnPressed(std::move(onPressed));
  return b;
}

}  // namespace

// ---- the rule list ----

void OfferActivityRulesPresenter::requestData(int page) {
  Q_UNUSED(page);
  // The rules are wrapped like a server's answer so that loadData() can take them by its usual
  // path. rules_ keeps what the page was opened with and does not follow later edits, so a second
  // call would load the opening rules again; the page turns refreshing off.
  BaseEntity<StoreOfferRuleItemEntity> e;
  e.code = 200;
  e.result = QStringLiteral("查询成功");
  e.items = rules_;
  loadData(e);
}

OfferActivityRulesMainPage::OfferActivityRulesMainPage(OfferActivityRulesMainRoute route, QWidget* parent)
    : BaseMainPageState(parent), action_(route.action), args_(std::move(route.args)) {
  // At the start each row is its own origin: three rules give 0, 1, 2. Later additions and
  // deletions make the row index and the origin differ.
  for (int i = 0; i < args_.items.size(); ++i) origins_.append(i);
}

BasePresenter* OfferActivityRulesMainPage::createPresenter() { return new OfferActivityRulesPresenter(args_.items); }

QString OfferActivityRulesMainPage::getMenuTitle() {
  if (action_ == PageMode::kViewing || GlobalInfo::role == RoleEnum::ACCOUNTING) return QString();
  return QStringLiteral("菜单");
}

QWidget* OfferActivityRulesMainPage::createBuildItem(int index) {
  const StoreOfferRuleItemEntity* row = rowAt(index);
  if (!row) return nullptr;
  BaseListItem::Options o;
  o.item = row;
  // The tap handler captures a copy of the rule and not the pointer, because the list may change
  // between building the row and the tap. It also checks mounted(), as the tap may arrive after
  // the page has gone.
  const StoreOfferRuleItemEntity copy = *row;
  o.onTapMenu = [this, copy, index] {
    if (mounted()) onTapMenu(copy, index);
  };
  return new BaseListItem(std::move(o));
}

QWidget* OfferActivityRulesMainPage::buildFooter() {
  if (action_ == PageMode::kViewing) return nullptr;
  return bottomButton(QStringLiteral("保存"), [this] { _onSave(); });
}

void OfferActivityRulesMainPage::_onSave() {
  // The result has the rule list type in either case: without provider.items it is an empty list.
  // The opener can therefore recognise it by its type.
  const QList<StoreOfferRuleItemEntity> rows = provider.items ? provider.items->list() : QList<StoreOfferRuleItemEntity>();
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rows));
}

void OfferActivityRulesMainPage::onTapAdd() {
  if (action_ == PageMode::kViewing) return;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"),
      {ObjectItemEntity(0, QStringLiteral("添加规则")), ObjectItemEntity(1, QStringLiteral("批量添加"))},
      [this](const ObjectItemEntity& row) {
        if (row.id == 0) {
          // The call must name the base class; a plain onTapAdd() would come back to this override
          // and open the menu again.
          BaseMainPageState::onTapAdd();
        } else if (row.id == 1) {
          // The batch page answers with a list of rules. Any other result, such as an invalid
          // QVariant, fails the exact type test and adds nothing.
          pushRouteResult(this, OfferActivityRulesMultipleEditRoute{}, [this](const QVariant& r) {
            if (r.metaType() == QMetaType::fromType<QList<StoreOfferRuleItemEntity>>())
              appendRules(r.value<QList<StoreOfferRuleItemEntity>>());
          });
        }
      });
}

void OfferActivityRulesMainPage::onTapMenu(const StoreOfferRuleItemEntity& item, int index) {
  if (action_ == PageMode::kViewing) return;
  // The rule editor's route has no mode field and its getPageMode() returns kEditing, so the rule
  // opens for editing although kViewing is passed here.
  onTapEditWithAction(item, index, PageMode::kViewing);
}

void OfferActivityRulesMainPage::onAddCallback(const StoreOfferRuleItemEntity& item) {
  if (pageHasNext() || !provider.items) return;
  // The new row and its -1 are appended together to keep both lists the same length: origins 0, 1
  // become 0, 1, -1. The -1 keeps later edits of this row from being reported to the opener, which
  // has no such rule yet.
  origins_.append(-1);
  provider.items->append(item);
}

void OfferActivityRulesMainPage::appendRules(const QList<StoreOfferRuleItemEntity>& rules) {
  if (pageHasNext() || !provider.items || rules.isEmpty()) return;
  // One -1 is added for each rule before the rows go in with a single append. Two rules after
  // origins 0, 1, 2 give 0, 1, 2, -1, -1.
  for (int i = 0; i < rules.size(); ++i) origins_.append(-1);
  provider.items->append(rules);
}

// The opener is told the rule's origin and not its row. After row 0 of origins 0, 1, 2 is deleted,
// origins_ is 1, 2, so an edit of the row now at index 0 is reported for place 1. This holds only
// while the opener's list keeps its order.
void OfferActivityRulesMainPage::onTapEditCallback(int index, const StoreOfferRuleItemEntity& item) {
  if (!provider.items || !rowAt(index)) return;
  provider.items->replace(index, item);
  // An edited rule reaches the offer at once, as the rule itself changed.
  if (index < origins_.size() && origins_[index] >= 0 && args_.onEdited) args_.onEdited(origins_[index], item);
}

void OfferActivityRulesMainPage::onDeleteCallback(int index) {
  if (!rowAt(index)) return;
  // Both lists drop the same index, or every later row would report its edits for the wrong rule.
  // The opener is not told of a deletion here; it sees it in the list returned on saving.
  if (index < origins_.size()) origins_.removeAt(index);
  provider.items->removeAt(index);
}

// ---- one rule ----

OfferActivityRulesEditPage::OfferActivityRulesEditPage(OfferActivityRulesEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), rule_(std::move(route.rule)) {
  // The public fields hold the choices while the user edits, and rule_ stays as it was opened.
  // Nothing is written back before saveOrUpdate().
  serviceId = rule_.serviceId;
  gradeId = rule_.gradeId;
  type = rule_.type;
}

BasePresenter* OfferActivityRulesEditPage::createPresenter() { return new BasePagePresenter(); }

QString OfferActivityRulesEditPage::serviceText(qint64 id) {
  return id == 0 ? QStringLiteral("所有服务") : GlobalInfo::findServiceNameById(id);
}

QString OfferActivityRulesEditPage::gradeText(qint64 id) {
  // Both -1 and 0 are real choices here, so 0 must not be read as "nothing chosen". The two texts
  // match the first rows of gradeRows(), since a pick puts the row's own text on the form.
  if (id == -1) return QStringLiteral("所有顾客");
  if (id == 0) return QStringLiteral("所有会员");
  return GlobalInfo::findGradeNameById(id);
}

void OfferActivityRulesEditPage::initState() {
  BaseUpdateChangeState::initState();
  // The title follows the kind, and the text comes from the rule as opened. The controller has to
  // exist before it is registered and before the form row at the end takes it.
  value_ = valueController(this, type, offer_form::ruleValueText(rule_));
  initControllerMap({value_});
  service_ = new ClickItem(QStringLiteral("服务项目"), serviceText(serviceId), [this] { _showServiceDialog(); });
  grade_ = new ClickItem(QStringLiteral("会员卡类型"), gradeText(gradeId), [this] { _showGradeDialog(); });
  priced_ = new CheckBoxButton(QStringLiteral("配置指定消费价格"), type == 1, [this](bool v) { setType(v ? 1 : 0); });
  auto* save = bottomButton(StringEx::withCtrlS(QStringLiteral("保存")), [this] { saveOrUpdate(); });
  buildFormPage(this, makeAppBar(QStringLiteral("编辑优惠规则")), {service_, grade_, priced_, new TextFieldItem(value_)}, save);
}

void OfferActivityRulesEditPage::setType(qint64 t) {
  type = t;
  // Only the title is renewed and the text is not reset, so a number typed as a discount is
  // checked as a price if the kind is switched before saving.
  if (value_) value_->setTitle(valueLabel(t));
}

void OfferActivityRulesEditPage::_showServiceDialog() {
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("服务项目"),
                                                  OfferActivityRulesMultipleEditPage::serviceRows(),
                                                  [this](const ObjectItemEntity& row) {
                                                    serviceId = row.id.value_or(0);
                                                    service_->setContent(row.item.value_or(QString()));
                                                  });
}

// This picker leaves out once cards and time cards, while the batch page asks for all kinds.
void OfferActivityRulesEditPage::_showGradeDialog() {
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("会员卡类型"),
                                                  OfferActivityRulesMultipleEditPage::gradeRows(false),
                                                  [this](const ObjectItemEntity& row) {
                                                    gradeId = row.id.value_or(0);
                                                    grade_->setContent(row.item.value_or(QString()));
                                                  });
}

void OfferActivityRulesEditPage::saveOrUpdate() {
  // The value is checked before item is touched, so a refused value leaves the record unchanged.
  const std::optional<qint64> v = checkedValue(value_->getText(), type);
  if (!v) return;
  item.serviceId = serviceId;
  item.gradeId = gradeId;
  item.type = type;
  item.value = *v;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
}

void OfferActivityRulesEditPage::onTapMenu() { whileOpen(this, askDelete()); }

QCoro::Task<> OfferActivityRulesEditPage::askDelete() {
  auto asking = pageAsk(this, QString(), deleteQuestion());
  // The page closes with the enum value in place of a rule, which lets the opener tell a deletion
  // from a saved rule by the result's type. Declining the question leaves the page open.
  if (co_await asking) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

// ---- a batch of rules ----

OfferActivityRulesMultipleEditPage::OfferActivityRulesMultipleEditPage(QWidget* parent) : BasePage(parent) {}

BasePresenter* OfferActivityRulesMultipleEditPage::createPresenter() { return new BasePagePresenter(); }

QList<ObjectItemEntity> OfferActivityRulesMultipleEditPage::serviceRows() {
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("所有服务"))};
  for (const auto& s : GlobalInfo::services) rows.append(ObjectItemEntity(s.id.value_or(0), s.item.value_or(QString())));
  // The id is repeated in entity for each row, the leading one included: "所有服务" has 0 in both, and
  // a service with id 12 has 12 in both.
  for (auto& r : rows) r.entity = r.id.value_or(0);
  return rows;
}

QList<ObjectItemEntity> OfferActivityRulesMultipleEditPage::gradeRows(bool allKinds) {
  QList<ObjectItemEntity> rows{ObjectItemEntity(-1, QStringLiteral("所有顾客")), ObjectItemEntity(0, QStringLiteral("所有会员"))};
  for (const auto& g : GlobalInfo::grades) {
    // Only once cards and time cards depend on the flag. With one time card in the store,
    // gradeRows(true) gives three rows and gradeRows(false) just the two leading ones.
    if (!allKinds && (g.cardType == CardType::ONCE_CARD || g.cardType == CardType::TIME_CARD)) continue;
    rows.append(ObjectItemEntity(g.id.value_or(0), g.item.value_or(QString())));
  }
  for (auto& r : rows) r.entity = r.id.value_or(0);
  return rows;
}

void OfferActivityRulesMultipleEditPage::initState() {
  BasePage::initState();
  // A batch starts as a discount of 100, the highest figure the discount limit lets through.
  value_ = valueController(this, type, QStringLiteral("100"));
  service_ = new ClickItem(QStringLiteral("服务项目列表"), QString(), [this] { _showServiceDialog(); });
  grade_ = new ClickItem(QStringLiteral("会员卡类型"), QString(), [this] { _showGradeDialog(); });
  priced_ = new CheckBoxButton(QStringLiteral("配置指定消费价格"), false, [this](bool v) { setType(v ? 1 : 0); });
  MyAppBar::Options bar;
  bar.title = QStringLiteral("批量添加规则");
  auto* save = bottomButton(QStringLiteral("保存"), [this] { saveOrUpdate(); });
  buildFormPage(this, new MyAppBar(std::move(bar)), {service_, grade_, priced_, new TextFieldItem(value_)}, save);
  // The two picker rows were made with empty content, so their prompts appear only through this
  // call.
  refresh();
}

void OfferActivityRulesMultipleEditPage::dispose() {
  // Unlike the rule editor, this page does not register the controller through
  // initControllerMap(), so it disposes of it here, before the base class.
  if (value_) value_->dispose();
  BasePage::dispose();
}

void OfferActivityRulesMultipleEditPage::refresh() {
  const auto count = [](const QList<ObjectItemEntity>& l) {
    return l.isEmpty() ? QStringLiteral("点击添加") : QStringLiteral("已选中%1条").arg(l.size());
  };
  if (service_) service_->setContent(count(services));
  if (grade_) grade_->setContent(count(grades));
}

void OfferActivityRulesMultipleEditPage::setType(qint64 t) {
  type = t;
  if (value_) value_->setTitle(valueLabel(t));
}

void OfferActivityRulesMultipleEditPage::setServices(const QList<ObjectItemEntity>& rows) {
  services = rows;
  refresh();
}

void OfferActivityRulesMultipleEditPage::setGrades(const QList<ObjectItemEntity>& rows) {
  grades = rows;
  refresh();
}

void OfferActivityRulesMultipleEditPage::_showServiceDialog() {
  // The current choice goes into the picker, and the list that comes back replaces it whole
  // through setServices(), which also renews the count on the form.
  DialogSelectUtils::showMultipleSelectDialog(this, QStringLiteral("服务项目"), serviceRows(), services,
                                              [this](const QList<ObjectItemEntity>& picked) {
                                                setServices(picked);
                                                return true;
                                              });
}

void OfferActivityRulesMultipleEditPage::_showGradeDialog() {
  DialogSelectUtils::showMultipleSelectDialog(this, QStringLiteral("会员卡类型"), gradeRows(true), grades,
                                              [this](const QList<ObjectItemEntity>& picked) {
                                                setGrades(picked);
                                                return true;
                                              });
}

void OfferActivityRulesMultipleEditPage::saveOrUpdate() {
  if (services.isEmpty()) {
    Toast::show(QStringLiteral("请选择服务项目！"));
    return;
  }
  if (grades.isEmpty()) {
    Toast::show(QStringLiteral("请选择会员卡类型！"));
    return;
  }
  const std::optional<qint64> v = checkedValue(value_->getText(), type);
  if (!v) return;
  QList<StoreOfferRuleItemEntity> out;
  // Each service is paired with each card type, and all the rules share one kind and value: two
  // services and three card types give six rules, the first service's three coming first. No pair
  // is merged, so ticking "所有服务" together with single services produces rules for both.
  for (const auto& s : services) {
    for (const auto& g : grades) {
      StoreOfferRuleItemEntity r;
      r.serviceId = s.id.value_or(0);
      r.gradeId = g.id.value_or(0);
      r.type = type;
      r.value = *v;
      out.append(r);
    }
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(out));
}

}  // namespace tallora
