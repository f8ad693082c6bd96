#pragma once

// The requests of the login page: the account login and then the store login, the account
// lookup of a boss's phone number and the withdrawal of a join application. Every request
// carries the presenter's cancel token, which the page's closing cancels.

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/login_response_entity.h"
#include "ui/framework/base_page_presenter.h"

class QWidget;

namespace tallora {

class AccountPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // How a sign-in ended.
  struct LoginOutcome {
    std::optional<LoginResponseEntity> answer;  // both logins succeeded
    bool updating = false;                      // an update took over; the login goes no further
  };

  // Both logins. A failure's message has been shown when it completes; a cancelled login
  // (its page closed) gives neither an answer nor an update.
  QCoro::Task<LoginOutcome> login(QWidget* context, QString account, QString password);
  // The store login; none when the answer is empty or did not arrive.
  QCoro::Task<NetResult<std::optional<LoginResponseEntity>>> zeltoLogin(std::optional<QString> model = std::nullopt);
  // The account id of a phone number; 0 on any failure (after its message) or cancel.
  QCoro::Task<qint64> queryAccountByTel(QString tel);
  // Withdraws a join application; true on success, false after a failure's message.
  QCoro::Task<bool> cancelJoinApply(qint64 storeId, qint64 id);

  // The account-server login form.
  static Json loginForm(const QString& account, const QString& password);

 private:
  QCoro::Task<std::optional<LoginResponseEntity>> storeStep(QString model);
};

}  // namespace tallora
