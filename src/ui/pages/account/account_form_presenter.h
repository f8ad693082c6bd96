#pragma once

// The requests of the account form pages (registration, account log-off, joining a store):
// the SMS code of the account server, and each page's one operation. Every request runs
// under the page's progress dialog and shows its failure the page framework's way.

#include <QString>
#include <qcoro/qcorotask.h>

#include "core/entity/json.h"
#include "ui/framework/base_page_presenter.h"

namespace tallora {

struct ApplicationJoinBindData;

class AccountFormPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // What "ct" tells the account server the code is for.
  enum class CodeUse { registration = 0, joinStore = 3, logOff = 8 };

  explicit AccountFormPresenter(CodeUse use, QObject* parent = nullptr);

  // Asks the account server to send a code to `mobile`; true (after "验证码已发送") when
  // it was sent, false after the failure's message.
  QCoro::Task<bool> getVerifyCode(QString mobile);

  // The device fields the account server asks of registrations and log-offs.
  static Json deviceForm();

 protected:
  // Posts `form` to the account server (else the store server); true on success.
  QCoro::Task<bool> post(QString endpoint, Json form, bool accountServer, CancelToken* token = nullptr);

 private:
  CodeUse use_;
};

class RegisterPresenter : public AccountFormPresenter {
  Q_OBJECT
 public:
  RegisterPresenter() : AccountFormPresenter(CodeUse::registration) {}
  static Json registerForm(const QString& phone, const QString& password, const QString& code);
  QCoro::Task<bool> registerAccount(QString phone, QString password, QString code);
};

class LogoutAccountPresenter : public AccountFormPresenter {
  Q_OBJECT
 public:
  LogoutAccountPresenter() : AccountFormPresenter(CodeUse::logOff) {}
  static Json logoffForm(const QString& account, const QString& password, const QString& code);
  QCoro::Task<bool> logout(QString account, QString password, QString code);
};

class JoinStorePresenter : public AccountFormPresenter {
  Q_OBJECT
 public:
  JoinStorePresenter() : AccountFormPresenter(CodeUse::joinStore) {}
  // The bind's answer: 0 bound, else the refusal's code (9003: the store wants an application).
  QCoro::Task<qint64> applyJoin(ApplicationJoinBindData bind, QString account, QString code);
};

}  // namespace tallora
