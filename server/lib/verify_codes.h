#pragma once

// The SMS verification codes the account server "sends": a four-digit code per mobile
// number and purpose, printed on the stand-in's console in place of a text message. A code
// is good for one use within ten minutes and five tries; asking again replaces it, at most
// five codes per number an hour, so that guessing stays at a few dozen tries an hour.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace tallora::standin {

class VerifyCodes {
 public:
  static constexpr int kCodesPerHour = 5;
  static constexpr int kTriesPerCode = 5;

  // A new code for `mobile` and `purpose` (the client's "ct"), from `nowMs` on; nothing when
  // the number had kCodesPerHour codes within the last hour.
  std::optional<QString> issue(const QString& mobile, const QString& purpose, qint64 nowMs);
  // Whether `code` is the one issued for `mobile` and `purpose` and still good; a right
  // code is used up.
  bool take(const QString& mobile, const QString& purpose, const QString& code, qint64 nowMs);

 private:
  struct Issued {
    QString code;
    qint64 issuedMs = 0;
    int wrong = 0;
  };
  QHash<QString, Issued> _codes;
  QHash<QString, QList<qint64>> _issuedAt;  // per number, the times of its codes in the last hour
};

}  // namespace tallora::standin
