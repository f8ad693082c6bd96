/*
 * Runs linked mode between a PC and a phone through a relay: it opens the link, sends requests and
 * answers, and acts on the frames received. As a PC it registers on each connection and then
 * serves card, password, print and speech commands; as a phone it sends requests and publishes the
 * matching answers through the operation signal. Work that takes time runs as detached coroutines,
 * and a generation number, raised by initialize() and dispose(), tells a resumed coroutine that
 * its session has ended.
 */
#include "core/socket/remote_operation_intance.h"

#include <QPointer>

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/entity/json_convert.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/socket/data_util.h"
#include "core/socket/reconnectable_socket_util.h"
#include "core/socket/socket_util.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/when_called.h"

namespace tallora {

using namespace remote_command;

namespace {

// A spoken tip is read as it stands, in one breath.
constexpr qsizetype kMaxTipLength = 200;

Json textOrNull(const std::optional<QString>& t) { return t ? Json(t->toStdString()) : Json(nullptr); }

// A key the request cannot do without.
const Json& need(const Json& map, const char* key) {
  // A key set to null counts as missing. The throw ends the command before anything is printed or
  // spoken.
  auto it = map.find(key);
  if (it == map.end() || it->is_null()) throw JsonTypeError(std::string("missing \"") + key + "\"");
  return *it;
}

// For ids a command may leave out: an absent key and a value that converts to nothing both give 0.
qint64 intOr0(const Json& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end()) return 0;
  return convert<qint64>(*it, key).value_or(0);
}

}  // namespace

// Used for log lines only. A number without a case, such as 24, gets the default name, and this
// has no effect on how its frame is handled.
QString remote_command::logName(quint32 command) {
  switch (command) {
    case 21: return QStringLiteral("心跳包");
    case 22: return QStringLiteral("PC端注册请求");
    case 23: return QStringLiteral("PC端注册响应");
    case 25: return QStringLiteral("移动端注册响应");
    case 30: return QStringLiteral("服务器卡号输入请求");
    case 31: return QStringLiteral("服务器卡号输入响应");
    case 32: return QStringLiteral("服务器密码输入请求");
    case 33: return QStringLiteral("服务器密码输入响应");
    case 34: return QStringLiteral("服务器打印请求");
    case 35: return QStringLiteral("服务器打印响应");
    case 36: return QStringLiteral("PC端通知卡号");
    case 37: return QStringLiteral("PC端通知密码");
    case 38: return QStringLiteral("PC端通知打印结果");
    case 39: return QStringLiteral("服务器通知卡号");
    case 40: return QStringLiteral("服务器通知密码");
    case 41: return QStringLiteral("服务器通知打印结果");
    case 42: return QStringLiteral("注册为短信发送器请求");
    case 43: return QStringLiteral("注册为短信发送器响应");
    case 44: return QStringLiteral("客户端短信发送请求");
    case 45: return QStringLiteral("客户端短信发送响应");
    case 46: return QStringLiteral("短信发送通知结果");
    case 47: return QStringLiteral("短信发送通知进度");
    case 50: return QStringLiteral("通用请求");
    case 51: return QStringLiteral("通用响应");
    case 52: return QStringLiteral("通知通用结果");
    default: return QStringLiteral("未知命令");
  }
}

// Writes all six keys each time, with null for a missing text, so a reader need not test whether a
// key exists.
Json RemoteOperationResponse::toJson() const {
  Json j = Json::object();
  j["type"] = std::string(enumName(type));
  j["status"] = std::string(enumName(status));
  j["resultCode"] = resultCode;
  j["message"] = textOrNull(message);
  j["data"] = textOrNull(data);
  j["target"] = textOrNull(target);
  return j;
}

// Created on first use and never deleted, so no destructor runs during static destruction, when
// the Qt application may already be gone.
RemoteOperationInstance& RemoteOperationInstance::instance() {
  static RemoteOperationInstance* i = new RemoteOperationInstance();
  return *i;
}

// A second object with its own socket, pending request and generation, so the phone's role and the
// PC's can run side by side in one process without sharing link state.
RemoteOperationInstance& RemoteOperationInstance::phone() {
  static RemoteOperationInstance* i = new RemoteOperationInstance();
  return *i;
}

// Shared by both instances. A slot may be empty, so each one is tested before it is called.
LinkedModeServices& RemoteOperationInstance::services() {
  static LinkedModeServices s;
  return s;
}

// The hooks are plain functions that cannot wait, so the coroutines are started detached. They act
// on instance() alone; phone() is not touched.
void RemoteOperationInstance::installHooks() {
  sessionHooks().openOrCloseRemote = [] { runDetached(instance().openOrCloseRemote(), "linked mode switch"); };
  sessionHooks().disposeRemote = [] { runDetached(instance().dispose(), "linked mode close"); };
}

std::optional<QString> RemoteOperationInstance::currentActivePage() const {
  if (activePages.isEmpty()) return std::nullopt;
  return activePages.last();
}

// Only starts the work and returns without waiting for it. Called while linked mode is already on,
// it leads to a new connection, because initialize() closes the old link first.
QCoro::Task<> RemoteOperationInstance::openOrCloseRemote() {
  if (SpUtil::get(Prefs::linkageEnable))
    runDetached(initialize(), "linked mode start");
  else
    runDetached(dispose(), "linked mode close");
  co_return;
}

QCoro::Task<> RemoteOperationInstance::initialize(LinkRole role) {
  // Testing _socketUtil too catches a link whose first connection is still being made, when
  // _initialized is not yet true.
  if (_initialized || _socketUtil) {
    auto closing = dispose();
    co_await closing;
  }
  // Remembered across the wait below. If this call holds 4 and a dispose() comes in while it
  // connects, the member is 5 and this call leaves the state alone.
  const quint64 generation = ++_generation;
  _role = role;
  _controllerOpen = true;
  _registered = false;
  _pending = 0;
  _socketUtil = new ReconnectableSocketUtil(this);
  // The handlers are attached before connect(), which emits connectedToRelay before it returns;
  // attached later, they would miss the first connection and the PC would not register.
  QObject::connect(_socketUtil->socketUtil(), &SocketUtil::received, this,
                   [this](const CommunicationItem& f) { _handleReceivedData(f); });
  QObject::connect(_socketUtil, &ReconnectableSocketUtil::connectedToRelay, this, [this] { _onConnected(); });
  QObject::connect(_socketUtil, &ReconnectableSocketUtil::connectionLost, this, [this] {
    // The relay forgets what this connection asked for: no answer to it can come any more.
    _pending = 0;
    Q_EMIT connectionChanged(false);
  });
  // dispose() deletes the link object, so a guarded pointer tells whether it still exists after
  // the wait.
  QPointer<ReconnectableSocketUtil> link(_socketUtil);
  auto connecting = _socketUtil->connect();
  co_await connecting;
  if (!link || generation != _generation) co_return;
  // Set even when the first attempt failed, since the link keeps retrying by itself. It means that
  // linked mode was started, not that it is connected; connected() answers that.
  _initialized = true;
}

bool RemoteOperationInstance::connected() const { return _socketUtil && _socketUtil->isConnected(); }

void RemoteOperationInstance::_onConnected() {
  // Every connection registers again: the relay forgets a PC whose connection ended.
  _registered = false;
  // Goes through _send() and not registerRequest(), because on the first connection _initialized
  // is still false and the check there would refuse. A phone does not register; its requests carry
  // the identity header themselves.
  if (_role == LinkRole::pc)
    if (const auto error = _send(CommunicationItem(kPcRegister, getDefaultBuffer())))
      qCWarning(lcLink).noquote() << "注册失败: " + *error;
  Q_EMIT connectionChanged(true);
}

QCoro::Task<> RemoteOperationInstance::dispose() {
  // Also while the first connection is still being made: a logoff must not leave it open.
  if (!_initialized && !_socketUtil) co_return;
  // Makes an initialize() that is still connecting, and an input dialog that is still open, drop
  // their results when they resume.
  ++_generation;
  if (_socketUtil) {
    _socketUtil->dispose();
    // Deleted later and not at once, because this can run while the object's own signal handlers
    // or its connect() are still on the way.
    _socketUtil->deleteLater();
    _socketUtil = nullptr;
  }
  // From here on _publish() emits nothing, so listeners get no results of a closed session.
  _controllerOpen = false;
  _initialized = false;
  _registered = false;
  _pending = 0;
  // The dialog's coroutine then resumes, clears the dialog state itself and sends nothing, as the
  // generation has changed.
  if (_closeDialog && *_closeDialog) (*_closeDialog)();
  co_return;
}

// Names the sender to the relay: server id in bytes 0 to 3, store id in bytes 4 to 7, and 0 for
// one that is not known. Server 1 and store 258 give 0, 0, 0, 1, 0, 0, 1, 2. It is built anew for
// each frame, so a changed store takes effect with the next one.
QByteArray RemoteOperationInstance::getDefaultBuffer() {
  qint64 serverId = 0;
  if (GlobalInfo::account && GlobalInfo::account->server) serverId = GlobalInfo::account->server->id.value_or(0);
  const qint64 storeId = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  QByteArray header(8, '\0');
  DataUtil::putIntValue(header, 0, static_cast<quint32>(serverId));
  DataUtil::putIntValue(header, 4, static_cast<quint32>(storeId));
  return header;
}

// In a SendResult no value means success and a text is the reason for the failure, so `if (error)`
// reads as "it failed".
RemoteOperationInstance::SendResult RemoteOperationInstance::_checkInitialized() const {
  if (!_initialized) return QStringLiteral("RemoteOperationManager未初始化，请先调用initialize()");
  return std::nullopt;
}

// Needs only a link object, not _initialized, which lets _onConnected() use it during the first
// connection.
RemoteOperationInstance::SendResult RemoteOperationInstance::_send(const CommunicationItem& item) {
  if (!_socketUtil) return QStringLiteral("未连接到服务器");
  return _socketUtil->socketUtil()->sendItem(item);
}

// Expands to two statements and returns from the function, so it has to be the whole body. `expr`
// is built only after the check has passed.
#define TALLORA_CHECKED_SEND(expr)                      \
  if (auto notReady = _checkInitialized()) return notReady; \
  return _send(expr)

RemoteOperationInstance::SendResult RemoteOperationInstance::registerRequest() {
  TALLORA_CHECKED_SEND(CommunicationItem(kPcRegister, getDefaultBuffer()));
}
RemoteOperationInstance::SendResult RemoteOperationInstance::sendCardInputRequest() {
  if (auto notReady = _checkInitialized()) return notReady;
  auto r = _send(CommunicationItem(kCardRequest, getDefaultBuffer()));
  // Noted only when the frame was sent. One request is remembered at a time: asking for a password
  // next replaces this one, and a card number that arrives after that is ignored.
  if (!r) _pending = kCardRequest;
  return r;
}
RemoteOperationInstance::SendResult RemoteOperationInstance::sendPasswordRequest() {
  if (auto notReady = _checkInitialized()) return notReady;
  auto r = _send(CommunicationItem(kPasswordRequest, getDefaultBuffer()));
  if (!r) _pending = kPasswordRequest;
  return r;
}
RemoteOperationInstance::SendResult RemoteOperationInstance::sendPrintRequest(const Json& map) {
  TALLORA_CHECKED_SEND(CommunicationItem(kPrintRequest, CommunicationItem::jsonPayload(getDefaultBuffer(), map)));
}
RemoteOperationInstance::SendResult RemoteOperationInstance::postCommon(const Json& map) {
  TALLORA_CHECKED_SEND(CommunicationItem(kCommon, CommunicationItem::jsonPayload(getDefaultBuffer(), map)));
}
// The command alone tells the relay that the PC has taken the request, so the payload is empty and
// the frame is 8 bytes long.
RemoteOperationInstance::SendResult RemoteOperationInstance::sendCardNumberInputResponse() {
  TALLORA_CHECKED_SEND(CommunicationItem(kCardWantedTaken));
}
RemoteOperationInstance::SendResult RemoteOperationInstance::sendPasswordInputResponse() {
  TALLORA_CHECKED_SEND(CommunicationItem(kPasswordWantedTaken));
}
// Carries counted text without the identity header, unlike the requests above.
RemoteOperationInstance::SendResult RemoteOperationInstance::sendSerialRequest(const QString& text) {
  TALLORA_CHECKED_SEND(CommunicationItem(kPcCard, CommunicationItem::textPayload(text)));
}
RemoteOperationInstance::SendResult RemoteOperationInstance::sendPasswordInputRequest(const QString& text) {
  TALLORA_CHECKED_SEND(CommunicationItem(kPcPassword, CommunicationItem::textPayload(text)));
}

#undef TALLORA_CHECKED_SEND

// The one place where results are emitted, so closing _controllerOpen silences them all.
void RemoteOperationInstance::_publish(const RemoteOperationResponse& response) {
  if (_controllerOpen) Q_EMIT operation(response);
}

void RemoteOperationInstance::_handleReceivedData(const CommunicationItem& frame) {
  const quint32 c = frame.command;
  // Card numbers typed at the other end and passwords never reach the log.
  const bool secret = c == kPasswordForPhone || c == kPcPassword;
  qCInfo(lcLink).noquote() << "收到命令: " + logName(c) + "，原始数据：" +
                                  (secret ? QStringLiteral("(已隐藏)") : CommunicationItem::byteList(frame.data));
  // Checked before the command, because a frame of any command can carry an error. Counted text is
  // not mistaken for one: its first byte is the top byte of the count, which is 0 for any text
  // that fits into a frame.
  if (const auto error = frame.getErrorInfo()) {
    if (!_controllerOpen) return;
    RemoteOperationResponse failed;
    failed.message = toQString(error->value("message", std::string()));
    _publish(failed);
    runDetached(_showError(*failed.message), "linked mode error");
    return;
  }
  // The PC serves a command only after the relay has confirmed its registration and while the
  // preference is still on. The preference is read for each frame, so switching it off takes
  // effect at once.
  const bool pcServes = _registered && SpUtil::get(Prefs::linkageEnable);
  try {
    switch (c) {
      case kPcRegistered: _registered = true; break;
      case kCardWanted:
        if (pcServes) runDetached(requestInputSerial(), "linked card input");
        break;
      case kPasswordWanted:
        if (pcServes) runDetached(requestInputPassword(), "linked password input");
        break;
      case kPrintWanted:
        if (pcServes) requestPrintData(frame.parseData());
        break;
      case kCommon:
        if (pcServes) dealCommonResponse(frame.parseData());
        break;
      case kCardForPhone:
      case kPasswordForPhone: {
        const quint32 asked = c == kCardForPhone ? kCardRequest : kPasswordRequest;
        // An answer counts only when it fits the request last sent. One that nobody asked for, or
        // a second one for the same request, is dropped here.
        if (_pending != asked) break;
        // Cleared before the text is read, so an answer that cannot be decoded uses up the request
        // too and the user has to ask again.
        _pending = 0;
        RemoteOperationResponse done;
        done.type = c == kCardForPhone ? RemoteOperationType::cardInput : RemoteOperationType::passwordInput;
        done.status = RemoteOperationStatus::completed;
        done.resultCode = 0;
        done.data = frame.parseStr();
        // The page that is active when the answer arrives, which need not be the one that asked.
        done.target = currentActivePage();
        _publish(done);
        break;
      }
      default: break;
    }
  } catch (const std::exception& e) {
    // A payload that cannot be read ends as a published failure and a log line; the link stays
    // open and the next frame is handled as usual.
    const QString why = QString::fromUtf8(e.what());
    qCWarning(lcLink).noquote() << "处理接收数据错误: " + why;
    RemoteOperationResponse failed;
    failed.message = QStringLiteral("处理数据错误: ") + why;
    _publish(failed);
  }
}

// Takes the message by value, because the caller's response is gone by the time the wait below
// ends.
QCoro::Task<> RemoteOperationInstance::_showError(QString message) {
  if (!hooks::hasOverlay()) co_return;
  hooks::toastShow(message);
  auto waiting = delay(1000);
  co_await waiting;
  // Only the tip dialogs close: whatever page or dialog is under them stays.
  hooks::run(uiHooks().toastCancel);
}

QCoro::Task<> RemoteOperationInstance::requestInputSerial() { return _requestInput(false); }
QCoro::Task<> RemoteOperationInstance::requestInputPassword() { return _requestInput(true); }

// Serves both kinds of prompt: acknowledge, speak the prompt, show the dialog, send what was
// typed. Several calls can overlap, since each one waits for its user, and the newest owns
// _closeDialog and _dialogShowing.
QCoro::Task<> RemoteOperationInstance::_requestInput(bool password) {
  // Sent first, and even when no dialog can be shown; a failure is only logged and the prompt
  // still appears.
  if (const auto error = password ? sendPasswordInputResponse() : sendCardNumberInputResponse())
    qCWarning(lcLink).noquote() << "发送失败: " + *error;
  if (!hooks::hasOverlay() || !services().showInputDialog) co_return;
  auto& audio = AudioPlayerUtils::getInstance();
  runDetached(password ? audio.reportInputPassword() : audio.reportInputCardNumberOrPhone(), "linked prompt");
  // A new request replaces a prompt that is still open. The pause gives the old dialog 100 ms to
  // close before the next one is shown.
  if (_dialogShowing && _closeDialog) {
    if (*_closeDialog) (*_closeDialog)();
    auto pause = delay(100);
    co_await pause;
  }
  // Taken just before the dialog opens and compared after it closes, so that a text typed for one
  // session is not sent in another.
  const quint64 generation = _generation;
  InputDialogRequest request;
  request.hintText = password ? QStringLiteral("请输入会员密码") : QStringLiteral("请输入会员卡号或者电话号码");
  request.min = 1;
  request.max = 16;
  request.number = !password;
  request.password = password;
  // Serves twice: showInputDialog gets it as the place for the function that closes the dialog,
  // and its address identifies this call among overlapping ones.
  auto close = std::make_shared<std::function<void()>>();
  _closeDialog = close;
  _dialogShowing = true;
  auto asking = services().showInputDialog(request, close);
  const std::optional<QString> text = co_await asking;
  // A later request closed this dialog and opened its own: that one owns the state now.
  if (_closeDialog != close) co_return;
  _closeDialog.reset();
  _dialogShowing = false;
  // A cancelled dialog, an empty text or a session that has ended sends nothing. The dialog state
  // was reset above, so the next request starts clean in each case.
  if (!text || text->isEmpty() || generation != _generation) co_return;
  if (const auto error = password ? sendPasswordInputRequest(*text) : sendSerialRequest(*text))
    qCWarning(lcLink).noquote() << "发送失败: " + *error;
}

// Picks the print service by `type`; an unknown type does nothing. Only `type` is required, since
// a transfer is named by `inId` and `outId` and has no use for `id`.
void RemoteOperationInstance::requestPrintData(const Json& map) {
  const qint64 id = intOr0(map, "id");
  const QString type = convert<QString>(need(map, "type"), "type").value_or(QString());
  auto& s = services();
  if (type == QLatin1String("consume")) {
    // The empty second argument passes no callback; _speakConsume() passes one to receive the
    // record.
    if (s.requestDataById) runDetached(s.requestDataById(id, {}), "linked consume print");
  } else if (type == QLatin1String("charge")) {
    if (s.requestDateById) runDetached(s.requestDateById(id, {}), "linked recharge print");
  } else if (type == QLatin1String("transfer")) {
    if (s.beginQueryAndPrint)
      runDetached(s.beginQueryAndPrint(intOr0(map, "inId"), intOr0(map, "outId")), "linked transfer print");
  }
}

// Handles the general command by its `request` text. A request that is not known is ignored
// without an error, while a known one that lacks its field throws.
void RemoteOperationInstance::dealCommonResponse(const Json& map) {
  const QString request = convert<QString>(need(map, "request"), "request").value_or(QString());
  if (request == QLatin1String("speakTips")) {
    const Json& msg = need(map, "msg");
    if (!msg.is_string()) throw JsonTypeError("\"msg\" is not a text");
    QString text = toQString(msg.get<std::string>());
    // Cuts a longer tip and leaves a shorter one alone: of 300 UTF-16 units the first 200 are
    // spoken.
    text.truncate(kMaxTipLength);
    hooks::toastSpeak(text);
  } else if (request == QLatin1String("speakWithConsumeId")) {
    const qint64 id = convert<qint64>(need(map, "consumeId"), "consumeId").value_or(0);
    // Tested before the coroutine starts, so nothing is fetched from the server while the voice is
    // off.
    if (AudioPlayerUtils::getInstance().voiceOpen) runDetached(_speakConsume(id), "linked consume announcement");
  } else if (request == QLatin1String("speakWithRechargeId")) {
    const qint64 id = convert<qint64>(need(map, "rechargeId"), "rechargeId").value_or(0);
    if (AudioPlayerUtils::getInstance().voiceOpen) runDetached(_speakRecharge(id), "linked recharge announcement");
  }
}

namespace {

// Turns a failed request into no customer; both announcements then stay silent.
QCoro::Task<std::optional<CustomerEntity>> fetchCustomer(qint64 id) {
  auto loading = DioUtils::instance().fetch<CustomerEntity>(endpoints::kCustomerQuery.url(),
                                                            {.params = Json{{"id", id}}}, false);
  auto answer = co_await loading;
  if (!answer) co_return std::nullopt;
  co_return answer.value().object;
}

}  // namespace

QCoro::Task<> RemoteOperationInstance::_speakConsume(qint64 consumeId) {
  auto& s = services();
  if (!s.requestDataById) co_return;
  // Shared with the callback, which keeps its own reference, so the place it writes to exists for
  // as long as the callback does. It stays empty when no record was delivered, and the
  // announcement ends there.
  auto found = std::make_shared<std::optional<ConsumeEntity>>();
  auto fetching = s.requestDataById(consumeId, [found](const ConsumeEntity& c) { *found = c; });
  co_await fetching;
  if (!*found) co_return;
  auto customerLoading = fetchCustomer((*found)->customerId);
  const auto customer = co_await customerLoading;
  if (!customer) co_return;
  // `false` has the counts used by this consumption taken off the customer's balances before they
  // are announced.
  const ConsumeAnnouncement a = speakWithConsumeId(false, **found, customer);
  auto speaking = AudioPlayerUtils::getInstance().reportConsume(a.money, a.customer, a.onceConsume, a.pointExchange);
  co_await speaking;
}

QCoro::Task<> RemoteOperationInstance::_speakRecharge(qint64 rechargeId) {
  auto& s = services();
  if (!s.requestDateById) co_return;
  auto found = std::make_shared<std::optional<SecureLogEntity>>();
  auto fetching = s.requestDateById(rechargeId, [found](const SecureLogEntity& r) { *found = r; });
  co_await fetching;
  if (!*found) co_return;
  // Refers into `found`, which this coroutine holds until its end, so it stays valid across the
  // waits below.
  const SecureLogEntity& record = **found;
  // A record without a customer asks for id 0.
  auto customerLoading = fetchCustomer(record.customer ? record.customer->id.value_or(0) : 0);
  const auto customer = co_await customerLoading;
  if (!customer) co_return;
  // Filled only for a once card whose record has `fee8`; otherwise reportCharge gets no value
  // here.
  std::optional<QString> onceInfos;
  if (customer->grade && customer->grade->cardType == CardType::ONCE_CARD && record.fee8)
    onceInfos = OnceCardInfoEntity::getOnceInfoDesc(record.fee8, true);
  auto speaking = AudioPlayerUtils::getInstance().reportCharge(record.fee1.value_or(Money()).toYuan(),
                                                               record.fee4.value_or(Money()).toYuan(), *customer,
                                                               onceInfos);
  co_await speaking;
}

// Builds one of two announcements. Without once-card items it gives the money paid and the whole
// customer; with them it gives the service names with their counts and a reduced customer that
// carries the remaining balances.
ConsumeAnnouncement RemoteOperationInstance::speakWithConsumeId(bool flag, const ConsumeEntity& consumption,
                                                                const std::optional<CustomerEntity>& customer) {
  QStringList names;
  QHash<QString, double> totals;
  QList<OnceCardInfoEntity> used;
  for (const auto& line : consumption.consumeDetail) {
    const QString name = line.sname.value_or(QString());
    // The names are kept in a list of their own because a QHash has no order. Lines A 1, B 1, A 2
    // give A 3 and B 1, with A spoken first. Lines without a name are added up under an empty one.
    if (!totals.contains(name)) names << name;
    totals[name] += line.serviceCount;
    used += OnceCardInfoEntity::findOnceInfos(line.onceCardInfos);
  }
  ConsumeAnnouncement a;
  if (used.isEmpty()) {
    // A missing part counts as zero, so a payment made from one source alone still gives the right
    // sum.
    const Money paid = consumption.majorPaymentValue.value_or(Money()) + consumption.secondaryPaymentValue.value_or(Money());
    a.money = paid.toYuan();
    a.customer = customer;
    a.pointExchange = consumption.pointPaymentValue.value_or(0) > 0;
    return a;
  }
  // Only balances above zero are taken. The filter runs before the subtraction, so a balance that
  // this consumption uses up stays in the list with 0.
  QList<OnceCardInfoEntity> balances;
  if (customer)
    for (const auto& b : customer->getBoundsCounts())
      if (b.num.value_or(0) > 0) balances << b;
  // When `flag` is true the balances are reported as the customer record has them.
  if (!flag)
    for (const auto& item : used)
      for (auto& b : balances)
        if (b.serviceId == item.serviceId && b.vTime == item.vTime) {
          // A balance is the same only if service and `vTime` both agree, since one service can
          // have several with different times. The first match takes the whole count, so 10 less 3
          // leaves 7, and an item without a match changes nothing.
          b.num = b.num.value_or(0) - item.num.value_or(0);
          break;
        }
  QStringList parts;
  for (const auto& name : names) parts << name + doubleEx::toStrWithSuffix(totals.value(name)) + QStringLiteral("次");
  a.onceConsume = parts.join(QStringLiteral("、"));
  a.onceCardInfos = balances;
  if (customer) {
    // Starts empty and copies just these fields, so anything else of the customer is absent from
    // this kind of announcement.
    CustomerEntity summary;
    summary.grade = customer->grade;
    summary.owConsume = customer->owConsume;
    summary.points = customer->points;
    summary.vdate = customer->vdate;
    Json infos = Json::array();
    for (const auto& b : balances) infos.push_back(b.toJson());
    // Stored as JSON text, the form this field has in the entity, and holding the balances after
    // the subtraction instead of those in the fetched record.
    summary.onceCardInfos = toQString(dumpJson(infos));
    a.customer = summary;
  }
  return a;
}

}  // namespace tallora
