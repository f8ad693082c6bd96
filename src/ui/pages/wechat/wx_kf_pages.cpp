/*
 * Lists the followers who wrote to the store and, on a tap, opens one follower's conversation,
 * where text and pictures are sent and voice or pictures opened. Presenters talk to the account
 * server. The conversation's rows live in its presenter's list, a model passes the list's changes
 * on to the view, and a delegate measures and paints each row. Work after a `co_await` may find
 * its page closed, so results are checked before members are touched. A new-message event during a
 * load only sets a flag, which the running load turns into one more pass. Clearing a conversation
 * returns a result that removes its row from the followers.
 */
#include "ui/pages/wechat/wx_kf_pages.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/audio/audio_player_utils.h"
#include "core/enums/others.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/client_cache_helper.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/output_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/picked_picture.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/deer_list_view.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

const QString kWxkfSent = QStringLiteral("微信消息发送成功");
const QString kWxkfExpired = QStringLiteral("该多媒体文件已失效");
// QLineEdit counts UTF-16 units, so a character outside the basic plane, such as many emoji, takes
// two of the 200.
constexpr int kWxkfMaxText = 200;

// The media answer: the envelope's head and `data`, the file's bytes as a list of byte values
// (signed, as the server's language writes bytes, or 0 to 255).
class WxKfMediaSink final : public net_detail::AnswerSink {
 public:
  EnvelopeHead envelope;
  QByteArray bytes;

  void beginItems() override {}
  void decodeItem(JsonView) override {}
  // Everything is read into locals and moved into the members at the end, so an answer that throws
  // halfway leaves the members as they were. A missing or null `data` gives empty bytes, not an
  // error.
  void decode(const Json& json) override {
    EnvelopeHead head;
    head.readHead(json);
    QByteArray out;
    const auto it = json.find("data");
    if (it != json.end() && !it->is_null()) {
      if (!it->is_array()) throw JsonTypeError("data: not a list of bytes");
      out.reserve(static_cast<qsizetype>(it->size()));
      for (const Json& v : *it) {
        if (!v.is_number_integer()) throw JsonTypeError("data: not a byte value");
        const qint64 b = v.get<qint64>();
        // Both ways of writing a byte are taken: -1 and 255 each become 0xFF through the mask
        // below, while 256 or -129 rejects the whole answer.
        if (b < -128 || b > 255) throw JsonTypeError("data: not a byte value");
        out.append(static_cast<char>(b & 0xff));
      }
    }
    envelope = std::move(head);
    bytes = std::move(out);
  }
  EnvelopeHead& head() override { return envelope; }
  // Says no even when `bytes` is empty: openMedia() tells that case itself, as an expired file.
  bool isEmptyAnswer() const override { return false; }
};

// Counts the unread messages again, then the boss menu redraws with the count.
QCoro::Task<> wxkfRecount() {
  auto counting = CommonService::queryUnReadKfMessageCount();
  co_await counting;
  EventBus::instance().publish(OperationType::REFRESH_MAIN_BOSS_BODY);
}

}  // namespace

// The result depends on the id alone, which is how openMedia() finds an earlier download again. An
// empty id or one like "a/b" does not match the pattern and becomes 40 hex digits.
QString wxKfMediaFileName(const QString& mediaId) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
  if (plain.match(mediaId).hasMatch()) return mediaId;
  return QString::fromLatin1(QCryptographicHash::hash(mediaId.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// ---- the followers ----

QCoro::Task<ListLoad> WxKfUserMainPagePresenter::load(std::optional<Json> params, int page) {
  Json form = findMap(std::move(params), page);
  // The page number in the form wins over the argument, so the answer is later judged by the page
  // that was really asked for.
  const qint64 posted = form.contains("page") && form["page"].is_number_integer() ? form["page"].get<qint64>() : page;
  // Read and reset in one step: the quiet flag serves a single load, and the next one shows its
  // progress dialog as usual.
  const bool quiet = std::exchange(quietNext_, false);
  // Counted before the request starts, so a message arriving while it runs finds the load under
  // way. loadFollowers() takes it back once the answer is there.
  if (isFirstPage(posted)) ++firstLoads_;
  const quint64 generation = beginRequest(posted);
  auto loading = loadFollowers(std::move(form), posted, generation, quiet);
  co_return co_await loading;
}

void WxKfUserMainPagePresenter::reloadForMessage() {
  if (firstLoads_ > 0) {
    // A flag, not a counter: three messages during one load still give a single further load.
    again_ = true;
    return;
  }
  quietNext_ = true;
  requestData(1);
}

// Sends one page request and sorts its outcome: cancelled, overtaken by a newer request, rows,
// nobody waiting, or failed. The generation and page are passed in because the members may have
// moved on by the time the answer comes.
QCoro::Task<ListLoad> WxKfUserMainPagePresenter::loadFollowers(Json form, qint64 posted, quint64 generation,
                                                               bool quiet) {
  // The presenter can be destroyed while the request is under way; no member may be touched after
  // the await until `self` has been tested.
  QPointer<WxKfUserMainPagePresenter> self(this);
  PageRequestOptions o;
  o.isShow = isShow && !quiet;
  o.showError = false;  // the list tells its own messages
  o.dio = listServer();
  auto loading = pageRequest<WxKfUserEntity>(getBaseRequestUrl(), std::move(form), std::move(o));
  const NetResult<BaseEntity<WxKfUserEntity>> r = co_await loading;
  if (!self) co_return ListLoad::dropped;
  const bool first = isFirstPage(posted);
  // Taken back before the returns below. If a cancelled or overtaken load kept its count,
  // reloadForMessage() would go on setting its flag and start nothing.
  if (first) --firstLoads_;
  // Whatever this answer was, a message that came meanwhile is loaded once more.
  const auto loadAgain = [self] {
    // While another first page is still loading, the flag is left for that one. It is cleared
    // before the new request, so a message arriving during that request can set it again.
    if (!self || self->firstLoads_ > 0 || !self->again_) return;
    self->again_ = false;
    self->quietNext_ = true;
    self->requestData(1);
  };
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return ListLoad::dropped;
  // A newer request has begun since: these rows would overwrite its result, so they are not shown.
  if (isStale(generation)) {
    loadAgain();
    co_return ListLoad::dropped;
  }
  if (r.ok()) {
    // The recount is started and not awaited, so the rows appear without waiting for it.
    whileOpen(viewAs<BasePage>(), wxkfRecount());
    loadData(r.value());
    loadAgain();
    co_return shownBy(self);
  }
  const NetError& failure = r.error();
  // Only page 1 ends here. The same code on a later page means there are no more rows and is
  // handled further down.
  if (failure.code == 9004 && first) {
    // Nobody waiting: the count is 0, and the rows already shown stay.
    GlobalInfo::unreadKfCount = 0;
    EventBus::instance().publish(OperationType::REFRESH_MAIN_BOSS_BODY);
    Toast::show(QStringLiteral("没有新消息"));
    loadAgain();
    co_return ListLoad::dropped;
  }
  notePageFailed(failure.code, posted);
  // A slot connected to this signal may close the page and take the presenter with it, which is
  // why `self` is tested again afterwards.
  Q_EMIT listRequestFailed(static_cast<int>(posted));
  // A further page without rows only ends the paging.
  if (!self) co_return ListLoad::dropped;
  if (!first && (failure.code == 9004 || failure.code == 200)) co_return ListLoad::failed;
  // Reached by a first page, or by a later one that failed for another reason. Code 200 here
  // stands for an answer without rows, so it gets its own text in place of the server's message.
  if (isShowErrorMsg) Toast::show(failure.code == 200 ? QStringLiteral("数据为空") : failure.message);
  loadAgain();
  co_return self ? ListLoad::failed : ListLoad::dropped;
}

WxKfMainPage::WxKfMainPage(QWidget* parent) : BaseMainPageState(parent) { setObjectName(QStringLiteral("WxKfMainPage")); }

void WxKfMainPage::initState() {
  BaseMainPageState::initState();
  if (DeerListView* list = phoneList()) list->stateLayout()->setType(StateType::message);
}

void WxKfMainPage::initEventBus() {
  listen<WechatMessageEvent>([this](const WechatMessageEvent&) {
    if (auto* p = presenterAs<WxKfUserMainPagePresenter>()) p->reloadForMessage();
  });
}

QWidget* WxKfMainPage::createBuildItem(int index) {
  const WxKfUserEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.title = r->getItem();
  o.description = r->getDescription();
  o.tag = QString();
  o.iconData = ListItemIcon::circle;
  // Keeps the index and not `r`, which points into rows that a later load can replace.
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void WxKfMainPage::onTapMenu(const WxKfUserEntity& item, int index) {
  // Copied first, because `item` may refer to the very row that replace() overwrites. The read
  // mark is set in the local list only; nothing is posted here.
  WxKfUserEntity follower = item;
  if (!follower.read.value_or(false)) {
    follower.read = true;
    if (provider.items) provider.items->replace(index, follower);
  }
  whileOpen(this, openConversation(std::move(follower)));
}

QCoro::Task<> WxKfMainPage::openConversation(WxKfUserEntity follower) {
  const QString openId = follower.openId.value_or(QString());
  const WxKfMessageMainRoute route{.openId = openId, .follower = follower};
  auto opening = pagePushAndWait(this, routeText(route), routeArguments(route));
  const std::optional<QVariant> result = co_await opening;
  // The result can be absent or of another type, as when the user just goes back, so its type is
  // compared before the value is read.
  if (!result || result->metaType() != QMetaType::fromType<OperationType>() ||
      result->value<OperationType>() != OperationType::DELETE)
    co_return;
  // The rows may have been loaded again meanwhile: the cleared follower is found by its id.
  for (int i = 0; i < provider.size(); ++i)
    if (provider.at(i)->openId.value_or(QString()) == openId) {
      // The search ends with the first match: after the removal the following rows have moved up
      // and `i` no longer fits them.
      onDeleteCallback(i);
      co_return;
    }
}

void WxKfMainPage::dispose() {
  // The next new-message notice may open the list again.
  ClientCacheHelper::instance().isWxKfPageShow = false;
  BaseMainPageState::dispose();
}

// ---- one conversation: the presenter ----

WxKfUserMessagePagePresenter::WxKfUserMessagePagePresenter(QString id, QObject* parent)
    : BasePagePresenter(parent), openId(std::move(id)) {}

QCoro::Task<bool> WxKfUserMessagePagePresenter::requestData(bool quiet) {
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  o.isShow = !quiet;
  o.showError = false;
  auto loading = pageRequest<WxKfMessageEntity>(endpoints::account::kWxQuerykflist.url(),
                                                Json{{"openid", openId.toStdString()}}, o);
  const NetResult<BaseEntity<WxKfMessageEntity>> r = co_await loading;
  if (!r.ok()) {
    const NetError& failure = r.error();
    // A cancelled request returns false without a message, unlike the other failures.
    if (failure.code == ExceptionHandle::kCancel) co_return false;
    // No messages (any more): an empty conversation, not a failure.
    if (failure.code == 9004 || failure.code == 200) {
      takeMessages({});
      co_return true;
    }
    Toast::show(failure.message);
    co_return false;
  }
  takeMessages(r.value().items.value_or(QList<WxKfMessageEntity>()));
  co_return true;
}

// Rows with equal times keep the order the server gave them, and a row without a time counts as 0:
// times 30, none, 10 come out as none, 10, 30. The whole list is replaced, including rows that
// sendText() had appended locally.
void WxKfUserMessagePagePresenter::takeMessages(QList<WxKfMessageEntity> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const WxKfMessageEntity& a, const WxKfMessageEntity& b) {
    return a.cdate.value_or(0) < b.cdate.value_or(0);
  });
  messages.reset(std::move(rows));
}

// Text and file are each added only when given, and the callers here pass one of them. A file that
// can't be opened ends the call before anything is posted.
QCoro::Task<bool> WxKfUserMessagePagePresenter::sendMessage(QString path, QString format, QString text) {
  FormData form;
  form.add(QStringLiteral("openid"), openId);
  if (!text.isEmpty()) form.add(QStringLiteral("content"), text);
  if (!path.isEmpty()) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      Toast::show(QStringLiteral("图片文件不存在"));
      co_return false;
    }
    FormFile file;
    // Only the file's own name goes out, never its folder.
    file.fileName = upload_detail::uploadFileName(path);
    // A `format` of "png" gives "image/png".
    file.contentType = QByteArrayLiteral("image/") + format.toLatin1();
    file.bytes = f.readAll();
    form.addFile(QStringLiteral("file"), std::move(file));
  }
  // `showError` keeps its default here, unlike in requestData(), and the callers show no message
  // of their own when this returns false.
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  o.data = std::move(form);
  auto sending = pageRequest<Json>(endpoints::account::kWxKf.url(), Json::object(), std::move(o));
  const NetResult<BaseEntity<Json>> r = co_await sending;
  co_return r.ok();
}

// Clears on the server only; `messages` stays as it is, since clear() leaves the page after a
// success.
QCoro::Task<bool> WxKfUserMessagePagePresenter::deleteMessage() {
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto clearing = pageRequest<Json>(endpoints::account::kWxKfdelete.url(), Json{{"openid", openId.toStdString()}}, o);
  const NetResult<BaseEntity<Json>> r = co_await clearing;
  co_return r.ok();
}

QCoro::Task<std::optional<QByteArray>> WxKfUserMessagePagePresenter::queryMediaFile(QString mediaId) {
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  o.cancelToken = cancelToken();
  // Shared, so that this coroutine still holds the sink and can read its bytes after the fetch has
  // filled it.
  auto sink = std::make_shared<WxKfMediaSink>();
  auto fetching = page_detail::fetch(page(), this, endpoints::account::kWxMedia.url(),
                                     Json{{"mediaid", mediaId.toStdString()}}, std::move(o), sink);
  const std::optional<NetError> failed = co_await fetching;
  if (failed) co_return std::nullopt;
  co_return sink->bytes;
}

// ---- the rows and the bubbles ----

WxKfMessageModel::WxKfMessageModel(const ListRows<WxKfMessageEntity>& rows, QObject* parent)
    : QAbstractListModel(parent), rows_(rows) {
  // `rows_` is a reference, not a copy: the list must outlive this model. In the conversation page
  // it belongs to the presenter.
  connect(&rows_, &RowList::changed, this, [this](const RowsChange& c) { follow(c); });
}

void WxKfMessageModel::follow(const RowsChange& c) {
  // The list has changed already: the views hear of it in one step each.
  switch (c.kind) {
    case RowsChange::Kind::reset:
      beginResetModel();
      endResetModel();
      break;
    case RowsChange::Kind::insert:
      // Qt expects the last row inclusive: index 5 with count 3 announces rows 5 to 7.
      beginInsertRows(QModelIndex(), c.index, c.index + c.count - 1);
      endInsertRows();
      break;
    case RowsChange::Kind::update:
      Q_EMIT dataChanged(index(c.index), index(c.index + c.count - 1));
      break;
    case RowsChange::Kind::remove:
      // beginRemoveRows() would have to come before the rows go, and they are gone already, so a
      // removal is told as a reset. The view loses its selection and current row by that.
      beginResetModel();
      endResetModel();
      break;
  }
}

// A flat list: a row has no children, so a valid parent gets 0.
int WxKfMessageModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.size(); }

Qt::ItemFlags WxKfMessageModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString WxKfMessageModel::spokenText(const WxKfMessageEntity& m) {
  return (m.sent.value_or(false) ? QStringLiteral("我说：") : QStringLiteral("他说：")) + m.getTypeDesc() +
         QStringLiteral("，") + m.getDescription();
}

QVariant WxKfMessageModel::data(const QModelIndex& index, int role) const {
  const WxKfMessageEntity* m = rows_.find(index.row());
  if (!m || index.parent().isValid()) return {};
  switch (role) {
    case Qt::DisplayRole: return m->getTypeDesc();
    case Qt::AccessibleTextRole: return spokenText(*m);
    // Only the bubbles that react to a tap have a tooltip.
    case Qt::ToolTipRole: return m->isVoice() || m->isImage() ? QVariant(m->getTypeDesc()) : QVariant();
    case kSentRole: return m->sent.value_or(false);
    case kTimeRole: return m->getDescription();
    default: return {};
  }
}

namespace {
constexpr int kWxkfMargin = 10;     // around each row
constexpr int kWxkfPad = 8;         // inside the bubble
constexpr int kWxkfArrow = 8;       // the arrow's width
constexpr int kWxkfGap = 4;         // between the time and the bubble
constexpr double kWxkfShare = 0.7;  // of the row's width a bubble may take

QFont wxkfTimeFont(const QFont& base) {
  QFont f = base;
  // Three pixels smaller than the text but never below 10: 14 gives 11 and 12 gives 10. A font set
  // in points reports no pixel size, and then 11 is used.
  f.setPixelSize(std::max(10, base.pixelSize() > 0 ? base.pixelSize() - 3 : 11));
  return f;
}
}  // namespace

// Both sizeHint() and paint() take their geometry from here. They must pass the same width, or the
// text would wrap differently from the height reserved for it. The result is relative to a row
// starting at 0,0.
QRect ChatBubble::textRect(const QStyleOptionViewItem& option, const QString& text, bool sent, int width) const {
  // In a row 400 wide the bubble may take 280, which leaves 264 for the text after 8 of padding on
  // each side. In a very narrow row the text still gets 40.
  const int maxText = std::max(40, static_cast<int>(width * kWxkfShare) - 2 * kWxkfPad);
  const QFontMetrics fm(option.font);
  // An empty text is measured as one space, so that its bubble keeps the height of a line. The
  // height of 100000 merely leaves room for wrapping.
  QRect r = fm.boundingRect(QRect(0, 0, maxText, 100000), Qt::TextWordWrap, text.isEmpty() ? QStringLiteral(" ") : text);
  const QFontMetrics tm(wxkfTimeFont(option.font));
  const int top = kWxkfMargin + tm.height() + kWxkfGap + kWxkfPad;
  // A sent text 100 wide in a row of 400 starts at 274; its bubble ends at 382, leaving 8 for the
  // arrow and 10 for the margin. A received text starts at 26.
  const int left = sent ? width - kWxkfMargin - kWxkfArrow - kWxkfPad - r.width() : kWxkfMargin + kWxkfArrow + kWxkfPad;
  return QRect(left, top, r.width(), r.height());
}

QSize ChatBubble::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A row is as wide as the view shows it, so the text wraps where it will be painted.
  const auto* view = qobject_cast<const QAbstractItemView*>(parent());
  // The delegate's parent is the list view. Before the viewport has a width, 400 stands in for it.
  const int width = view && view->viewport()->width() > 0 ? view->viewport()->width() : 400;
  const QRect text = textRect(option, index.data(Qt::DisplayRole).toString(), index.data(WxKfMessageModel::kSentRole).toBool(),
                              width);
  // QRect::bottom() is the last row of pixels inside, hence the 1: text 20 high starting at 36 has
  // its bottom at 55, and the row becomes 74 high.
  return QSize(width, text.bottom() + 1 + kWxkfPad + kWxkfMargin);
}

void ChatBubble::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool sent = index.data(WxKfMessageModel::kSentRole).toBool();
  const QString text = index.data(Qt::DisplayRole).toString();
  const QString time = index.data(WxKfMessageModel::kTimeRole).toString();
  const QRect row = option.rect;
  QRect t = textRect(option, text, sent, row.width()).translated(row.topLeft());
  const QRect bubble = t.adjusted(-kWxkfPad, -kWxkfPad, kWxkfPad, kWxkfPad);
  const QColor fill = sent ? QColor(0x21, 0x96, 0xf3) : QColor(0xee, 0xee, 0xee);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The time above the bubble, on its side.
  const QFont timeFont = wxkfTimeFont(option.font);
  painter->setFont(timeFont);
  painter->setPen(QColor(0x9e, 0x9e, 0x9e));
  const QRect timeBox(row.left() + kWxkfMargin, row.top() + kWxkfMargin, row.width() - 2 * kWxkfMargin,
                      QFontMetrics(timeFont).height());
  painter->drawText(timeBox, (sent ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, time);
  // The bubble with its arrow: after it for the store, before it for the follower.
  QPainterPath path;
  path.addRoundedRect(bubble, 6, 6);
  // The arrow points 16 below the bubble's top, or at its middle when the bubble is lower than 32:
  // a height of 24 gives 12.
  const int ay = bubble.top() + std::min(16, bubble.height() / 2);
  QPolygonF arrow;
  if (sent)
    arrow << QPointF(bubble.right(), ay - 6) << QPointF(bubble.right() + kWxkfArrow, ay) << QPointF(bubble.right(), ay + 6);
  else
    arrow << QPointF(bubble.left(), ay - 6) << QPointF(bubble.left() - kWxkfArrow, ay) << QPointF(bubble.left(), ay + 6);
  path.addPolygon(arrow);
  // QRect::right() lies one pixel inside the edge, so a sent bubble's arrow overlaps the bubble.
  // The default odd-even rule would leave that overlap unpainted.
  path.setFillRule(Qt::WindingFill);
  painter->fillPath(path, fill);
  // A selected row keeps its outline when the focus moves on to the input. The outline reaches 3
  // pixels beyond the bubble and so stays within the row's margin of 10.
  if (option.state & (QStyle::State_HasFocus | QStyle::State_Selected)) {
    painter->setPen(QPen(ThemeUtils::themeMainColor(), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(bubble.adjusted(-3, -3, 3, 3), 8, 8);
  }
  // Back from the smaller time font to the one textRect() measured with; the wrap flag below must
  // match it as well.
  painter->setFont(option.font);
  painter->setPen(sent ? Qt::white : Qt::black);
  painter->drawText(t, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  painter->restore();
}

// ---- one conversation: the page ----

WxKfMessagePage::WxKfMessagePage(WxKfMessageMainRoute route, QWidget* parent)
    : BasePage(parent), openId_(std::move(route.openId)), follower_(std::move(route.follower)) {
  setObjectName(QStringLiteral("WxKfMessagePage"));
}

QString WxKfMessagePage::title() const {
  const QString name = follower_.name.value_or(QString());
  return name.isEmpty() ? QStringLiteral("客服消息") : name;
}

BasePresenter* WxKfMessagePage::createPresenter() { return new WxKfUserMessagePagePresenter(openId_); }

void WxKfMessagePage::initState() {
  BasePage::initState();
  WxKfUserMessagePagePresenter* p = kfPresenter();
  // Without a presenter the page stays without widgets, so `input_` and `list_` remain null.
  if (!p) return;
  // Created before buildMessageList(), which hands the model to the view.
  model_ = new WxKfMessageModel(p->messages, this);
  auto* body = new QWidget();
  auto* bl = new QVBoxLayout(body);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->setSpacing(0);
  bl->addWidget(buildMessageList(), 1);
  bl->addWidget(buildComposer());

  MyAppBar::Options bar;
  bar.title = title();
  bar.actionName = QStringLiteral("清空");
  bar.onPressed = [this] { onClear(); };
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));

  listen<WechatMessageEvent>([this](const WechatMessageEvent&) { reloadForMessage(); });
  // After the page has been laid out, so that the progress dialog opens over it.
  QTimer::singleShot(0, this, [this] {
    // The page may have been closed between this call and the next turn of the event loop.
    if (!mounted()) return;
    // Typing goes into the message at once.
    input_->setFocus();
    whileOpen(this, load(false));
  });
}

QListView* WxKfMessagePage::buildMessageList() {
  list_ = new QListView();
  list_->setObjectName(QStringLiteral("wxKfMessages"));
  list_->setModel(model_);
  // The parent matters: sizeHint() reads the view's width through it.
  list_->setItemDelegate(new ChatBubble(list_));
  list_->setAccessibleName(title());
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // A resize lays the rows out again, so that their texts wrap at the new width.
  list_->setResizeMode(QListView::Adjust);
  list_->setWordWrap(true);
  // Long conversations are laid out in steps, so the first screen shows at once.
  list_->setLayoutMode(QListView::Batched);
  list_->setBatchSize(200);
  list_->setFrameShape(QFrame::NoFrame);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& i) { openMessage(i.row()); });
  // While the rows are laid out in steps the list grows: it stays at its newest row until
  // the user scrolls.
  QScrollBar* scroll = list_->verticalScrollBar();
  connect(scroll, &QScrollBar::rangeChanged, this, [this, scroll](int, int max) {
    if (stickToNewest_) scroll->setValue(max);
  });
  // This signal comes from the user's actions on the bar, not from setValue(), so the handler
  // above doesn't switch itself off.
  connect(scroll, &QScrollBar::actionTriggered, this, [this](int) { stickToNewest_ = false; });
  // Adds the keyboard: Enter on the current row opens it just as a tap does.
  connect(list_, &QListView::activated, this, [this](const QModelIndex& i) { openMessage(i.row()); });
  return list_;
}

QWidget* WxKfMessagePage::buildComposer() {
  input_ = new QLineEdit();
  input_->setPlaceholderText(QStringLiteral("请输入消息内容"));
  input_->setAccessibleName(QStringLiteral("消息内容"));
  input_->setMaxLength(kWxkfMaxText);
  connect(input_, &QLineEdit::returnPressed, this, [this] { onSend(); });
  send_ = new MyButton(QStringLiteral("发送"));
  send_->setToolTip(QStringLiteral("发送"));
  send_->setOnPressed([this] { onSend(); });
  picture_ = new MyButton(QStringLiteral("图片"));
  picture_->setToolTip(QStringLiteral("发送图片"));
  picture_->setSemanticLabel(QStringLiteral("发送图片"));
  picture_->setMinimumWidth(72);
  picture_->setOnPressed([this] {
    // The picker may answer after the page is gone.
    QPointer<WxKfMessagePage> self(this);
    ImagePicker::pickImage(this, [self](const QString& path) {
      if (self) self->sendPicture(path);
    });
  });

  auto* footer = new QWidget();
  footer->setFixedHeight(60);
  auto* fl = new QHBoxLayout(footer);
  fl->setContentsMargins(12, 8, 12, 8);
  fl->addWidget(input_, 1);
  fl->addWidget(send_);
  fl->addWidget(picture_);
  return footer;
}

void WxKfMessagePage::reloadForMessage() {
  if (loading_) {
    again_ = true;
    return;
  }
  whileOpen(this, load(true));
}

// Loads once as asked, then again quietly for as long as messages arrived meanwhile.
// reloadForMessage() and sendPictureFile() test `loading_` first, so that two loads don't run side
// by side.
QCoro::Task<> WxKfMessagePage::load(bool quiet) {
  WxKfUserMessagePagePresenter* p = kfPresenter();
  if (!p) co_return;
  loading_ = true;
  do {
    // Cleared before the request, not after it: a message arriving while it runs sets the flag
    // again and gives another pass.
    again_ = false;
    auto loading = pageAwait(this, p->requestData(quiet));
    const std::optional<bool> loaded = co_await loading;
    if (!loaded) co_return;  // the page closed
    // A failed load leaves the rows and the scroll position alone.
    if (*loaded && !p->messages.isEmpty()) scrollToNewest();
    // The progress dialog had the keyboard: it goes back to the message.
    if (!quiet && input_) input_->setFocus();
    quiet = true;
  } while (again_);
  loading_ = false;
}

void WxKfMessagePage::scrollToNewest() {
  // Once the rows are laid out, the newest is in view.
  stickToNewest_ = true;
  QPointer<QListView> view(list_);
  // Runs on the next turn of the event loop. The flag set above covers what comes later: each
  // laid-out batch enlarges the scroll range, and the bar's handler then moves to the new end.
  QTimer::singleShot(0, this, [view] {
    if (view) view->scrollToBottom();
  });
}

void WxKfMessagePage::onSend() {
  if (!input_ || sending_) return;
  const QString text = input_->text();
  // An empty text would post a bare openid and report "微信消息发送成功" for nothing sent.
  if (text.trimmed().isEmpty()) {
    Toast::show(QStringLiteral("请输入消息内容"));
    return;
  }
  // Posted as typed, outer spaces included; trimming serves only the test above.
  whileOpen(this, sendText(text));
}

QCoro::Task<> WxKfMessagePage::sendText(QString text) {
  WxKfUserMessagePagePresenter* p = kfPresenter();
  if (!p) co_return;
  // One send at a time: a second Enter while the first is under way posts nothing.
  sending_ = true;
  auto sending = pageAwait(this, p->sendMessage(QString(), QString(), text));
  const std::optional<bool> sent = co_await sending;
  if (!sent) co_return;  // the page closed
  sending_ = false;
  if (!*sent) co_return;  // the input keeps its text
  Toast::show(kWxkfSent);
  // The bubble is built here instead of loading the conversation again, with this device's time.
  // The next load replaces it with the server's own row.
  WxKfMessageEntity m;
  m.openId = p->openId;
  m.content = text;
  m.sent = true;
  m.cdate = Clock::currentMs();
  p->messages.append(m);
  // Only what was sent goes: a text typed meanwhile stays.
  if (input_->text() == text) input_->clear();
  scrollToNewest();
}

void WxKfMessagePage::sendPicture(const QString& path) {
  if (sending_) return;
  whileOpen(this, sendPictureFile(path));
}

QCoro::Task<> WxKfMessagePage::sendPictureFile(QString path) {
  WxKfUserMessagePagePresenter* p = kfPresenter();
  if (!p) co_return;
  const auto checked = checkPickedPicture(path);
  if (const QString* why = std::get_if<QString>(&checked)) {
    Toast::show(*why);
    co_return;
  }
  // Refers into `checked`, which lives in the coroutine's frame and so lasts across the await.
  const PickedPicture& picture = std::get<PickedPicture>(checked);
  // Set only after the check, so a refused picture doesn't block later sends.
  sending_ = true;
  auto sending = pageAwait(this, p->sendMessage(picture.path, picture.format, QString()));
  const std::optional<bool> sent = co_await sending;
  if (!sent) co_return;  // the page closed
  sending_ = false;
  if (!*sent) co_return;
  Toast::show(kWxkfSent);
  // sendMessage() reports success only, so there is no media id to build a bubble from and the
  // conversation is loaded. If a load is running already, it is asked for one more pass.
  if (loading_) {
    again_ = true;
    co_return;
  }
  auto reloading = load(false);
  co_await reloading;
}

void WxKfMessagePage::openMessage(int row) {
  WxKfUserMessagePagePresenter* p = kfPresenter();
  const WxKfMessageEntity* m = p ? p->messages.find(row) : nullptr;
  if (!m || (!m->isVoice() && !m->isImage())) return;
  // The message is passed by value, since a reload can replace the rows while the media is being
  // fetched.
  whileOpen(this, openMedia(*m));
}

// Uses the local copy if there is one, otherwise fetches and saves it, then plays or shows the
// file. A later tap on the same media finds the saved copy and needs no request.
QCoro::Task<> WxKfMessagePage::openMedia(WxKfMessageEntity message) {
  const bool voice = message.isVoice();
  const QString mediaId = message.mediaId.value_or(QString());
  const QString name = wxKfMediaFileName(mediaId);
  const QString suffix = voice ? QStringLiteral(".amr") : QStringLiteral(".png");
  if (fetching_.contains(name)) co_return;
  auto finding = pageAwait(this, OutputUtil::findFileByName(name, suffix));
  const std::optional<QString> found = co_await finding;
  if (!found) co_return;
  QString path = *found;
  // findFileByName() gives a path even when no file is there yet; the same path then says where to
  // save.
  if (!QFileInfo::exists(path)) {
    WxKfUserMessagePagePresenter* p = kfPresenter();
    if (!p) co_return;
    fetching_.insert(name);
    auto fetching = pageAwait(this, p->queryMediaFile(mediaId));
    // Two levels: the outer value is missing when the page closed, the inner one when the request
    // failed. Empty bytes mean that the server answered without a file.
    const std::optional<std::optional<QByteArray>> fetched = co_await fetching;
    if (!fetched) co_return;
    // Removed before the returns below, so that a failed or empty fetch can be tried again with
    // another tap.
    fetching_.remove(name);
    const std::optional<QByteArray>& bytes = *fetched;
    if (!bytes) co_return;
    if (bytes->isEmpty()) {
      Toast::show(kWxkfExpired);
      co_return;
    }
    auto saving = pageAwait(this, OutputUtil::save(QFileInfo(path).absolutePath(), name, *bytes, suffix));
    const std::optional<SavedFile> saved = co_await saving;
    if (!saved) co_return;
    if (!saved->ok()) {
      Toast::show(saved->error);
      co_return;
    }
    path = saved->path;
  }
  if (voice) {
    auto playing = pageAwait(this, AudioPlayerUtils::getInstance().playVoice(path));
    const std::optional<bool> started = co_await playing;
    // Silent when `started` has no value, because the page has closed.
    if (started && !*started) Toast::show(QStringLiteral("语音播放失败"));
    co_return;
  }
  // A picture shows only when its content reads as one; a copy that does not is dropped, so
  // that the next tap asks the server again.
  QImageReader reader(path);
  if (reader.read().isNull()) {
    QFile::remove(path);
    Toast::show(kWxkfExpired);
    co_return;
  }
  PickedFiles::grant(path);
  DialogSelectUtils::showImageDialog(this, {path}, {});
}

void WxKfMessagePage::onClear() { whileOpen(this, clear()); }

QCoro::Task<> WxKfMessagePage::clear() {
  auto asking = pageAsk(this, QStringLiteral("清空消息"), QStringLiteral("是否确定要清空与该用户的聊天记录？"));
  const bool yes = co_await asking;
  if (!yes) co_return;
  // Looked up only after the question has been answered, as the page can change while it is open.
  WxKfUserMessagePagePresenter* p = kfPresenter();
  if (!p) co_return;
  auto clearing = p->deleteMessage();
  const bool cleared = co_await clearing;
  // The page and its rows stay as they were when the server did not clear.
  if (!cleared) co_return;
  auto tip = pageTip(this, QStringLiteral("客服消息清空成功"));
  const bool shown = co_await tip;
  if (!shown) co_return;
  // openConversation() waits for exactly this value and then takes the follower's row out of the
  // list.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
