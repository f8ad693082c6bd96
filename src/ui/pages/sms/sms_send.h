#pragma once

// Cloud SMS of the store: the rules every send follows (text length, forbidden words, an
// approved signature, the message count) and the rows an SMS is written with. The mass SMS
// page and the member's SMS action of the card-operation page both send through here.
//
// The count: the carrier adds "【signature】" before and " 拒收请回复R" after the text; up to
// 70 UTF-16 code units make one message, longer texts are split into messages of 67. The
// server is told the total for all numbers, a number listed twice counting twice.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelra/signature_info_entity.h"
#include "core/enums/zelto.h"
#include "core/enums/others.h"
#include "ui/widgets/form_items.h"

class QVBoxLayout;
class QWidget;

namespace tallora {

class BasePagePresenter;

namespace sms {

// The legal notice shown under the rows.
QString legalNotice();
// The text of the row "短信签名审核" for a registration (none: not applied).
QString signatureStatusText(const std::optional<SignatureInfoEntity>& info);
// The approved signature of the session's registration (status 1, not empty); none otherwise.
std::optional<QString> approvedSignature();
// The length the carrier counts, and the messages one number costs at that length.
int countedLength(const QString& signature, const QString& content);
qint64 messagesPerNumber(int countedLength);
// The confirmation before a send of `total` messages to `numbers` numbers.
QString confirmText(int numbers, qint64 total);
// The notice when there is no approved signature, by role.
QString unapprovedText(bool boss);

// The send list: entries with the number as `item`, the member's name as `description`
// and the chosen flag (bool) as `entity`.
bool isChosen(const ObjectItemEntity& entry);
// The entries of a selection whose number is a mobile number, in order.
QList<ObjectItemEntity> validEntries(const QList<ObjectItemEntity>& entries);
// The numbers of the chosen entries, in order.
QStringList chosenNumbers(const QList<ObjectItemEntity>& entries);
// The entries of a past broadcast's numbers ("a,b"), all chosen, as they were sent.
QList<ObjectItemEntity> entriesOfMobile(const std::optional<QString>& mobile);

// The store's signature from the account server into the session, without a message; a
// failure clears it (a closed page leaves it as it was). False when it failed.
QCoro::Task<bool> fetchSignature(BasePagePresenter* presenter);

// The checks, the confirmation, the request and the success tip of one cloud send. Stops
// with a message at the first check that fails; `onSent` runs after the tip has been
// closed; `onGoToSignature` when a boss without an approved signature chooses to apply.
QCoro::Task<> sendCloudSms(BasePagePresenter* presenter, QWidget* context, QStringList numbers, SmsStyle style,
                           QString content, std::function<void()> onSent, std::function<void()> onGoToSignature);
// The same to one member's number, which must be a mobile number.
QCoro::Task<> sendToMember(BasePagePresenter* presenter, QWidget* context, QString tel, SmsStyle style,
                           QString content, std::function<void()> onSent, std::function<void()> onGoToSignature);

// The rows an SMS is written with: send style, signature (shown only), template, the
// signature's review state (boss only) and the text. The entries are keyed as the rows:
// "sms_style", "sms_signature", "sms_template" and "content"; `item` is the label,
// `description` the shown value, `entity` the chosen style.
class SmsForm : public QObject {
  Q_OBJECT
 public:
  // `page` opens the pickers and input pages; `content` is the first text.
  explicit SmsForm(QWidget* page, const QString& content = QString());

  QString content() const;
  void setContent(const QString& text);
  // The chosen style; CLOUD when none was chosen.
  SmsStyle style() const;
  std::optional<ObjectItemEntity> entry(const QString& key) const;
  // The row of an entry ("sms_status" for the review row); none when not shown.
  ClickItem* row(const QString& key) const { return rows_.value(key); }

  // Adds the rows to `col`; gives their labels and widgets in order.
  QList<QPair<QString, QWidget*>> addRows(QVBoxLayout* col);
  // Adds the legal notice in small type.
  QWidget* addNotice(QVBoxLayout* col);
  // The signature and its review state again from the session.
  void refreshSignature();

  void selectSmsStyle();
  void selectSmsTemplate();
  void editContent();
  // The signature page; the rows are refreshed when it returns true.
  void toSettingSignature();

 private:
  void setEntry(const QString& key, const QString& shown);

  QPointer<QWidget> page_;
  QMap<QString, ObjectItemEntity> entries_;
  QMap<QString, QPointer<ClickItem>> rows_;
};

}  // namespace sms
}  // namespace tallora
