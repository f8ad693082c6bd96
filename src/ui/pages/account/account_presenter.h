#pragma once

// The requests of the login page: the account login and then the store login, the account
// lookup of a boss's phone number and the withdrawal of a join application. Every request
// carries the presenter's cancel token, which the page's closing cancels.

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/login_response_entity.h"
#include "ui/framework/base_page_presenter.h"

class QWidget;

namespace tallora {

class AccountPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using LoginSuccess = std::function<void(const LoginResponseEntity&)>;

  // Both logins. The outcome reaches one of the callbacks, after its message was shown;
  // neither runs when an update takes over or the request was cancelled.
  QCoro::Task<> login(QWidget* context, QString account, QString password, LoginSuccess onSuccess,
                      ErrorCallback onError);
  // The store login; none when the answer is empty or did not arrive.
  QCoro::Task<NetResult<std::optional<LoginResponseEntity>>> zeltoLogin(std::optional<QString> model = std::nullopt);
  // The account id of a phone number; 0 on any failure (after its message).
  QCoro::Task<> queryAccountByTel(QString tel, std::function<void(qint64 id)> callback);
  // Withdraws a join application; true on success.
  QCoro::Task<> cancelJoinApply(qint64 storeId, qint64 id, std::function<void(bool)> callback);

  // The account-server login form.
  static Json loginForm(const QString& account, const QString& password);

 private:
  void _defaultError(int code, const QString& message, const ErrorCallback& onError);
  QCoro::Task<> storeStep(QString model, LoginSuccess onSuccess, ErrorCallback onError);
};

}  // namespace tallora
