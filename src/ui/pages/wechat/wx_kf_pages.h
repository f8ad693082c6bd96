#pragma once

// WeChat customer service, on the account server: the followers who wrote to the official
// account (WxKfUserMainRoute, paged, unread first as the server orders them) and one follower's
// conversation (WxKfMessageMainRoute{.openId = …, .follower = …}), where the store
// answers with text or a picture, plays voice messages and shows received pictures.
//
// Both reload when a new message arrives (WechatMessageEvent, after the heartbeat's WeChat
// bit): an event while a load runs gives one more load after it, and the conversation's typed
// text stays. The conversation is one list view over the presenter's rows, each row painted
// as a chat bubble, so that thousands of messages open as fast as a few.

#include <QAbstractListModel>
#include <QByteArray>
#include <QSet>
#include <QStyledItemDelegate>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/entity/zelra/wx_kf_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/widgets/list_rows.h"

class QLineEdit;
class QListView;

namespace tallora {

class MyButton;

// The local name of a media file: the media id when it is a plain name
// ([A-Za-z0-9_-]{1,128}), else the SHA-1 hex of its text, so that an id from outside never
// names a path.
QString wxKfMediaFileName(const QString& mediaId);

// ---- the followers ----

class WxKfUserMainPagePresenter : public BaseListPagePresenter<ListIMvpView<WxKfUserEntity>, WxKfUserEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  QString getBaseRequestUrl() override { return endpoints::account::kWxQueryusermessagelist.url(); }
  DioUtils* listServer() override { return &DioUtils::zelraDio(); }
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;
  // A new message: page 1 again without the progress dialog; once more after a first page
  // that is being loaded.
  void reloadForMessage();
  bool isLoadingFirst() const { return firstLoads_ > 0; }

 private:
  QCoro::Task<ListLoad> loadFollowers(Json form, qint64 posted, quint64 generation, bool quiet);

  int firstLoads_ = 0;
  bool again_ = false;
  bool quietNext_ = false;
};

class WxKfMainPage : public BaseMainPageState<WxKfUserEntity> {
  Q_OBJECT
 public:
  explicit WxKfMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("客服消息"); }
  QString getMenuTitle() override { return QString(); }
  QWidget* createBuildItem(int index) override;
  void initEventBus() override;
  // Marks the follower read at once, then opens the conversation; a cleared one leaves.
  void onTapMenu(const WxKfUserEntity& item, int index) override;
  void dispose() override;

 protected:
  void initState() override;
  BasePresenter* createPresenter() override { return new WxKfUserMainPagePresenter(); }

 private:
  QCoro::Task<> openConversation(WxKfUserEntity follower);
};

// ---- one conversation ----

class WxKfUserMessagePagePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  explicit WxKfUserMessagePagePresenter(QString openId, QObject* parent = nullptr);

  const QString openId;
  // The conversation, oldest first; the page's view shows this very list.
  ListRows<WxKfMessageEntity> messages;

  // Loads the whole conversation; false when it failed (shown) or the page closed.
  QCoro::Task<bool> requestData(bool quiet = false);
  // The answer's messages sorted by time, oldest first, into `messages`.
  void takeMessages(QList<WxKfMessageEntity> rows);
  // Posts a text (no `path`) or the picture at `path` (already checked, `format` as read);
  // true on success.
  QCoro::Task<bool> sendMessage(QString path, QString format, QString text);
  QCoro::Task<bool> deleteMessage();
  // The media file's bytes (empty when the answer has none); none when it failed (shown).
  QCoro::Task<std::optional<QByteArray>> queryMediaFile(QString mediaId);
};

// The conversation's rows for the list view: the preview text, and one spoken text per
// bubble ("我说："/"他说：" + preview + "，" + time).
class WxKfMessageModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { kSentRole = Qt::UserRole + 1, kTimeRole };
  explicit WxKfMessageModel(const ListRows<WxKfMessageEntity>& rows, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  static QString spokenText(const WxKfMessageEntity& m);

 private:
  void follow(const RowsChange& change);
  const ListRows<WxKfMessageEntity>& rows_;
};

// One message as a bubble: the store's right-aligned in blue with white text and the arrow
// after it, the follower's left-aligned in light grey with black text and the arrow before;
// the time above in small grey text; a highlight around the bubble that has the focus.
class ChatBubble : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The bubble's text box for a row `width` wide.
  QRect textRect(const QStyleOptionViewItem& option, const QString& text, bool sent, int width) const;
};

class WxKfMessagePage : public BasePage {
  Q_OBJECT
 public:
  explicit WxKfMessagePage(WxKfMessageMainRoute route, QWidget* parent = nullptr);

  QString title() const;
  QListView* list() const { return list_; }
  WxKfMessageModel* model() const { return model_; }
  QLineEdit* input() const { return input_; }
  MyButton* sendButton() const { return send_; }
  MyButton* pictureButton() const { return picture_; }
  WxKfUserMessagePagePresenter* kfPresenter() const { return presenterAs<WxKfUserMessagePagePresenter>(); }
  bool isLoading() const { return loading_; }

  // "发送" and Enter: the input's text; a blank text is not posted.
  void onSend();
  // The picture at `path` (the picker's choice) after the picture check.
  void sendPicture(const QString& path);
  // A tap on a bubble: voice plays, a picture shows, text does nothing.
  void openMessage(int row);
  // "清空": asks, clears on the server and goes back with OperationType::DELETE.
  void onClear();
  // A new message: the conversation loads again (typed text kept).
  void reloadForMessage();

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  // The conversation, newest row last; a row opens its message.
  QListView* buildMessageList();
  // The text field with "发送" and "图片" under the conversation.
  QWidget* buildComposer();
  QCoro::Task<> load(bool quiet);
  QCoro::Task<> sendText(QString text);
  QCoro::Task<> sendPictureFile(QString path);
  QCoro::Task<> openMedia(WxKfMessageEntity message);
  QCoro::Task<> clear();
  void scrollToNewest();

  QString openId_;
  WxKfUserEntity follower_;
  QListView* list_ = nullptr;
  WxKfMessageModel* model_ = nullptr;
  QLineEdit* input_ = nullptr;
  MyButton* send_ = nullptr;
  MyButton* picture_ = nullptr;
  bool loading_ = false;
  bool again_ = false;
  bool sending_ = false;
  bool stickToNewest_ = false;
  QSet<QString> fetching_;  // media being fetched: a second tap waits for the first
};

}  // namespace tallora
