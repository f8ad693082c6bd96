#pragma once

// Filling the session from the two logins. The login page calls these after the account
// server and the store server have answered.

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelto/login_response_entity.h"
#include "core/net/net_result.h"

namespace tallora {

class CancelToken;

class AccountViewModel {
 public:
  // Fills stores, finance, role, the current store and the employee from the store
  // server's login answer, and saves the chosen store's id.
  static void setLoginData(const LoginResponseEntity& loginData);
};

class AccountLogin {
 public:
  // Points the store-server client at the account's server (the account lookup). False,
  // with a message shown, when the account names no usable server address.
  static bool applyAccountServer(const AccountEntity& account);

  // After a successful account login: the account's server as above, then its token is
  // kept as the session token, the account signed in and its notice kept.
  static bool applyAccountLogin(const AccountEntity& account);

  // The store login: "api/auth/login.do" with `console` = the device model (`model`, else
  // deviceModel()) + "-NEW". An answer without a body gives no record; one that is no
  // login record gives 1001.
  static QCoro::Task<NetResult<std::optional<LoginResponseEntity>>> storeLogin(
      CancelToken* cancelToken = nullptr, std::optional<QString> model = std::nullopt);

  // The device model sent in `console`: the model of Device::getAccountDeviceInfo.
  static QString deviceModel();
};

class SessionSwitch {
 public:
  // The store switch: clearStoreData, the new store and its saved id, the store's lists,
  // then `callback`, ChangeShopEvent, the toast (unless `delet`), the main page and the
  // reservation notice. A store that is not in the session's list changes nothing (false).
  // When the store's lists fail to load on the network, the failure's message takes the
  // place of the toast and the result is false.
  static QCoro::Task<bool> changeShop(qint64 storeId, std::function<void()> callback = {}, bool delet = false);

  // The hidden test-mode switch: the account server of the test environment or of
  // production, kept over restarts.
  static void changeTestEnv(bool on);
};

}  // namespace tallora
