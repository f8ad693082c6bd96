/*
 * Lists the membership card types with their top-up rules and edits one rule at a time. The list
 * is filled from GlobalInfo, and its add action opens a menu holding a single switch that is saved
 * as an option. The editor copies the rule from item into plain members in initState(); the boxes
 * and text rows change those members, and redraw() brings the widgets in line with them.
 * saveOrUpdate() checks the form, posts it, and only after success writes the values back to item
 * and GlobalInfo::grades.
 */
#include "ui/pages/wechat/wechat_grade_term_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/enums/zelki_option.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/utils/money.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The switch is read through this key but saved through
// ZELKIOption::VIP_CHARGE_CHANGE_GRADE_IN_WECHAT, so the two must stand for the same option.
const QString kSwitchKey = QStringLiteral("account_wxh_wx_customer_grade_change");

QString switchText(bool on) { return on ? QStringLiteral("已启用") : QStringLiteral("未启用"); }

}  // namespace

// ---- the list ----

void WechatGradeCardTermPresenter::requestData(int) {
  // The page number is ignored: the card types at hand are wrapped as a successful answer with
  // code 200, so loadData() takes them like a server's reply.
  BaseEntity<CustomerGradeEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = GlobalInfo::findGradeBySort(true);
  loadData(e);
}

WechatGradeCardTermMainPage::WechatGradeCardTermMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("WechatGradeCardTermMainPage"));
}

std::optional<QList<ColumnEntity>> WechatGradeCardTermMainPage::findColumnEntity() {
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("会员卡类型"), QStringLiteral("name")),
                             ColumnEntity(QStringLiteral("最低充值金额"), QStringLiteral("minChargeMoney")),
                             ColumnEntity(QStringLiteral("是否支持降级"), QStringLiteral("allowDemotion")),
                             ColumnEntity(QStringLiteral("升级好处"), QStringLiteral("benefit"))};
}

QWidget* WechatGradeCardTermMainPage::buildHeader() {
  auto* l = new QLabel(QStringLiteral(
      "关于微信页会员自主充值后会员卡类型自动变更规则说明：可以对会员卡设置“最低充值限额”，不同会员卡类型不允许设置相同的限额，当用户自主充值时，如果充值金额高于某一个最高的“限额”时，用户的会员卡等级会自动变更到指定会员卡类型。会员卡类型可以设置是否允许降级，如果允许降级操作，当用户充值低于当前会员卡“最低充值限额时”会自动变更到满足条件的会员卡类型。会员卡类型可以设置会员卡描述，如“可以享受8折优惠”、“可以享受75折优惠和更优惠充值活动”等，告知用户会员卡类型的好处。"));
  l->setWordWrap(true);
  Spoken::plain(l);
  return paddedBox(l, QMargins(12, 8, 12, 8));
}

QWidget* WechatGradeCardTermMainPage::createBuildItem(int index) {
  const CustomerGradeEntity* g = rowAt(index);
  // An index without a row gives no widget.
  if (!g) return nullptr;
  BaseListItem::Options o;
  o.item = g;
  o.title = g->name.value_or(QString());
  o.description = g->findWeChatGradeCardTermDescription();
  o.tag = QString();
  o.iconData = ListItemIcon::circle;
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void WechatGradeCardTermMainPage::onTapAdd() {
  auto key = std::make_shared<ListSelectDialogKey>();
  // This reading only sets the row's first text; each tap on the row reads the option again.
  const bool on = BossOptionUtils::getOptionBoolByKey(kSwitchKey);
  ObjectItemEntity row(0, QStringLiteral("启用微信会员充值后会员卡类型自动变更"), switchText(on));
  ListSelectWithItemOptions o;
  o.needBack = false;
  o.key = key;
  // The key is shared with the tap handler, which needs it to reach the open dialog and refresh
  // its row.
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), {row},
      [this, key](const ObjectItemEntity&) {
        // The switch and its row change only once the server accepted the new value.
        whileOpen(this, [](std::shared_ptr<ListSelectDialogKey> key) -> QCoro::Task<> {
          // The key comes in as a parameter because the coroutine's frame keeps its parameters,
          // while the captures of this temporary lambda would be gone after the first suspension.
          // The new value is the opposite of the option as it stands now, so repeated taps switch
          // it back and forth.
          const bool next = !BossOptionUtils::getOptionBoolByKey(kSwitchKey);
          auto saving = BossOptionUtils::saveOptionStringByKey(ZELKIOption::VIP_CHARGE_CHANGE_GRADE_IN_WECHAT,
                                                              next ? QStringLiteral("true") : QStringLiteral("false"));
          const bool saved = co_await saving;
          if (!saved) co_return;
          Toast::show(next ? QStringLiteral("自动变更已启用") : QStringLiteral("自动变更已禁用"));
          // The dialog may have been closed during the save, so it is looked up again after the
          // wait; the option stays changed either way.
          if (!key->dialog) co_return;
          for (ObjectItemEntity* r : key->dialog->items()) r->description = switchText(next);
          key->dialog->rebuild();
        }(key));
      },
      o);
}

// ---- one card type's rule ----

WechatGradeCardTermEditPage::WechatGradeCardTermEditPage(WechatGradeCardTermEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), grade_(std::move(route.grade)) {
  setObjectName(QStringLiteral("WechatGradeCardTermEditPage"));
}

BasePresenter* WechatGradeCardTermEditPage::createPresenter() { return new BasePagePresenter(); }

QString WechatGradeCardTermEditPage::title() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加升降级规则");
    case kEditing: return QStringLiteral("编辑升降级规则");
    default: return QStringLiteral("查看升降级规则");
  }
}

// Only a page in viewing mode offers the edit action; in the other modes the name is empty.
QString WechatGradeCardTermEditPage::getActionName() const {
  return pageMode == kViewing ? QStringLiteral("编辑") : QString();
}

void WechatGradeCardTermEditPage::initState() {
  BaseUpdateChangeState::initState();
  // A negative amount marks a card type that takes no part in the automatic change. A missing
  // amount or zero still takes part: -1 gives true, 0 and 50 give false.
  excluded = item.minChargeMoney && *item.minChargeMoney < Money();
  allowDemotion = item.allowDemotion.value_or(false);
  benefit = item.benefit.value_or(QString());
  remark = item.remark.value_or(QString());
  // The field starts at zero for a negative or missing amount, so -1 is never put into it. This
  // matters because saveOrUpdate() parses the text even while the row is hidden, and refuses
  // negatives.
  const Money start = item.minChargeMoney && *item.minChargeMoney > Money() ? *item.minChargeMoney : Money();
  initControllerMap({new TextEditController(QStringLiteral("minChargeMoney"), QStringLiteral("最低充值金额"),
                                            {.keyboardType = KeyboardType::decimal,
                                             .maxLength = 10,
                                             .text = doubleEx::toStrWithSuffix(std::optional<Money>(start))},
                                            this)});
  // The controllers have to be registered before this point, since the amount row looks its own up
  // by key.
  nameRow_ = new ClickItem(QStringLiteral("会员卡类型"), item.name.value_or(QString()), {});
  amountRow_ = new TextFieldItem(controller(QStringLiteral("minChargeMoney")));
  excludedBox_ =
      new CheckBoxButton(QStringLiteral("是否不参与自动变更"), excluded, [this](bool on) { setExcluded(on); });
  demotionBox_ =
      new CheckBoxButton(QStringLiteral("是否允许降级"), allowDemotion, [this](bool on) { allowDemotion = on; });
  benefitRow_ = new ClickMultipleItem(QStringLiteral("升级的好处"), QString(), [this] {
    if (pageMode == kViewing) return;
    NavigatorUtils::goInputTextPage(this, QStringLiteral("升级的好处"), QStringLiteral("请填写升级的好处"), benefit,
                                    [this](const QVariant& r) {
                                      // A result that is not a string leaves the benefit as it
                                      // was.
                                      if (r.metaType() != QMetaType::fromType<QString>()) return;
                                      benefit = r.toString();
                                      redraw();
                                    });
  });
  remarkRow_ = new ClickMultipleItem(QStringLiteral("备注"), QString(), [this] {
    if (pageMode == kViewing) return;
    DialogSelectUtils::showRemarkInputDialog(this, remark, [this](const QString& text) {
      remark = text;
      redraw();
    });
  });
  save_ = new MyButton(QStringLiteral("保存"));
  save_->setOnPressed([this] { onSaveOrUpdate(); });
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(12, 8, 12, 8);
  for (QWidget* w : QList<QWidget*>{nameRow_, amountRow_, excludedBox_, demotionBox_, benefitRow_, remarkRow_})
    col->addWidget(w);
  col->addStretch(1);
  col->addWidget(save_);
  bar_ = makeAppBar(title());
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({body}), so));
  // Comes last because redraw() touches every row, the bar and the save button.
  redraw();
}

void WechatGradeCardTermEditPage::setExcluded(bool on) {
  excluded = on;
  redraw();
}

// Brings the widgets in line with the members and the page mode. Ticking the exclusion box only
// hides the amount and the demotion box; their values are kept and show again when it is unticked.
void WechatGradeCardTermEditPage::redraw() {
  // Until initState() has made the bar there is nothing to update, so an early call is harmless.
  if (!bar_) return;
  const bool view = pageMode == kViewing;
  bar_->titleText()->setText(title());
  amountRow_->setVisible(!excluded);
  demotionBox_->setVisible(!excluded);
  for (QWidget* w : QList<QWidget*>{amountRow_, excludedBox_, demotionBox_, benefitRow_, remarkRow_}) w->setEnabled(!view);
  if (auto* c = controller(QStringLiteral("minChargeMoney"))) c->setEnabled(!view);
  benefitRow_->setSubTitle(benefit);
  remarkRow_->setSubTitle(remark);
  save_->setVisible(!view);
}

void WechatGradeCardTermEditPage::onSaveOrUpdate() {
  if (pageMode != kViewing && !saving_) whileOpen(this, saveOrUpdate());
}

QCoro::Task<> WechatGradeCardTermEditPage::saveOrUpdate() {
  // Repeats the test of onSaveOrUpdate(), so a second run ends here however it was started.
  if (saving_) co_return;
  const QString text = controller(QStringLiteral("minChargeMoney"))->getText().trimmed();
  if (text.isEmpty()) {
    Toast::show(QStringLiteral("最低充值限额不能为空"));
    co_return;
  }
  // Text that does not parse as money is refused together with negative amounts; zero is accepted.
  const std::optional<Money> typed = Money::fromText(text);
  if (!typed || *typed < Money()) {
    Toast::show(QStringLiteral("最低充值限额必须大于等于0"));
    co_return;
  }
  const qint64 id = item.id.value_or(0);
  // Taking no part is -1; amounts compare as money, not as doubles.
  const Money amount = excluded ? Money::fromFen(-100) : *typed;
  // Two card types may not share an amount: if another one already has 100, saving 100 here is
  // refused and names it. The type being edited is skipped by id, and types without an amount
  // never clash. Excluded types skip the check, so several of them can hold -1.
  if (!excluded) {
    for (const CustomerGradeEntity& g : GlobalInfo::grades) {
      if (g.id.value_or(0) == id || !g.minChargeMoney || *g.minChargeMoney != amount) continue;
      Toast::show(QStringLiteral("该最低充值金额与") + g.name.value_or(QString()) + QStringLiteral("相等，无法修改！"));
      co_return;
    }
  }
  // The demotion flag is sent even when its box is hidden. The endpoint takes a list, so this one
  // record goes out as an array, written as a JSON string under "data".
  Json record = Json::object();
  record["allowDemotion"] = allowDemotion;
  record["benefit"] = toStd(benefit);
  record["id"] = id;
  record["minChargeMoney"] = amount.toYuan();
  record["remark"] = toStd(remark);
  // Set before the wait, because the page keeps handling events during the request and another
  // press would post the rule twice.
  saving_ = true;
  auto posting = pageRequest<Json>(endpoints::kGradeUpdateallforwxh.url(),
                                   Json{{"data", Json::array({record}).dump()}});
  const NetResult<BaseEntity<Json>> r = co_await posting;
  // Has to stay ahead of the write to saving_, so that a cancelled request leaves the page's
  // members untouched.
  if (!r && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  // Any other failure keeps the form as typed, and with saving_ cleared the user can press save
  // again.
  if (!r) co_return;
  // item changes only now, so a refused or failed save leaves the old rule in it.
  item.minChargeMoney = amount;
  item.allowDemotion = allowDemotion;
  item.benefit = benefit;
  item.remark = remark;
  // The shared entry is replaced whole by item, not just in the four edited fields. The duplicate
  // check reads this same list, so the next save of another card type compares with the new
  // amount.
  for (CustomerGradeEntity& g : GlobalInfo::grades)
    if (g.id.value_or(0) == id) g = item;
  auto tip = pageTip(this, QStringLiteral("修改成功"));
  // Leaves the page only if the tip reports true, and hands the updated card type to the page
  // before.
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
}

}  // namespace tallora
