/*
 * Builds three pages around the session's token cache GlobalInfo::tokens: an editable list, a form
 * that has the server make a numbered series, and a list of busy states. An add, rename or delete
 * runs as a coroutine that sends its request and, on success, changes the cache, shows a toast and
 * touches the list row last; a failed request changes neither cache nor row. The series form
 * reloads the whole cache instead and hands REFRESH back to the list page. Permission is asked at
 * the tap, or at the start of the series' save(), not inside the list's coroutines.
 */
#include "ui/pages/catalogue/token_pages.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/eventbus/event_bus.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/option_switch_menu.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The most tokens one series makes, as the server takes them.
constexpr int kMostTokensAtOnce = 999;

// Tells the user as well as answering: on false the toast is already shown, so callers simply
// return. add(), saveName() and remove() do not ask again, so a new way into them has to ask here
// first.
bool mayKeepTokens() {
  if (GlobalInfo::hasAuth(AllAuth::wts)) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

}  // namespace

// ---- the list ----

namespace {

// The list's description, used only by TokenMainPage. The menu entries cast the page to that
// class, so giving this description to another page class would make the casts undefined.
QueryList<WorkTokenEntity> tokens() {
  using E = WorkTokenEntity;
  QueryList<E> d;
  d.title = QStringLiteral("手牌管理");
  d.url = endpoints::kTokenQuerylist.url();
  d.columns = {keyColumn<E>("手牌", "name")};
  d.phoneRow = [](const E& t) { return std::pair<QString, QString>(t.getItem(), QString()); };
  d.rowTag = false;
  d.menuTitle = QStringLiteral("操作菜单");
  d.menu = {{QStringLiteral("编辑"), {}, [](QueryListPage<E>& page, const E& t, int) {
               // The menu action is a plain function and cannot await. rename() only opens a
               // dialog and can be called directly, while remove() below is a coroutine and is
               // handed to whileOpen().
               if (mayKeepTokens()) static_cast<TokenMainPage&>(page).rename(t);
             }},
            {QStringLiteral("删除"), {}, [](QueryListPage<E>& page, const E& t, int) {
               if (mayKeepTokens()) whileOpen(&page, static_cast<TokenMainPage&>(page).remove(t));
             }}};
  return d;
}

}  // namespace

TokenMainPage::TokenMainPage(QWidget* parent) : QueryListPage(tokens(), parent) { setObjectName(QStringLiteral("TokenMainPage")); }

// Linear search by id, -1 when no row has it. A row without an id counts as 0. The coroutines call
// it after their await, because the rows may have moved or gone while the request ran.
int TokenMainPage::indexOf(qint64 id) const {
  for (int i = 0; i < provider.size(); ++i)
    if (rowAt(i)->id.value_or(0) == id) return i;
  return -1;
}

void TokenMainPage::onTapAdd() {
  // One check covers the whole menu: without the right, neither the switch nor the two ways of
  // adding are offered.
  if (!mayKeepTokens()) return;
  showOptionSwitchMenu(this,
                       {{QStringLiteral("启用手牌"), ZELKIOption::ENABLE_TOKEN, QStringLiteral("手牌已启用"),
                         QStringLiteral("手牌已禁用"),
                         [] { EventBus::instance().publish(OperationType::REFRESH_MAIN_BOSS_BODY); }}},
                       {{QStringLiteral("添加"),
                         [this] {
                           askName();
                         }},
                        {QStringLiteral("批量生成手牌"), [this] {
                           // The series page answers with REFRESH once its tokens are made;
                           // onAddResult() takes that answer.
                           NavigatorUtils::pushResult(this, QStringLiteral("TokenMultipleAdd"), [this](const QVariant& r) {
                             onAddResult(r);
                           });
                         }}});
}

void TokenMainPage::askName() {
  Utils::showInputDialog(
      this,
      [this](const QString& name) {
        whileOpen(this, add(name));
      },
      QStringLiteral("手牌名称"));
}

// The name is taken by value so that it lives in the coroutine's frame across the await; a
// reference to the dialog's text could dangle.
QCoro::Task<> TokenMainPage::add(QString name) {
  auto* p = queryPresenter();
  if (!p) co_return;
  auto sending = p->pageRequest<WorkTokenEntity>(endpoints::kTokenCreate.url(), Json{{"name", toStd(name)}});
  const NetResult<BaseEntity<WorkTokenEntity>> done = co_await sending;
  if (!done) co_return;
  // The server's answer supplies the id and the typed name is set over it: an answer holding only
  // id 41 for the name "8" becomes token 41 named "8". An answer without an object still gives a
  // token, with the name alone.
  WorkTokenEntity token = done.value().object.value_or(WorkTokenEntity{});
  token.name = name;
  GlobalInfo::tokens.append(token);
  Toast::show(QStringLiteral("添加成功！"));
  onAddCallback(token);
}

void TokenMainPage::rename(const WorkTokenEntity& token) {
  InputDialogOptions o;
  // The dialog starts with the name if there is one, even an empty one, else with the item text,
  // else empty. A token with no name and item "12" starts at "12".
  o.value = token.name ? *token.name : token.item.value_or(QString());
  Utils::showInputDialog(
      this,
      [this, token](const QString& name) {
        // The token is captured as a copy, since the answer may come after the row it was read
        // from has been replaced.
        whileOpen(this, saveName(token, name));
      },
      QStringLiteral("手牌"), o);
}

QCoro::Task<> TokenMainPage::saveName(WorkTokenEntity token, QString name) {
  auto* p = queryPresenter();
  if (!p) co_return;
  const qint64 id = token.id.value_or(0);
  auto saving = p->pageRequest<Json>(endpoints::kTokenUpdate.url(), Json{{"id", id}, {"name", toStd(name)}});
  const NetResult<BaseEntity<Json>> done = co_await saving;
  if (!done) co_return;
  // The cache is corrected before the row is looked up, so it gets the new name even if the row
  // has left the list.
  for (WorkTokenEntity& t : GlobalInfo::tokens)
    if (t.id.value_or(0) == id) t.name = name;
  Toast::show(QStringLiteral("更新成功！"));
  const int i = indexOf(token.id.value_or(0));
  if (i < 0) co_return;
  // Starts from the row as it is now, not from the token captured when the dialog opened, so that
  // only the name changes and newer values in the other fields stay.
  WorkTokenEntity row = *rowAt(i);
  row.name = name;
  onTapEditCallback(i, row);
}

// Asks first and sends only after a yes. The cache entry goes before the row, and a row no longer
// in the list is simply skipped.
QCoro::Task<> TokenMainPage::remove(WorkTokenEntity token) {
  auto asking = pageAsk(this, QString(), deleteQuestion(QStringLiteral("手牌"), token.name.value_or(QString())));
  const bool yes = co_await asking;
  if (!yes) co_return;
  auto* p = queryPresenter();
  if (!p) co_return;
  const qint64 id = token.id.value_or(0);
  auto deleting = p->pageRequest<Json>(endpoints::kTokenDelete.url(), Json{{"id", id}});
  const NetResult<BaseEntity<Json>> done = co_await deleting;
  if (!done) co_return;
  GlobalInfo::tokens.removeIf([id](const WorkTokenEntity& t) { return t.id.value_or(0) == id; });
  Toast::show(QStringLiteral("删除成功！"));
  const int i = indexOf(token.id.value_or(0));
  if (i >= 0) onDeleteCallback(i);
}

// ---- a series ----

TokenMultipleEditPage::TokenMultipleEditPage(QWidget* parent) : RequestingPage(parent) {
  setObjectName(QStringLiteral("TokenMultipleEditPage"));
}

BasePresenter* TokenMultipleEditPage::createPresenter() { return new BasePagePresenter(); }

// Finds a field by its key, null for an unknown key or before initState() has filled the list.
// save() uses the result unchecked, so the four keys there must match those given in initState().
TextEditController* TokenMultipleEditPage::field(const char* key) const {
  for (TextEditController* c : fields_)
    if (c->fieldKey() == QLatin1String(key)) return c;
  return nullptr;
}

void TokenMultipleEditPage::initState() {
  RequestingPage::initState();
  // The order here is the order on screen. Three digits let the start run from 0 to 999.
  fields_ = {new TextEditController(QStringLiteral("start"), QStringLiteral("开始号码"),
                                    {.keyboardType = KeyboardType::number, .maxLength = 3, .text = QStringLiteral("0")}, this),
             new TextEditController(QStringLiteral("pre_suffix"), QStringLiteral("手牌名称前缀"), {.maxLength = 6}, this),
             new TextEditController(QStringLiteral("end_suffix"), QStringLiteral("手牌名称后缀"), {.maxLength = 6}, this),
             // One more digit than the limit takes, so that 5000 is refused by name, not cut to 500.
             new TextEditController(QStringLiteral("number"), QStringLiteral("数量"),
                                    {.endSuffix = QStringLiteral("个"),
                                     .hintText = QStringLiteral("一次最多生成%1个").arg(kMostTokensAtOnce),
                                     .keyboardType = KeyboardType::number,
                                     .maxLength = 4,
                                     .text = QStringLiteral("1")},
                                    this)};
  MyAppBarOptions bo;
  bo.title = QStringLiteral("批量生成手牌");
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  for (TextEditController* c : fields_) column->addWidget(new TextFieldItem(c));
  auto* save = new MyButton(QStringLiteral("保存"));
  save->setMinWidth(MyButton::kFullWidth);
  save->setMinHeight(48);
  save->setOnPressed([this] {
    // The button's local variable hides the method of the same name, so the call needs "this->".
    whileOpen(this, this->save());
  });
  column->addWidget(save);
  column->addStretch();
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(bo);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({body}), so));
}

void TokenMultipleEditPage::keyCtrlS2SaveData() { whileOpen(this, save()); }

QCoro::Task<> TokenMultipleEditPage::save() {
  // A save already running ends a second press or Ctrl+S silently, before the permission toast or
  // any message about the fields.
  if (saving_ || !mayKeepTokens()) co_return;
  const QString start = field("start")->getText().trimmed();
  const QString count = field("number")->getText().trimmed();
  if (start.isEmpty()) co_return Toast::show(QStringLiteral("开始号码不能为空！"));
  if (count.isEmpty()) co_return Toast::show(QStringLiteral("数量不能为空！"));
  bool startOk = false;
  bool countOk = false;
  // toLongLong() gives 0 for text that is no number, and 0 is a valid start, so only the flag
  // tells "0" from "abc".
  const qint64 first = start.toLongLong(&startOk);
  const qint64 number = count.toLongLong(&countOk);
  if (!startOk || first < 0) co_return Toast::show(QStringLiteral("请输入正确的开始号码"));
  if (!countOk || number < 1) co_return Toast::show(QStringLiteral("请输入正确的数量"));
  // 999 passes and 1000 is refused here, before anything is sent.
  if (number > kMostTokensAtOnce)
    co_return Toast::show(QStringLiteral("一次最多生成%1个手牌，请减少数量").arg(kMostTokensAtOnce));
  Json form = Json::object();
  // An empty prefix or suffix is left out of the form rather than sent as "". Neither is trimmed,
  // so spaces typed there become part of the form.
  if (const QString p = field("pre_suffix")->getText(); !p.isEmpty()) form["prefix"] = toStd(p);
  if (const QString s = field("end_suffix")->getText(); !s.isEmpty()) form["suffix"] = toStd(s);
  // Sent as numbers, so leading zeros are lost: a start typed as "007" goes out as 7.
  form["start"] = first;
  form["count"] = number;
  QPointer<TokenMultipleEditPage> self(this);
  saving_ = true;
  auto sending = pageRequest<Json>(endpoints::kTokenCreatearray.url(), std::move(form));
  const NetResult<BaseEntity<Json>> done = co_await sending;
  // Must come before the flag is cleared: after a cancel the page may be gone, and writing a
  // member would touch freed memory.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Cleared on a refusal too, so the same input can be sent again.
  saving_ = false;
  if (!done) co_return;
  // The session's reload is no request of the page: it runs on when the page closes.
  auto reloading = CommonService::queryTokenList();
  co_await reloading;
  // The reload can outlast the page, so the page is checked before the tip uses it.
  if (!self) co_return;
  auto tip = pageTip(this, QStringLiteral("批量添加成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::REFRESH));
}

// ---- the states ----

namespace {

// Rows pair the token's name with its state text. No menu is set, so this description offers no
// edit or delete.
QueryList<WorkTokenEntity> tokenStates() {
  QueryList<WorkTokenEntity> d;
  d.title = QStringLiteral("手牌状态");
  d.url = endpoints::kTokenQuerystatuslist.url();
  d.wholeList = true;
  d.phoneRow = [](const WorkTokenEntity& t) {
    return std::pair<QString, QString>(t.name.value_or(QString()), TokenStatusMainPage::stateText(t));
  };
  return d;
}

}  // namespace

TokenStatusMainPage::TokenStatusMainPage(QWidget* parent) : QueryListPage(tokenStates(), parent) {
  setObjectName(QStringLiteral("TokenStatusMainPage"));
}

// A non-empty description wins over the busy flag. Without one, busy true gives "忙碌", while false
// or a missing flag gives "空闲".
QString TokenStatusMainPage::stateText(const WorkTokenEntity& token) {
  if (token.description && !token.description->isEmpty()) return *token.description;
  return token.busy.value_or(false) ? QStringLiteral("忙碌") : QStringLiteral("空闲");
}

}  // namespace tallora
