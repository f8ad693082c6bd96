/*
 * Lists the store's announcements and lets a manager or the boss publish, change or delete them.
 * The list is set up by one query description, and its menu leads either to the editor or to
 * deleting everything. The editor keeps both texts as plain strings in the page, and its rows are
 * repainted from them after a change of text or mode. A save validates, sends the request, and
 * closes the page with the saved record as its result, which the list takes over when adding.
 * Requests run as coroutines that stop early when refused, failed or outlived by their page.
 */
#include "ui/pages/setting/announcement_pages.h"

#include <QDateTime>
#include <QVBoxLayout>

#include "core/endpoints/store_endpoints.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/setting/setting_cells.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

// Needs both the role and the right: a manager without the right gets false, and so does another
// role that holds it. It reads the session on each call, so nothing has to be refreshed when the
// role changes.
bool mayManageAnnouncements() {
  const bool manager = GlobalInfo::role == RoleEnum::MANAGER || GlobalInfo::role == RoleEnum::BOSS;
  return manager && GlobalInfo::hasAuth(AllAuth::an);
}

// ---- the list ----

namespace {

QueryList<AnnouncementEntity> announcements() {
  using E = AnnouncementEntity;
  QueryList<E> d;
  d.title = QStringLiteral("店内公告");
  d.url = endpoints::kAnnouncementQuerylist.url();
  d.columns = setting_cells::announcements();
  d.phoneRow = [](const E& a) { return std::pair<QString, QString>(a.title.value_or(QString()), a.getDescription()); };
  d.icon = ListItemIcon::circle;
  d.editPage = QString::fromUtf8(AnnouncementEditRoute::path);
  return d;
}

}  // namespace

AnnouncementMainPage::AnnouncementMainPage(QWidget* parent) : QueryListPage(announcements(), parent) {}

// Readers get an empty menu title; onTapAdd checks the right again, so a call that still arrives
// does nothing.
QString AnnouncementMainPage::getMenuTitle() { return mayManageAnnouncements() ? QStringLiteral("菜单") : QString(); }

void AnnouncementMainPage::onTapAdd() {
  if (!mayManageAnnouncements()) return;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"),
      {ObjectItemEntity(1, QStringLiteral("发布公告")), ObjectItemEntity(2, QStringLiteral("删除所有公告"))},
      [this](const ObjectItemEntity& row) {
        // The ids tie the two menu rows above to their branches, so a new row needs its own id
        // here.
        if (row.id == 1)
          openEditRoute(getEditRoutePage(), BaseUpdateChangeDateState::kAdd, {},
                              [this](const QVariant& r) {
                                onAddResult(r);
                              });
        else if (row.id == 2)
          whileOpen(this, deleteAll());
      });
}

// Ask, request, tip, then empty the list, in that order. Refusing the question or a failed request
// ends the chain with the shown rows untouched.
QCoro::Task<> AnnouncementMainPage::deleteAll() {
  auto asking = pageAsk(this, QString(), QStringLiteral("确定要删除所有的店内公告吗？"));
  if (!co_await asking) co_return;
  // Looked up after the answer, not before it, since the question can stay open for any length of
  // time.
  auto* p = queryPresenter();
  if (!p) co_return;
  auto deleting = p->pageRequest<Json>(endpoints::kAnnouncementDeleteall.url());
  const NetResult<BaseEntity<Json>> deleted = co_await deleting;  // a failure for a page closed meanwhile
  if (!deleted.ok()) co_return;
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  if (co_await tip) onDeleteAllCallback();
}

// ---- one announcement ----

AnnouncementEditPage::AnnouncementEditPage(AnnouncementEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), announcement_(std::move(route.announcement)) {
  setObjectName(QStringLiteral("AnnouncementEditPage"));
}

BasePresenter* AnnouncementEditPage::createPresenter() { return new BasePagePresenter(); }

// Reads pageMode rather than action_, because the mode can change while the page is open.
QString AnnouncementEditPage::title() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("发布公告");
    case kEditing: return QStringLiteral("编辑公告");
    default: return QStringLiteral("查看");
  }
}

QString AnnouncementEditPage::getActionName() const {
  if (!mayManageAnnouncements()) return QString();
  return BaseUpdateChangeState::getActionName();
}

// The base runs first because item is read right after it. Both rows and the bar must exist before
// refresh paints them.
void AnnouncementEditPage::initState() {
  BaseUpdateChangeState::initState();
  title_ = item.title.value_or(QString());
  content_ = item.content.value_or(QString());
  titleRow_ = new ClickMultipleItem(QStringLiteral("公告标题"), QString(), [this] {
    inputTitle();
  });
  contentRow_ = new ClickMultipleItem(QStringLiteral("公告内容"), QString(), [this] {
    inputContent();
  });
  bar_ = makeAppBar(title());
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({titleRow_, contentRow_}), so));
  refresh();
}

void AnnouncementEditPage::refresh() {
  // The bar is created after both rows, so a bar that exists means the rows do too; an earlier
  // call does nothing.
  if (!bar_) return;
  const bool view = pageMode == kViewing;
  // The placeholders go to the rows alone and never into title_ or content_, so a save still sees
  // an unfilled text as empty.
  const QString noTitle = view ? QStringLiteral("暂无公告标题") : QStringLiteral("请填写店内公告标题");
  const QString noContent = view ? QStringLiteral("暂无公告内容") : QStringLiteral("请填写店内公告内容");
  titleRow_->setSubTitle(title_.isEmpty() ? noTitle : title_);
  contentRow_->setSubTitle(content_.isEmpty() ? noContent : content_);
  bar_->titleText()->setText(title());
}

void AnnouncementEditPage::setTexts(const QString& title, const QString& content) {
  title_ = title;
  content_ = content;
  refresh();
}

void AnnouncementEditPage::inputTitle() {
  if (pageMode == kViewing) return;
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("公告标题"), QStringLiteral("请输入公告标题…"), title_,
      [this](const QVariant& r) {
        // A result that is not a string, such as the invalid variant of a page left without an
        // answer, keeps the old title. An empty string is taken and clears it.
        if (r.metaType() == QMetaType::fromType<QString>()) setTexts(r.toString(), content_);
      },
      300);
}

void AnnouncementEditPage::inputContent() {
  if (pageMode == kViewing) return;
  NavigatorUtils::goInputTextPage(
      this, QStringLiteral("公告内容"), QStringLiteral("请输入店内公告内容…"), content_,
      [this](const QVariant& r) {
        if (r.metaType() == QMetaType::fromType<QString>()) setTexts(title_, r.toString());
      },
      5000);
}

void AnnouncementEditPage::onSaveOrUpdate() {
  if (pageMode == kViewing || saving_ || !mayManageAnnouncements()) return;
  whileOpen(this, saveOrUpdate());
}

QCoro::Task<> AnnouncementEditPage::saveOrUpdate() {
  // Checked here as well as in onSaveOrUpdate, because this method is public and can be called
  // directly.
  if (saving_) co_return;
  if (title_.isEmpty()) {
    Toast::show(QStringLiteral("公告标题不能为空！"));
    co_return;
  }
  if (content_.isEmpty()) {
    Toast::show(QStringLiteral("公告内容不能为空！"));
    co_return;
  }
  // Fixed before the request, so the address, the date and the tip below agree even if the mode
  // changes while waiting.
  const bool adding = pageMode == kAdd;
  Json form{{"title", title_.toStdString()}, {"content", content_.toStdString()}};
  if (!adding) form["id"] = entityId();
  saving_ = true;
  auto saving = pageRequest<Json>(
      adding ? endpoints::kAnnouncementCreate.url() : endpoints::kAnnouncementUpdate.url(), form);
  const NetResult<BaseEntity<Json>> r = co_await saving;
  // Leaves before saving_ is written, since the page that holds it may be gone.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Released on success and failure alike, so a failed save can be tried again.
  saving_ = false;
  if (!r.ok()) co_return;
  // The server's record when it sends one; otherwise the page's own, with any id it answered.
  AnnouncementEntity saved = item;
  // With no answer object this is a null value, neither branch below applies, and saved stays a
  // copy of item.
  const Json& answered = r.value().object.value_or(Json());
  // An answer of 57 to a new announcement, for example, becomes its id, while an object replaces
  // the whole record.
  if (answered.is_object()) saved = AnnouncementEntity::fromJson(answered);
  else if (answered.is_number_integer()) saved.id = answered.get<qint64>();
  if (!saved.id) saved.id = item.id;
  // The texts just sent win over whatever the server's record holds.
  saved.title = title_;
  saved.content = content_;
  // A new record is dated by this computer's clock, in milliseconds, even if the server sent a
  // date.
  if (adding) saved.cdate = QDateTime::currentMSecsSinceEpoch();
  auto tip = pageTip(this, adding ? QStringLiteral("发布公告成功！") : QStringLiteral("修改公告成功！"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

}  // namespace tallora
