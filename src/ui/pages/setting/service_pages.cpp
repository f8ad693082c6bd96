/*
 * Builds the about, update log, contact, notice and feedback pages on the account server's data.
 * The about, contact and single notice pages lay out their own widgets with buildPage() and
 * plainLabel(); the others hand a QueryList declaration to QueryListPage, which does the asking
 * and showing. The pages start their own requests under whileOpen(), and closing a page ends a
 * request with a cancel result, which the code after the wait must sort out before it uses the
 * page. A list row passes its record or texts on to the page it opens.
 */
#include "ui/pages/setting/service_pages.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/endpoints/account/service_endpoints.h"
#include "core/entity/page_arguments.h"
#include "core/enums/enum_traits.h"
#include "core/enums/zelra.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_text.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/utils.h"
#include "ui/pages/common_view/web_view_windows_page.h"
#include "ui/pages/setting/setting_cells.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/update_dialog.h"

namespace tallora {

namespace {

using pageText::s;

const char* kProductText =
    "       Tallora通用版是一款专业的按摩店、足疗店、美容院、美发店等相关服务行业管理软件，包括电脑版、安卓手机版和苹果版，"
    "支持盲用无障碍操作，支持总店、分店多店联网管理、支持云服务数据备份，确保数据安全、支持微信公众号的接入、支持会员管理、"
    "支持消费实时短信提醒等等，所有这些功能同时支持在电脑端和手机端的管理，包括可以通过手机端单独直接开单、排钟、结账、"
    "打印票据、会员管理、数据统计等，电脑端和手机端数据实时同步，老板可以实时掌握和了解店里面所有员工的工作状态和营业数据，"
    "更多特色功能参考使用说明菜单介绍!";

// Text from a server, never read as markup.
QLabel* plainLabel(const QString& text, int pixelSize, bool bold = false) {
  auto* l = new QLabel(text);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont f = l->font();
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  l->setFont(f);
  l->setAccessibleName(text);
  return l;
}

// The product logo, at most 200 × 200, centred; none when the application has no icon.
QLabel* logo() {
  auto* l = new QLabel();
  l->setAlignment(Qt::AlignCenter);
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) l->setPixmap(icon.pixmap(QSize(200, 200)));
  l->setAccessibleName(QStringLiteral("Tallora"));
  return l;
}

// The page under its title bar: the widgets in a scrolling column.
QVBoxLayout* buildPage(QWidget* page, const QString& title, QWidget* body) {
  // Puts the layout on the page itself, so it may be called once per page: a widget takes only one
  // layout. The returned column has no stretch yet; callers add their widgets first and a stretch
  // last, which keeps the rows at the top.
  MyAppBar::Options bo;
  bo.title = title;
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({body}), so));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  return column;
}

// An unset variable and a blank one both give the fallback: "  " is trimmed to nothing and counts
// as empty. A set value loses the blanks around it.
QString envOr(const char* name, const QString& fallback) {
  const QByteArray v = qgetenv(name).trimmed();
  return v.isEmpty() ? fallback : QString::fromUtf8(v);
}

// Returns a fresh copy for each request, so a caller can change a field, as checkUpdate() does
// with showError, without affecting the others.
PageRequestOptions accountServer() {
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  return o;
}

}  // namespace

// ---- about ----

qint64 ownVersionCode() { return Device::getAccountDeviceInfo().value("vc", qint64(0)); }

TlqInfoPage::TlqInfoPage(QWidget* parent) : FormHostPage(parent) { setObjectName(QStringLiteral("TlqInfoPage")); }

BasePresenter* TlqInfoPage::createPresenter() { return new BasePagePresenter(); }

void TlqInfoPage::initState() {
  FormHostPage::initState();
  auto* body = new QWidget();
  QVBoxLayout* column = buildPage(this, QStringLiteral("关于"), body);
  column->addWidget(logo());
  QLabel* text = plainLabel(s(kProductText), 16);
  column->addWidget(text);
  versionRow_ = new ClickItem(QStringLiteral("版本号"), QString(), {}, ClickItem::Options{.enabled = false});
  updateRow_ = new ClickItem(QStringLiteral("检查更新"), QStringLiteral("已是最新版本"), [this] {
    whileOpen(this, checkUpdate());
  });
  auto* logRow = new ClickItem(QStringLiteral("更新日志"), QString(), [this] {
    pushRoute(this, SoftwareUpdateLogRoute{});
  });
  for (QWidget* row : {static_cast<QWidget*>(versionRow_.data()), static_cast<QWidget*>(updateRow_.data()),
                       static_cast<QWidget*>(logRow)})
    column->addWidget(row);
  column->addSpacing(32);
  QLabel* footer = plainLabel(QStringLiteral("感谢您选择Tallora通用版"), 12);
  footer->setAlignment(Qt::AlignCenter);
  footer->setStyleSheet(QStringLiteral("color: rgba(128,128,128,128);"));
  column->addWidget(footer);
  column->addStretch(1);
  // Comes last because it writes into the two rows created above; the text given to the update row
  // there is only a start value.
  queryVersionInfo();
}

void TlqInfoPage::queryVersionInfo() {
  // The version this client was built as (the application object is never given one).
  versionName_ = QStringLiteral(TALLORA_VERSION);
  // Compares with the version code stored by the last successful check and asks no server. With 12
  // running and 15 stored the row announces a new version; with 12 and 12 it does not.
  hasNewer_ = ownVersionCode() < SpUtil::get(Prefs::currentVc);
  if (versionRow_) versionRow_->setContent(versionName_);
  if (updateRow_) updateRow_->setContent(hasNewer_ ? QStringLiteral("有新版本啦!") : QStringLiteral("已是最新版本"));
}

QCoro::Task<> TlqInfoPage::checkUpdate() {
  const qint64 running = ownVersionCode();
  Json form{{"vc", running}, {"ut", std::string(enumName(kOwnUpdateType))}};
  PageRequestOptions o = accountServer();
  // The general error display is turned off because some failures must stay silent here; the
  // others are reported by hand below.
  o.showError = false;
  auto checking = pageRequest<UpdateInfo>(endpoints::account::kUpdateCheckupdate.url(), std::move(form), o);
  const NetResult<BaseEntity<UpdateInfo>> r = co_await checking;
  if (!r.ok()) {
    // An answer without a record means there is nothing to offer: it ends quietly; a closed
    // page (the cancel) hears nothing.
    const int code = r.error().code;
    if (code != 200 && code != ExceptionHandle::kCancel) DioUtils::_onError(code, r.error().message, {}, true);
    co_return;
  }
  // A successful answer without a record also ends quietly: nothing is stored and no toast
  // appears.
  if (!r.value().object) co_return;
  const UpdateInfo info = *r.value().object;
  // Stored before the dialog opens: the next visit knows of it even when the dialog is put off.
  SpUtil::set(Prefs::currentVc, info.vc);
  // Only a strictly higher code opens the dialog: running 12 and answered 15 does, while 12 or 11
  // gives the toast.
  if (running < info.vc)
    UpdateDialog::open(this, info, [](bool) {});
  else
    Toast::show(QStringLiteral("已是最新版本"));
}

// ---- update log ----

namespace {

QueryList<UpdateInfo> updateLogList() {
  QueryList<UpdateInfo> d;
  d.title = QStringLiteral("软件更新日志");
  d.url = endpoints::account::kUpdateQuerylist.url();
  d.accountServer = true;
  // Both conditions must hold: the version is deployed and belongs to this client's update type.
  // The type is compared by its enum index here, whereas checkUpdate() sends the enum's name.
  d.startCriteria = CriterionUtils::and_(
      {QStringLiteral("({alias}.deployed = 1)"),
       CriterionUtils::eq(QStringLiteral("ut"), static_cast<qint64>(enumIndex(kOwnUpdateType)))});
  d.order = QStringLiteral(R"({"direction":1,"field":"vc"})");
  d.columns = setting_cells::updateLog();
  d.icon = ListItemIcon::circle;
  d.onOpen = [](QueryListPage<UpdateInfo>& page, const UpdateInfo& row, int) {
    // The notes come with the list's row, so opening them needs no further request. A row without
    // a version gets the bare title suffix, and one without a description an empty text.
    NavigatorUtils::goContentPage(&page, row.version.value_or(QString()) + QStringLiteral("升级日志"),
                                  row.description.value_or(QString()), 4.0);
  };
  return d;
}

}  // namespace

SoftWareUpdateLog::SoftWareUpdateLog(QWidget* parent) : QueryListPage(updateLogList(), parent) {}

// ---- contact ----

QString ContactUsPage::preSalesQQ() { return envOr("TALLORA_QQ_PRESALES", QStringLiteral("610238471")); }
// The environment is read again on each call, so the row's text and a later tap on it both follow
// the current setting.
QString ContactUsPage::afterSalesQQ() { return envOr("TALLORA_QQ_AFTERSALES", QStringLiteral("610238472")); }
QString ContactUsPage::productUrl() { return envOr("TALLORA_PRODUCT_URL", NavigatorUtils::webPageUrl()); }

ContactUsPage::ContactUsPage(QWidget* parent) : FormHostPage(parent) { setObjectName(QStringLiteral("ContactUsPage")); }

BasePresenter* ContactUsPage::createPresenter() { return new BasePagePresenter(); }

// Takes the list by value and appends, so the server's rows keep their order and the fixed ones
// stand last. Two rows from the server give five, an empty list gives three.
QList<ContractMeEntity> ContactUsPage::insertDefault(QList<ContractMeEntity> rows) {
  const auto fixed = [](const QString& name, const QString& tel, qint64 type, std::optional<QString> content) {
    ContractMeEntity e;
    e.name = name;
    e.tel = tel;
    e.type = type;
    e.content = std::move(content);
    return e;
  };
  // The numbers 2, 3 and 1 are the cases openRow() switches on; changing one here without the
  // other sends the tap elsewhere.
  rows << fixed(QStringLiteral("售前QQ群"), preSalesQQ(), 2, std::nullopt)
       << fixed(QStringLiteral("售后QQ群"), afterSalesQQ(), 3, std::nullopt)
       << fixed(QStringLiteral("公司官网"), productUrl(), 1, QStringLiteral("点击查看"));
  return rows;
}

void ContactUsPage::initState() {
  FormHostPage::initState();
  auto* body = new QWidget();
  QVBoxLayout* column = buildPage(this, QStringLiteral("联系我们"), body);
  column->addWidget(logo());
  column->addSpacing(16);
  // The contact rows get a host of their own because setContactUsData() empties the whole column
  // on a refill; in the page's column that would also remove the logo and the stretch.
  auto* rowsHost = new QWidget();
  rowsColumn_ = new QVBoxLayout(rowsHost);
  rowsColumn_->setContentsMargins(0, 0, 0, 0);
  rowsColumn_->setSpacing(0);
  column->addWidget(rowsHost);
  column->addStretch(1);
  // Started once rowsColumn_ exists, since the answer is written into it. Until then the page
  // shows the logo without rows.
  whileOpen(this, queryContactUsData());
}

QCoro::Task<> ContactUsPage::queryContactUsData() {
  auto loading = pageRequest<ContractMeEntity>(endpoints::account::kContractmeQuerylist.url(), Json::object(),
                                               accountServer());
  const NetResult<BaseEntity<ContractMeEntity>> r = co_await loading;
  // A failure still shows the built-in rows; a closed page (the cancel) is left alone.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;
  // Stays empty after a failure or an answer without items, so insertDefault() then yields just
  // the three fixed rows.
  QList<ContractMeEntity> rows;
  if (r.ok() && r.value().items) rows = *r.value().items;
  setContactUsData(insertDefault(std::move(rows)));
}

void ContactUsPage::setContactUsData(QList<ContractMeEntity> rows) {
  // Stored before the column is checked, so rows() gives the new list even when the column is
  // gone.
  rows_ = std::move(rows);
  if (!rowsColumn_) return;
  // takeAt() hands over the layout item but not its widget, so both are released here: the item at
  // once, the widget when control is back in the event loop.
  while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  for (const ContractMeEntity& row : rows_) {
    // The server's texts go to a plain label inside the row.
    auto* item = new ClickItem(row.name.value_or(QString()), row.getDescription(), [this, row] {
      // The handler holds its own copy of the row, so it does not depend on rows_, which the next
      // fill replaces.
      openRow(row);
    });
    rowsColumn_->addWidget(item);
  }
}

// The items come in the order of rows_, one for each row. Widgets waiting for their deferred
// deletion are not among them, as they have already left the layout.
QList<ClickItem*> ContactUsPage::rowItems() const {
  QList<ClickItem*> out;
  if (!rowsColumn_) return out;
  for (int i = 0; i < rowsColumn_->count(); ++i)
    if (auto* c = qobject_cast<ClickItem*>(rowsColumn_->itemAt(i)->widget())) out << c;
  return out;
}

void ContactUsPage::openRow(const ContractMeEntity& row) {
  const QString name = row.name.value_or(QString());
  // A row without a type counts as 0 and is dialled as a telephone number, like any unknown type.
  // Types 2 and 3 call the configured group and ignore the row's own tel, so a server row of type
  // 2 opens the same group as the fixed one.
  switch (row.type.value_or(0)) {
    case 1: goWebViewPage(this, name); break;
    case 2: Utils::callQQ(preSalesQQ(), name); break;
    case 3: Utils::callQQ(afterSalesQQ(), name); break;
    default: Utils::launchTelURL(row.tel.value_or(QString())); break;
  }
}

// ---- system notices ----

namespace {

QueryList<SysNoticeEntity> noticeList() {
  QueryList<SysNoticeEntity> d;
  d.title = QStringLiteral("系统公告");
  d.url = endpoints::account::kNoticeQuerysysnoticelist.url();
  d.accountServer = true;
  d.emptyText = QStringLiteral("当前没有系统公告");
  d.icon = ListItemIcon::circle;
  d.onOpen = [](QueryListPage<SysNoticeEntity>& page, const SysNoticeEntity& row, int) {
    // The whole notice travels in the route, which is why the child page can show it without a
    // request.
    pushRoute(&page, SysNoticeContentRoute{.notice = row});
  };
  return d;
}

}  // namespace

SysNoticeMainPage::SysNoticeMainPage(QWidget* parent) : QueryListPage(noticeList(), parent) {}

// A route without a notice gives an empty record, and the page then opens with blank labels.
SysNoticeChildPage::SysNoticeChildPage(const SysNoticeContentRoute& route, QWidget* parent)
    : FormHostPage(parent), notice_(route.notice.value_or(SysNoticeEntity())) {
  setObjectName(QStringLiteral("SysNoticeChildPage"));
}

BasePresenter* SysNoticeChildPage::createPresenter() { return new BasePagePresenter(); }

// The caller adds a label even for the empty result, so a notice without a date shows a blank line
// between title and content.
QString SysNoticeChildPage::publishedText(const SysNoticeEntity& notice) {
  if (!notice.cdate) return {};
  return QStringLiteral("发布时间：") + Utils::dateToString(*notice.cdate);
}

void SysNoticeChildPage::initState() {
  FormHostPage::initState();
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("system_notice"));
  QVBoxLayout* column = buildPage(this, QStringLiteral("系统公告"), body);
  // Replaces the zero spacing set by buildPage(), as these texts have no row frames to keep them
  // apart.
  column->setSpacing(8);
  column->addWidget(plainLabel(notice_.title.value_or(QString()), 18, true));
  column->addWidget(plainLabel(publishedText(notice_), 12));
  column->addWidget(plainLabel(notice_.content.value_or(QString()), 12));
  column->addStretch(1);
}

// ---- feedback ----

namespace {

// The topics (none) or the messages of one topic.
QueryList<FeedbackEntity> feedbackList(const std::optional<FeedbackEntity>& topic) {
  QueryList<FeedbackEntity> d;
  d.title = topic ? QStringLiteral("问题反馈及回复") : QStringLiteral("问题反馈");
  d.url = topic ? endpoints::account::kFeedbackQuerylist.url() : endpoints::account::kFeedbackQuerysummarylist.url();
  d.accountServer = true;
  d.unpaged = true;
  d.progress = false;
  // A topic whose id is missing is asked for as 0, not as null, because a null id belongs to the
  // topic list.
  const std::optional<qint64> id = topic ? std::optional<qint64>(topic->id.value_or(0)) : std::nullopt;
  // The form holds nothing but the id, and the argument passed in is ignored. The id is captured
  // by value because the declaration outlives this function's parameter.
  d.fields = [id](const Json&) {
    Json f = Json::object();
    f["id"] = id ? Json(*id) : Json();
    return f;
  };
  // The rows' texts name the sender of a topic's messages only.
  d.arrived = [kind = topic ? QStringLiteral("single") : QStringLiteral("summary")](BaseEntity<FeedbackEntity>& answer) {
    // Overwrites the type of every row in the answer, whatever the server put there; an answer
    // without items is left as it is.
    if (answer.items)
      for (FeedbackEntity& r : *answer.items) r.type = kind;
  };
  d.columns = setting_cells::feedback(topic.has_value());
  d.icon = ListItemIcon::circle;
  if (topic) {
    // A topic's messages show their text alone and open nothing.
    d.phoneRow = [](const FeedbackEntity& r) { return std::pair(r.getItem(), QString()); };
    d.onOpen = [](QueryListPage<FeedbackEntity>&, const FeedbackEntity&, int) {};
  } else {
    d.onOpen = [](QueryListPage<FeedbackEntity>& page, const FeedbackEntity& row, int) {
      pushRoute(&page, FeedBackContinueRoute{.topic = row});
    };
  }
  return d;
}

}  // namespace

// Content and id are taken by value, since the coroutine is suspended during the post and must not
// depend on the caller's variables.
QCoro::Task<bool> FeedBackPresenter::feedBackCreate(QString content, std::optional<qint64> id) {
  Json f{{"content", content.toStdString()}};
  f["id"] = id ? Json(*id) : Json();
  auto sending = pageRequest<Json>(endpoints::account::kFeedbackCreate.url(), std::move(f), accountServer());
  const NetResult<BaseEntity<Json>> r = co_await sending;
  if (!r.ok()) co_return false;  // a closed page gets the cancel: its presenter is not touched
  // Asks for the first page again so that the new message shows up. The returned true speaks for
  // the post alone, not for this reload.
  requestData(1);
  co_return true;
}

FeedBackPage::FeedBackPage(QWidget* parent) : QueryListPage(feedbackList(std::nullopt), parent) {
  setObjectName(QStringLiteral("FeedBackPage"));
}

// The base class is given the route's topic directly, because topic_ is not constructed until the
// base is.
FeedBackPage::FeedBackPage(const FeedBackContinueRoute& route, QWidget* parent)
    : QueryListPage(feedbackList(route.topic), parent), topic_(route.topic) {
  setObjectName(QStringLiteral("FeedBackPage1"));
}

QString FeedBackPage::getMenuTitle() { return isTopic() ? QStringLiteral("继续提问") : QStringLiteral("反馈内容"); }

void FeedBackPage::onTapAdd() {
  const QString title = getMenuTitle();
  const QString hint = isTopic() ? QStringLiteral("请填写继续提问内容…") : QStringLiteral("请填写反馈内容…");
  NavigatorUtils::goInputTextPage(this, title, hint, QString(), [this](const QVariant& r) {
    // An invalid result means no text came back, and nothing happens. A valid but empty text does
    // reach send(), which refuses it with a message.
    if (r.isValid()) send(r.toString());
  });
}

void FeedBackPage::send(const QString& text) {
  if (text.isEmpty()) {
    const QString message = isTopic() ? QStringLiteral("内容不能为空") : QStringLiteral("反馈内容不能为空");
    // The presenter only decides how the refusal is shown: a dialog on a tablet, otherwise a
    // toast, which also serves when there is no presenter.
    auto* p = presenterAs<FeedBackPresenter>();
    if (p && p->isTablet) Toast::showDialog(this, message, {});
    else Toast::show(message);
    return;
  }
  auto* p = presenterAs<FeedBackPresenter>();
  if (!p) return;
  // Blanks only count as a message: the text goes as typed.
  const std::optional<qint64> id = isTopic() ? std::optional<qint64>(topic_->id.value_or(0)) : std::nullopt;
  // Wraps the bool task into one without a result for whileOpen(). The lambda captures nothing and
  // takes parameters instead: these are kept in the coroutine's frame, whereas captures would be
  // gone with the lambda object when send() returns.
  auto sending = [](FeedBackPresenter* p, QString text, std::optional<qint64> id) -> QCoro::Task<> {
    auto created = p->feedBackCreate(std::move(text), id);
    co_await created;
  };
  whileOpen(this, sending(p, text, id));
}

}  // namespace tallora
