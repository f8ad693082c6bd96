// The member list's tools menu ("操作菜单" behind the app bar's button): adding a member, the
// advanced search, the list order, clearing points, mass SMS, bulk organisation cards and
// the boss's export of the members.

#include <QUrl>

#include "core/endpoints/statistics_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/user_password.h"
#include "core/utils/output_utils.h"
#include "core/utils/sp_util.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "platform/urls/url_launcher.h"
#include "ui/pages/sms/sms_routes.h"
#include "ui/framework/data_export.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/customer/customer_main_page.h"
#include "ui/pages/customer/customer_search.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {


using pageText::s;

// The id given here is the number runTool switches on, so the two must change together. In this
// file the order entry alone passes a third argument, the current list order.
ObjectItemEntity entry(qint64 action, const char* text, std::optional<QString> line = std::nullopt) {
  return ObjectItemEntity(action, s(text), std::move(line));
}

}  // namespace

// The result serves twice in exportMembers: as the title handed to the export and as the start of
// the question whether to open the file.
QString CustomerMainPage::exportTitle(bool all) {
  if (all) return s("所有会员数据");
  const QString shop = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : s("本店");
  // The store's name comes from outside: only a usable file name goes on.
  const QString safe = OutputUtil::safeTitle(shop);
  // A missing store already became 本店 above; this second fallback catches a store without a name
  // and a name that safeTitle leaves empty. Both end as 本店会员数据.
  return (safe.isEmpty() ? s("本店") : safe) + s("会员数据");
}

// The menu is built afresh on each call from the current rights, role and order preference.
// runTool calls it again as its permission check, so a condition here decides both whether an
// entry is shown and whether its action may run.
QList<ObjectItemEntity> CustomerMainPage::toolsMenu() const {
  const QString order = s("当前模式：") + enumTitle(customer_search::orderOf(SpUtil::get(customer_search::orderPref())));
  // The test is whether the route has criteria at all: criteria that are present but empty also
  // take the advanced search away.
  const bool search = GlobalInfo::hasAuth(AllAuth::ceq) && !route_.criteria;
  QList<ObjectItemEntity> out;
  // A page opened to pick members returns early with the search and the order. An entry added
  // further down therefore never reaches the pick modes.
  if (route_.selectType == 1 || route_.selectType == 2) {
    if (search) out << entry(2, "高级查询");
    out << entry(3, "列表排序", order);
    return out;
  }
  if (GlobalInfo::hasAuth(AllAuth::ac)) out << entry(1, "新增会员");
  if (search) out << entry(2, "高级查询");
  out << entry(3, "列表排序", order);
  if (GlobalInfo::hasAuth(AllAuth::csp)) out << entry(4, "清除搜索条件下的会员积分");
  if (GlobalInfo::hasAuth(AllAuth::cap)) out << entry(5, "清除所有会员积分");
  const auto& sign = GlobalInfo::signatureInfo;
  if (sign && sign->status == 1 && !sign->signature.value_or(QString()).isEmpty()) out << entry(10, "群发短信");
  if (GlobalInfo::hasAuth(AllAuth::abc)) out << entry(9, "单位集体办卡");
  // The exports hang on the boss role itself, not on a right that could be granted to someone
  // else.
  if (GlobalInfo::role == RoleEnum::BOSS) {
    out << entry(11, "导出本店会员");
    out << entry(12, "导出所有会员");
  }
  return out;
}

void CustomerMainPage::onTapAdd() {
  // The key is kept in the page because closeTools needs it later to find the dialog. Each opening
  // gets a new one, so the key of an earlier menu is never reused.
  toolsKey_ = std::make_shared<ListSelectDialogKey>();
  ListSelectWithItemOptions o;
  o.needBack = false;  // the entries close it themselves
  o.key = toolsKey_;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, s("操作菜单"), toolsMenu(), [this](const ObjectItemEntity& row) { runTool(row.id.value_or(0)); },
      std::move(o));
}

void CustomerMainPage::closeTools() {
  if (toolsKey_ && toolsKey_->dialog) NavigatorUtils::goBack(toolsKey_->dialog);
}

void CustomerMainPage::runTool(qint64 action) {
  // The entry must still be on offer: rights may have changed while the menu was open.
  bool offered = false;
  // Ids are compared through the optional, so an entry without one matches nothing. A tapped row
  // without an id arrives as 0, which no entry carries, and ends in the toast.
  for (const ObjectItemEntity& e : toolsMenu()) offered = offered || e.id == action;
  if (!offered) {
    Toast::show(s("您无权限进行该操作"));
    return;
  }
  switch (action) {
    case 1:
      closeTools();
      NavigatorUtils::pushResult(this, s("/CustomerCreateAndCharge"), [this](const QVariant& r) {
        if (mounted()) onAddResult(r);
      });
      break;
    case 2:
      closeTools();
      pushRouteResult(this, CustomerSeniorSearchRoute{}, [this](const QVariant& r) {
        // Coming back without a search gives a value that is no text; the list then keeps its
        // criteria and nothing is requested. A returned text replaces the criteria before the
        // request is made.
        if (!presenter() || !r.canConvert<QString>()) return;
        presenter()->criteria = r.toString();
        presenter()->requestData(1);
      });
      break;
    case 3:
      closeTools();
      listOrder();
      break;
    // Both clearing actions leave the menu open here. confirmClearPoints closes it after a
    // successful clearing, so a cancelled password, remark or question leaves it standing.
    case 4: whileOpen(this, clearPoints(false)); break;
    case 5: whileOpen(this, clearPoints(true)); break;
    case 9:
      closeTools();
      pushRoute(this, GroupCardAddRoute{});
      break;
    case 10:
      closeTools();
      pushRoute(this, CustomerMassSmsRoute{.from = s("tools")});  // the bare route is the boss's Ctrl+Q entry; from the menu every role that sees the entry opens it
      break;
    case 11: whileOpen(this, exportMembers(false)); break;
    case 12: whileOpen(this, exportMembers(true)); break;
    default: break;
  }
}

// A row's id is its position among the enum's entries, and that position is what the preference
// stores. Reordering the entries would change the meaning of orders already saved.
void CustomerMainPage::listOrder() {
  QList<ObjectItemEntity> rows;
  const auto& entries = EnumTraits<CustomerOrderType>::entries;
  for (qint64 i = 0; i < qint64(std::size(entries)); ++i) rows << ObjectItemEntity(i, QString::fromUtf8(entries[i].title));
  DialogSelectUtils::showListSelectWithItemDialog(this, s("列表排序"), rows, [this](const ObjectItemEntity& row) {
    if (!presenter()) return;
    const qint64 index = row.id.value_or(-1);
    // The preference lets toolsMenu name the new order next time; the presenter holds its own
    // order text and must be given it before the reload. A row without an id stores -1, which
    // orderOf turns into CREATE_TIME_DESC.
    SpUtil::set(customer_search::orderPref(), index);
    presenter()->order = customer_search::orderText(index);
    presenter()->requestData(1);
  });
}

// Gathers what the clearing needs and sends nothing itself. Clearing by search needs criteria,
// clearing everyone needs a password; both then go through the remark page to confirmClearPoints.
QCoro::Task<> CustomerMainPage::clearPoints(bool all) {
  CustomerMainPagePresenter* p = presenter();
  if (!p) co_return;
  Json form = Json::object();
  if (!all) {
    // Empty criteria stand for all members, so an unfiltered list is turned away here. Otherwise
    // the search variant would clear everyone without the password.
    if (!p->criteria || p->criteria->isEmpty()) {
      Toast::show(s("请先查询或者高级查询出想要清除积分的会员!"));
      co_return;
    }
  } else {
    InputDialogAwaitOptions o;
    o.title = s("请输入老板账号密码");
    o.hintText = s("请输入老板账号密码");
    o.keyboardType = KeyboardType::visiblePassword;
    o.max = 20;
    auto asking = pageInput(this, o);
    const std::optional<QString> typed = co_await asking;
    if (!typed) co_return;
    // The form carries the MD5 digest, not the typed text. Unlike exportMembers, this path does no
    // comparison of its own before going on.
    form["password"] = StringEx::md5String(*typed).toStdString();
  }
  // This coroutine ends once the remark page is opened, so the callback must own copies of `all`
  // and `form`. A result that is no text stops the clearing.
  NavigatorUtils::goInputTextPage(
      this, s("备注"), s("请输入清除会员积分的备注…"), QString(),
      [this, all, form](const QVariant& t) {
        if (t.canConvert<QString>()) whileOpen(this, confirmClearPoints(all, form, t.toString()));
      },
      300);
}

// The form and remark are taken by value because the coroutine suspends: references could point to
// objects that are gone when it resumes.
QCoro::Task<> CustomerMainPage::confirmClearPoints(bool all, Json form, QString remark) {
  auto confirming = pageAsk(
      this, s("清除会员积分"), all ? s("确定要清除所有会员的积分吗？") : s("确定要清除当前搜索条件下的会员积分吗？"));
  if (!co_await confirming || !presenter()) co_return;
  CustomerMainPagePresenter* p = presenter();
  // The criteria are read after the confirmation, so they are those the list has at that moment.
  // When all are cleared, the form has the password digest instead.
  if (!all) form["criteria"] = p->getTotalCriteria().value_or(QString()).toStdString();
  form["remark"] = remark.toStdString();
  auto clearing = p->resetPoints(form);
  const bool done = co_await clearing;  // false for a page closed meanwhile
  if (!done || !presenter()) co_return;
  closeTools();
  Toast::show(s("积分清除成功"));
  // The list is not requested again; the loaded rows are patched in place. Each row is copied,
  // changed and put back through replace.
  ListRows<CustomerEntity>& rows = presenter()->items;
  for (int i = 0; i < rows.size(); ++i) {
    CustomerEntity m = rows.at(i);
    m.points = 0;
    rows.replace(i, m);
  }
}

// Asks for the password, checks it, exports, then offers to open the file. The page can be
// destroyed during any wait, so `self` is tested before the page is used again.
QCoro::Task<> CustomerMainPage::exportMembers(bool all) {
  QPointer<CustomerMainPage> self(this);
  InputDialogAwaitOptions o;
  o.title = s("请输入老板账号密码");
  o.hintText = s("请输入老板账号密码");
  o.keyboardType = KeyboardType::visiblePassword;
  auto asking = Utils::showInputDialogAwait(this, o);
  std::optional<QString> typed = co_await asking;
  if (!self || !typed) co_return;
  if (typed->isEmpty()) {
    Toast::show(s("密码不能为空"));
    co_return;
  }
  auto checking = userPasswordMatches(*typed);
  const bool matches = co_await checking;
  // The typed text is overwritten in this variable right after the comparison, ahead of the exits
  // below, so it happens for a wrong password and a closed page too.
  typed->fill(QLatin1Char('\0'));
  if (!self) co_return;
  if (!matches) {
    Toast::show(s("密码错误"));
    co_return;
  }
  const QString title = exportTitle(all);
  Json fields{{"xls", true}};
  // Leaving searchStoreId out is what makes the export cover all members. With no current store, 0
  // is sent.
  if (!all) fields["searchStoreId"] = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  auto exporting = Export::exportToFile(endpoints::kQueryQuerystorecustomerlist.url(), title, fields, presenter());
  const std::optional<SavedFile> saved = co_await exporting;
  // An empty result ends silently, while a result that is not ok shows its error text.
  if (!self || !saved) co_return;
  if (!saved->ok()) {
    Toast::show(saved->error);
    co_return;
  }
  const QString path = saved->path;
  auto opening = Utils::showConfirmDialogAwait(this, s("温馨提示"), title + s("导出成功，是否打开？"));
  const bool yes = co_await opening;
  // Nothing here touches the page, so no test of `self` is needed after the last question.
  if (yes) UrlLauncher::instance().openUrl(QUrl::fromLocalFile(path).toString());
}

}  // namespace tallora
