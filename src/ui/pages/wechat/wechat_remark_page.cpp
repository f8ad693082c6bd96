/*
 * Keeps the reservation remarks as one stored option that is rewritten whole on each change. The
 * presenter turns the cached option into list rows; the page turns its rows back into texts,
 * changes one of them and saves the full list. Rows on screen change only after the save
 * succeeded, so a refused save leaves them as they were. A copy fetches another store's option,
 * saves it as this store's and then rebuilds the rows from the cache.
 */
#include "ui/pages/wechat/wechat_remark_page.h"

#include <QLabel>

#include "core/endpoints/store_endpoints.h"
#include "core/entity/zelto/store.h"
#include "core/entity/zelto/store_option.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_wait.h"

namespace tallora {

namespace {

const QString kWxrTitle = QStringLiteral("备注内容");
const QString kWxrHint = QStringLiteral("请输入预约可选备注内容");
const QString kWxrNothing = QStringLiteral("选择的分店未查询到备注配置信息，拷贝失败！");

// Starting from Json::array() matters for an empty list: it dumps as [], while a default Json
// would dump as null. Texts a and b give ["a","b"].
QString wxrEncode(const QStringList& texts) {
  Json a = Json::array();
  for (const QString& t : texts) a.push_back(t.toStdString());
  return QString::fromStdString(a.dump());
}

}  // namespace

void WechatReservationRemarkPagePresenter::requestData(int page) {
  // The option holds the whole list at once, so the page number changes nothing.
  Q_UNUSED(page);
  QList<ObjectItemEntity> rows;
  // Rows carry no id; a remark is known only by its position, which is why edits and deletes work
  // by index.
  for (const QString& text : StoreOptionUtils::getOptionListByKey<QString>(ZELKIOption::ACCOUNT_WXH_REMARK_SETTING))
    rows.append(ObjectItemEntity(std::nullopt, text));
  // The rows are wrapped as a successful answer so that they can enter the list through loadData.
  BaseEntity<ObjectItemEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = rows;
  loadData(e);
}

QCoro::Task<bool> WechatReservationRemarkPagePresenter::saveRemarkOption(QStringList texts) {
  OptionSave save;
  save.requestUrl = endpoints::kStoreSetoption.url();
  auto saving = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::ACCOUNT_WXH_REMARK_SETTING, wxrEncode(texts),
                                                        std::move(save));
  const bool ok = co_await saving;
  co_return ok;
}

QCoro::Task<bool> WechatReservationRemarkPagePresenter::copyFromStore(qint64 storeId) {
  // The form's store id names the other store; the session's is not added.
  PageRequestOptions o;
  // The message is chosen below instead: code 9004 gets the same notice as an empty list, other
  // failures show their own message.
  o.showError = false;
  auto asking = pageRequest<StoreOption>(
      endpoints::kStoreGetoption.url(),
      Json{{"storeid", storeId}, {"key", zelkiOptionKey(ZELKIOption::ACCOUNT_WXH_REMARK_SETTING).toStdString()}}, o);
  const NetResult<BaseEntity<StoreOption>> answer = co_await asking;
  if (!answer) {
    // A closed page's cancel is said to nobody.
    if (answer.error().code != ExceptionHandle::kCancel)
      Toast::show(answer.error().code == 9004 ? kWxrNothing : answer.error().message);
    co_return false;
  }
  // An answer without an object, without a value or without a readable list ends here as an empty
  // list.
  const std::optional<StoreOption>& option = answer.value().object;
  const QList<QString> texts =
      StringEx::json2List<QString>(option ? option->value : std::nullopt).value_or(QList<QString>{});
  // Stopping before the save keeps this store's remarks; going on would overwrite them with an
  // empty list.
  if (texts.isEmpty()) {
    Toast::show(kWxrNothing);
    co_return false;
  }
  auto saving = saveRemarkOption(QStringList(texts.begin(), texts.end()));
  const bool ok = co_await saving;
  co_return ok;
}

WechatReservationRemarkPage::WechatReservationRemarkPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("WechatReservationRemarkPage"));
}

// A row without text still yields an empty string, so entry i here is row i on screen. onTapEdit
// relies on that when it changes or removes by index.
QStringList WechatReservationRemarkPage::texts() const {
  QStringList out;
  for (int i = 0; i < provider.size(); ++i) out << provider.at(i)->item.value_or(QString());
  return out;
}

QWidget* WechatReservationRemarkPage::buildHeader() {
  auto* l = new QLabel(QStringLiteral(
      "备注配置说明：用户在微信公众号进行预约时暂不允许让用户自行填写备注信息，店主可自行配置最多10条备注信息为用户提供选择，防止出现用户自行备注内容无法满足导致的矛盾和冲突。"));
  l->setWordWrap(true);
  Spoken::plain(l);
  return paddedBox(l, QMargins(12, 8, 12, 8));
}

QWidget* WechatReservationRemarkPage::createBuildItem(int index) {
  const ObjectItemEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.title = r->item.value_or(QString());
  o.description = QString();
  o.tag = QString();
  // The tap captures the index and not the row pointer, so it doesn't hold on to a row that a
  // later change of the list may move.
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void WechatReservationRemarkPage::onTapAdd() {
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("添加"))};
  if (GlobalInfo::hasOtherStore()) rows.append(ObjectItemEntity(1, QStringLiteral("从其他分店拷贝")));
  ListSelectWithItemOptions o;
  o.needBack = false;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), rows,
      [this](const ObjectItemEntity& r) {
        // Id 0 is the add entry, and a missing id counts as 0. Only id 1 goes on to pick a store.
        if (r.id.value_or(0) == 0) return addRemark();
        pushRouteResult(this, StoreMainRoute{.select = true, .all = false}, [this](const QVariant& v) {
          if (v.metaType() != QMetaType::fromType<Store>()) return;
          const Store s = v.value<Store>();
          whileOpen(this, copyFrom(s.id.value_or(0), s.shopName.value_or(QString())));
        });
      },
      o);
}

void WechatReservationRemarkPage::addRemark() {
  // The limit is tested before the input page opens: with 9 rows a tenth can be written, with 10
  // the notice shows instead.
  if (provider.size() >= kMaxRemarks) {
    Toast::show(QStringLiteral("最多只能添加10条备注"));
    return;
  }
  NavigatorUtils::goInputTextActionPage(
      this, 0, kWxrTitle, kWxrHint, QString(),
      [this](const QVariant& result) {
        // A result that isn't a text, such as that of a page left without input, adds nothing.
        if (result.metaType() != QMetaType::fromType<QString>()) return;
        const QString text = result.toString();
        QStringList list = texts();
        list << text;
        // The new row is appended only in the callback, after the full list including it was
        // saved.
        whileOpen(this, save(list, QStringLiteral("添加成功"), [this, text] {
                    if (provider.items) provider.items->append(ObjectItemEntity(std::nullopt, text));
                  }));
      },
      100);
}

void WechatReservationRemarkPage::onTapEdit(const ObjectItemEntity& item, int index) {
  NavigatorUtils::goInputTextActionPage(
      this, 2, kWxrTitle, kWxrHint, item.item.value_or(QString()),
      [this, index](const QVariant& result) {
        // The list may have become shorter while the input page was open; without this check the
        // index could lie outside it.
        if (!rowAt(index)) return;
        QStringList list = texts();
        // The input page answers with two types: an OperationType for a delete, or a QString for
        // the new text. Other results leave the remark alone.
        if (result.metaType() == QMetaType::fromType<OperationType>()) {
          if (result.value<OperationType>() != OperationType::DELETE) return;
          list.removeAt(index);
          whileOpen(this, save(list, QStringLiteral("删除成功"), [this, index] { onDeleteCallback(index); }));
          return;
        }
        if (result.metaType() != QMetaType::fromType<QString>()) return;
        const QString text = result.toString();
        list[index] = text;
        whileOpen(this, save(list, QStringLiteral("修改成功"), [this, index, text] {
                    onTapEditCallback(index, ObjectItemEntity(std::nullopt, text));
                  }));
      },
      100);
}

// Shared by add, edit and delete. The parameters are taken by value because a coroutine keeps its
// own copies across the wait, while references could outlive what they point to.
QCoro::Task<> WechatReservationRemarkPage::save(QStringList list, QString done, std::function<void()> then) {
  WechatReservationRemarkPagePresenter* p = remarkPresenter();
  if (!p) co_return;
  // The option save is no request of the page; `then` runs only while it is open.
  QPointer<WechatReservationRemarkPage> self(this);
  auto saving = p->saveRemarkOption(std::move(list));
  const bool ok = co_await saving;
  // The page may be gone after the wait. The callbacks capture it as a raw pointer, so they must
  // not run unless self is still set.
  if (!ok || !self) co_return;
  Toast::show(done);
  if (then) then();
}

QCoro::Task<> WechatReservationRemarkPage::copyFrom(qint64 storeId, QString shopName) {
  auto asking = pageAsk(
      this, QStringLiteral("温馨提示"),
      QStringLiteral("您准备使用") + shopName +
          QStringLiteral("店铺内的备注数据作为本店的备注数据，这将导致本店已经填写的备注信息丢失！是否继续进行拷贝操作？"));
  // Nothing is fetched or written before the user agrees, since the copy replaces the remarks
  // already entered here.
  if (!co_await asking) co_return;
  QPointer<WechatReservationRemarkPage> self(this);  // the copy ends in an option save, no request of the page
  WechatReservationRemarkPagePresenter* p = remarkPresenter();
  if (!p) co_return;
  auto copying = p->copyFromStore(storeId);
  const bool ok = co_await copying;
  // A failure needs no notice here for the fetch or an empty list, because copyFromStore has
  // already dealt with those.
  if (!ok || !self) co_return;
  Toast::show(QStringLiteral("拷贝成功"));
  // The presenter is looked up again after the wait, and its reload reads the newly saved option
  // without a request.
  if (auto* again = self->remarkPresenter()) again->requestData(1);
}

}  // namespace tallora
