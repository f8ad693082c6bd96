#pragma once

// Linked mode: the PC registers with the relay and carries out what a phone asks for (a
// card number or password typed at the PC, a receipt printed, a text spoken); the same
// class sends those requests at the phone end and turns the PC's answers into events.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/enums/enum_traits.h"
#include "core/socket/communication_item.h"

namespace tallora {

class ReconnectableSocketUtil;

enum class RemoteOperationType { cardInput, passwordInput, unknown };
template <>
struct EnumTraits<RemoteOperationType> {
  static constexpr const char* typeName = "RemoteOperationType";
  static constexpr EnumEntry entries[] = {{"cardInput", nullptr}, {"passwordInput", nullptr}, {"unknown", nullptr}};
};

enum class RemoteOperationStatus { completed, failed };
template <>
struct EnumTraits<RemoteOperationStatus> {
  static constexpr const char* typeName = "RemoteOperationStatus";
  static constexpr EnumEntry entries[] = {{"completed", nullptr}, {"failed", nullptr}};
};

// One event for the phone-side pages.
struct RemoteOperationResponse {
  RemoteOperationType type = RemoteOperationType::unknown;
  RemoteOperationStatus status = RemoteOperationStatus::failed;
  qint64 resultCode = -1;
  std::optional<QString> message;
  std::optional<QString> data;
  std::optional<QString> target;

  Json toJson() const;
};

// What an input dialog of a linked request asks for.
struct InputDialogRequest {
  QString hintText;
  int min = 1;
  int max = -1;
  bool number = false;    // the digits keyboard
  bool password = false;  // the masked field
};

// What linked mode needs of the screens, installed by the client's start-up; unset ones do
// nothing. The data-search services fetch a record by id and print it, or hand it to the
// callback instead.
struct LinkedModeServices {
  // The input dialog over the top page: completes with the confirmed text, none when it
  // closed without one. While it is open `*close` closes this dialog, and only it.
  std::function<QCoro::Task<std::optional<QString>>(InputDialogRequest request,
                                                    std::shared_ptr<std::function<void()>> close)>
      showInputDialog;
  std::function<QCoro::Task<>(qint64 id, std::function<void(const ConsumeEntity&)> callback)> requestDataById;
  std::function<QCoro::Task<>(qint64 id, std::function<void(const SecureLogEntity&)> callback)> requestDateById;
  std::function<QCoro::Task<>(qint64 inId, qint64 outId)> beginQueryAndPrint;
};

// What a consumption announcement says.
struct ConsumeAnnouncement {
  double money = 0;
  std::optional<CustomerEntity> customer;
  bool pointExchange = false;
  std::optional<QList<OnceCardInfoEntity>> onceCardInfos;
  std::optional<QString> onceConsume;
};

namespace remote_command {
constexpr quint32 kHeartbeat = 21, kPcRegister = 22, kPcRegistered = 23, kCardRequest = 24, kPhoneRegistered = 25,
                  kPasswordRequest = 26, kPrintRequest = 28, kCardWanted = 30, kCardWantedTaken = 31,
                  kPasswordWanted = 32, kPasswordWantedTaken = 33, kPrintWanted = 34, kPcCard = 36,
                  kPcPassword = 37, kCardForPhone = 39, kPasswordForPhone = 40, kCommon = 50;
// The name the receive log gives a command; none for codes it does not name.
QString logName(quint32 command);
}  // namespace remote_command

// Which end of the link this client is. Only the PC registers its identity: a phone that
// registered too would take the PC's place at the relay and its requests would come back to
// itself.
enum class LinkRole { pc, phone };

class RemoteOperationInstance : public QObject {
  Q_OBJECT
 public:
  // The store's PC end: registered with the relay while linked mode is on.
  static RemoteOperationInstance& instance();
  // The phone end of the phone page ("/RemoteMain"): its own connection, opened and closed
  // with that page, so that neither touches the PC's.
  static RemoteOperationInstance& phone();
  // Fills the session's openOrCloseRemote and disposeRemote hooks.
  static void installHooks();
  static LinkedModeServices& services();

  // The preference `menu_function_linkage_enable` says whether the link opens or closes.
  QCoro::Task<> openOrCloseRemote();
  // A fresh connection (an open one is closed first); the PC registers on every connection.
  QCoro::Task<> initialize(LinkRole role = LinkRole::pc);
  // Closes the link and ends the operation stream.
  QCoro::Task<> dispose();

  bool initialized() const { return _initialized; }
  // The relay connection is up now.
  bool connected() const;
  bool dialogShowing() const { return _dialogShowing; }
  ReconnectableSocketUtil* socketUtil() const { return _socketUtil; }
  QStringList activePages;
  std::optional<QString> currentActivePage() const;

  // The 8-byte identity header: the account's server id, then the current store's id.
  static QByteArray getDefaultBuffer();

  // Each sends one frame; the failure's text when not initialized or not connected.
  using SendResult = std::optional<QString>;
  SendResult registerRequest();
  SendResult sendCardInputRequest();
  SendResult sendPasswordRequest();
  SendResult sendPrintRequest(const Json& map);
  SendResult postCommon(const Json& map);
  SendResult sendCardNumberInputResponse();
  SendResult sendPasswordInputResponse();
  SendResult sendSerialRequest(const QString& text);
  SendResult sendPasswordInputRequest(const QString& text);

  // The PC's part.
  QCoro::Task<> requestInputSerial();
  QCoro::Task<> requestInputPassword();
  // Throws (JsonTypeError) when "type" is missing.
  void requestPrintData(const Json& map);
  // Throws when "request", or what that request needs, is missing.
  void dealCommonResponse(const Json& map);
  // The data of a consumption announcement; `flag` false takes the consumed once-card items
  // off the member's balances (a linked request passes false).
  static ConsumeAnnouncement speakWithConsumeId(bool flag, const ConsumeEntity& consumption,
                                                const std::optional<CustomerEntity>& customer);

  // Fed by the socket; public so that tests can drive it.
  void _handleReceivedData(const CommunicationItem& frame);

 Q_SIGNALS:
  // The operation stream.
  void operation(const tallora::RemoteOperationResponse& response);
  // The relay connection came up (each reconnection too) or was lost.
  void connectionChanged(bool connected);

 private:
  RemoteOperationInstance() = default;
  SendResult _checkInitialized() const;
  SendResult _send(const CommunicationItem& item);
  void _publish(const RemoteOperationResponse& response);
  void _onConnected();
  QCoro::Task<> _requestInput(bool password);
  QCoro::Task<> _showError(QString message);
  QCoro::Task<> _speakConsume(qint64 consumeId);
  QCoro::Task<> _speakRecharge(qint64 rechargeId);

  ReconnectableSocketUtil* _socketUtil = nullptr;
  bool _initialized = false;
  LinkRole _role = LinkRole::pc;
  bool _controllerOpen = false;
  bool _dialogShowing = false;
  // The relay answered 22 on the current connection: only then is the PC served.
  bool _registered = false;
  // The phone's own request that an answer may complete: 24 card, 26 password, 0 none.
  quint32 _pending = 0;
  std::shared_ptr<std::function<void()>> _closeDialog;
  quint64 _generation = 0;
};

}  // namespace tallora
