/*
 * Lists the broadcasts already sent and composes a new one. The count of this month travels from
 * the server into the presenter, then through the view interface into the provider, whose
 * notification redraws the count line. Sending is one coroutine that checks the text, asks,
 * compares the count with the limit, posts, shows a tip and goes back with the new broadcast as
 * its result. Work that outlasts a wait checks afterwards whether it still applies: the list
 * compares request generations, the sending looks at whether its tip was seen out.
 */
#include "ui/pages/wechat/wx_marketing_pages.h"

#include <QLabel>
#include <algorithm>
#include <QTimer>
#include <QVBoxLayout>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/entity/json_convert.h"
#include "core/utils/clock.h"
#include "core/utils/string_ex.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics_text_field.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

const QString kWxmkEmpty = QStringLiteral("请输入消息内容");
constexpr int kWxmkMaxLength = 300;

}  // namespace

// ---- the list ----

WxKfMarketingListPagePresenter::WxKfMarketingListPagePresenter() {
  order = QStringLiteral("{\"direction\":1,\"field\":\"cdate\"}");
  isShowErrorMsg = false;  // the list says its failures in its own words
}

void WxKfMarketingListPagePresenter::requestDataWithParamCallbackWithErrorCallback(std::optional<Json> params,
                                                                                  int page, Callback onSuccess,
                                                                                  Callback onError) {
  Json form = findMap(std::move(params), page);
  // Taken before the request leaves, so that the answer can later be told from that of a newer
  // request.
  const quint64 generation = beginRequest(page);
  whileOpen(viewAs<BasePage>(), loadBroadcasts(std::move(form), page, generation, std::move(onSuccess), std::move(onError)));
}

QCoro::Task<> WxKfMarketingListPagePresenter::loadBroadcasts(Json form, int page, quint64 generation,
                                                             Callback onSuccess, Callback onError) {
  PageRequestOptions o;
  o.isShow = isShow;
  o.showError = false;
  o.dio = listServer();
  auto loading = pageRequest<WxBroadcastEntity>(getBaseRequestUrl(), std::move(form), std::move(o));
  const NetResult<BaseEntity<WxBroadcastEntity>> r = co_await loading;
  // A cancelled request ends silently: neither callback runs and no message appears.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return;
  // Checked before successes and failures alike, so an overtaken answer neither changes the rows
  // nor shows an error.
  if (isStale(generation)) co_return;
  if (r.ok()) {
    // The callback may destroy this presenter, so the guarded pointer is tested again before
    // loadData touches any member.
    QPointer<ListPagePresenterBase> alive(this);
    if (onSuccess) onSuccess();
    if (alive) loadData(r.value());
    co_return;
  }
  NetError failure = r.error();
  // This code means an empty result here, so it gets a plain toast instead of the general error
  // handling.
  if (failure.code == 9004) {
    Toast::show(QStringLiteral("没有找到营销消息记录"));
    // The rows already shown stay; a first load shows none.
    if (isFirstPage(page) && !items.isEmpty()) {
      if (onError) onError();
      co_return;
    }
  } else {
    // A failure can arrive with code 200; its message is replaced so that the user reads that
    // there is no data.
    if (failure.code == 200) failure.message = QStringLiteral("数据为空");
    DioUtils::_onError(failure, {}, true);
  }
  failed(failure.code, page, isFirstPage(page), onSuccess, onError);
}

WxKfMarketingListPage::WxKfMarketingListPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("WxKfMarketingListPage"));
}

QWidget* WxKfMarketingListPage::createBuildItem(int index) {
  const WxBroadcastEntity* r = rowAt(index);
  // No row at this index means no widget, so the caller has to accept null.
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.title = rowTitle(*r);
  o.description = r->getDescription();
  o.tag = QString();
  // Captures the index and not the row pointer, so the handler keeps no pointer into the list's
  // rows.
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

// ---- one broadcast ----

void WxKfMarketingPagePresenter::initState() {
  BasePagePresenter::initState();
  // After the first frame, so that the progress dialog opens over the page.
  QTimer::singleShot(0, this, [this] {
    // The timer is bound to this presenter and dies with it; the page is tested separately before
    // the query is tied to it.
    if (page()) whileOpen(page(), queryBroadCount());
  });
}

QCoro::Task<> WxKfMarketingPagePresenter::queryBroadCount() {
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  o.showError = false;  // the line stays at 0 and the server decides at the sending
  // Year and month without a separator: March 2025 is asked for as "202503".
  const QString month = Clock::now().toString(QStringLiteral("yyyyMM"));
  auto asking = pageRequest<Json>(endpoints::account::kWxQuerybroadcastcount.url(), Json{{"month", toStd(month)}}, o);
  const NetResult<BaseEntity<Json>> r = co_await asking;
  if (!r.ok()) co_return;
  const std::optional<Json>& answer = r.value().object;
  // An answer without an object, or one that does not convert to a number, counts as 0.
  const qint64 read = answer ? convert<qint64>(*answer).value_or(0) : 0;
  // Clamped while still 64 bits wide, so the narrowing cannot overflow: -3 becomes 0 and 12000
  // becomes 9999.
  count = static_cast<int>(std::clamp<qint64>(read, 0, 9999));
  // The presenter's own count is the one tested before sending; the view only receives a copy to
  // display.
  if (auto* v = viewAs<WxKfMarketingIView>()) v->setBroadCount(count);
}

// The text comes by value because the coroutine outlives the call expression; a reference could
// dangle across the wait.
QCoro::Task<bool> WxKfMarketingPagePresenter::sendMessage(QString text) {
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto sending = pageRequest<Json>(endpoints::account::kWxBroadcast.url(), Json{{"message", toStd(text)}}, o);
  const NetResult<BaseEntity<Json>> r = co_await sending;
  co_return r.ok();
}

WxKfMarketingEditPage::WxKfMarketingEditPage(WxMarketingEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), broadcast_(std::move(route.broadcast)) {
  setObjectName(QStringLiteral("WxKfMarketingEditPage"));
  // Made before the page starts: the notifiers are attached before initState.
  provider_ = new WxKfMarketingProvider(this);
}

ChangeNotifierMap WxKfMarketingEditPage::changeNotifier() {
  // The provider is the page's child: its signal ends with the page.
  return {{provider_.data(), QList<std::function<void()>>{[this] { showCount(); }}}};
}

// Does not touch the label itself: initCount notifies, and the listener from changeNotifier runs
// showCount.
void WxKfMarketingEditPage::setBroadCount(int count) {
  if (provider_) provider_->initCount(count);
}

QString WxKfMarketingEditPage::getActionName() const {
  if (pageMode != kAdd) return QString();
  return hotkey_save() ? StringEx::withCtrlS(QStringLiteral("发送")) : QStringLiteral("发送");
}

// The plain-text twin of the line built in showCount, so the wording of both must change together.
// The 4 is written out in each and is not derived from kMonthlyLimit.
QString WxKfMarketingEditPage::countLine() const {
  const int count = provider_ ? provider_->count() : 0;
  return QStringLiteral("您本月已经发送公众号消息 %1 条，微信允许您每月最多发送 4 条公众号消息。"
                        "用户可以在公众号历史消息中查看您曾经发送的公众号消息。")
      .arg(count);
}

void WxKfMarketingEditPage::initState() {
  BaseUpdateChangeState::initState();
  message = item.content.value_or(QString());
  const bool composing = pageMode == kAdd;

  auto* heading = new FocusText(QStringLiteral("发送微信公众号消息"));
  heading->setStyle(16, QColor(), true);
  heading->setContentsMargins(16, 12, 16, 6);

  // Our own words around a whole number: the two figures in red.
  countLabel_ = new QLabel();
  countLabel_->setTextFormat(Qt::RichText);
  countLabel_->setWordWrap(true);
  countLabel_->setContentsMargins(16, 0, 16, 8);
  countLabel_->setFocusPolicy(Qt::TabFocus);

  SemanticsTextField::Options fo;
  fo.content = message;
  fo.enable = composing;
  fo.maxLines = 5;
  // Keeps message equal to the field; sendBroadcast reads message, not the widget.
  fo.onChange = [this](const QString& text) { message = text; };
  input_ = new SemanticsTextField(kWxmkEmpty, KeyboardType::multiline, kWxmkMaxLength, composing, composing,
                                  QStringLiteral("消息内容"), fo);
  input_->setContentsMargins(16, 0, 16, 0);

  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 12);
  col->setSpacing(0);
  col->addWidget(heading);
  col->addWidget(countLabel_);
  col->addWidget(input_);
  col->addStretch(1);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("微信营销"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
  // Fills the line with the provider's present count; the query only starts after the first frame.
  showCount();
}

void WxKfMarketingEditPage::showCount() {
  // The listener is attached before initState builds the label, so a change may come while there
  // is none.
  if (!countLabel_) return;
  const int count = provider_ ? provider_->count() : 0;
  const QString red = QStringLiteral("<span style=\"color:#F44336\">%1</span>");
  // The inner arg() fills in the number and the outer one wraps it in the red span; the no-break
  // spaces keep a gap around the figure.
  countLabel_->setText(QStringLiteral("您本月已经发送公众号消息") + red.arg(QStringLiteral("&nbsp;%1&nbsp;").arg(count)) +
                       QStringLiteral("条，微信允许您每月最多发送") + red.arg(QStringLiteral("&nbsp;4&nbsp;")) +
                       QStringLiteral("条公众号消息。用户可以在公众号历史消息中查看您曾经发送的公众号消息。"));
  // The label's text holds markup, so the spoken label is set to the plain version.
  Spoken::setLabel(countLabel_, countLine());
}

void WxKfMarketingEditPage::showSending() {
  if (MyButton* b = actionButton()) b->setEnabled(!send_.running());
}

QCoro::Task<> WxKfMarketingEditPage::sendBroadcast() {
  if (pageMode != kAdd || !send_.open()) co_return;  // one post per press; none while one is out
  // Copied before the question opens, so what is posted and returned is the text as it stood at
  // the press.
  const QString text = message;
  if (text.trimmed().isEmpty()) {
    Toast::show(kWxmkEmpty);
    co_return;
  }
  auto* p = presenterAs<WxKfMarketingPagePresenter>();
  if (!p) co_return;
  // Kept in a local across the waits, so that the run lasts until the coroutine leaves by
  // whichever return.
  const auto running = send_.start(this, [this] { showSending(); });
  auto asking = pageAsk(this, QStringLiteral("发送公众号消息"),
                        QStringLiteral("一旦发送不可在本软件中修改或撤销，如果是自有公众号，请到微信后台网页端进行修改或撤"
                                       "销操作，是否确认发送？"));
  const bool yes = co_await asking;
  if (!yes) co_return;
  // With 3 sent this passes, with 4 it stops. A count that could not be read is 0 and passes,
  // leaving the decision to the server.
  if (p->count >= WxKfMarketingPagePresenter::kMonthlyLimit) {
    Toast::show(QStringLiteral("每月最多群发4条消息"));
    co_return;
  }
  auto sending = p->sendMessage(text);
  const bool sent = co_await sending;
  if (!sent) co_return;  // shown; the text stays
  // Reached only once the server has accepted the post, and before the wait for the tip.
  send_.taken();
  // Built here from the sent text and the local clock, not from the server's answer, and handed to
  // the page below as the result.
  WxBroadcastEntity done;
  done.content = text;
  done.cdate = Clock::currentMs();
  auto tip = pageTip(this, QStringLiteral("群发消息发送成功"));
  const bool shown = co_await tip;
  if (!shown) co_return;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(done));
}

}  // namespace tallora
