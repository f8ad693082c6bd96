#pragma once

// A member of the store: identity, card, balances and debts, points, validity, grade and
// once-card items, with the texts that show a member on screen. The card password digest
// (`passwd`) and the WeChat password (`wxpasswd`) travel on the wire only: no text shows them.

#include <QList>
#include <QMap>
#include <QStringList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/enums/gender.h"
#include "core/enums/zelto.h"

namespace tallora {

struct CustomerEntity : BaseItemEntity {
  // The codec plumbing by hand: `transCustomer` is decoded but never encoded.
  TALLORA_RECORD_SPECIAL_MEMBERS(CustomerEntity, )
  static constexpr const char* kTypeName = "CustomerEntity";
  static const RecordCodec<CustomerEntity>& codec();
  static CustomerEntity fromJson(const Json& j);
  static CustomerEntity fromView(JsonView j);
  static void fromViewInto(CustomerEntity& c, JsonView j);  // c holding its defaults
  static CustomerEntity decodeFields(JsonView j);  // the field table alone
  static void decodeFieldsInto(CustomerEntity& c, JsonView j);
  Json toJson() const;
  std::unique_ptr<BaseItemEntity> clone() const override { return std::make_unique<CustomerEntity>(*this); }
  Json encodeJson() const override { return toJson(); }
  const char* recordTypeName() const override { return kTypeName; }

  std::optional<qint64> bossId;
  std::optional<qint64> storeId;
  std::optional<qint64> sn;
  std::optional<Gender> gender;
  QString name;
  OptionalText identity;
  QString serial;
  OptionalText fingerprint;
  OptionalText passwd;    // MD5 digest of the card password; a secret
  OptionalText wxpasswd;  // a secret
  std::optional<Money> owCharge;
  std::optional<Money> owConsume;
  std::optional<Money> refund;
  std::optional<Money> realRefund;
  std::optional<Money> totalDiscount;
  std::optional<Money> money;
  std::optional<Money> bonus;
  std::optional<Money> totalMoney;
  std::optional<Money> totalBonus;
  OptionalText tel;
  OptionalText location;
  OptionalText address;
  std::optional<qint64> cdate;
  OptionalText remark;
  OptionalText organization;
  OptionalText py;
  OptionalText pinyin;
  std::optional<MemberState> vs;
  std::optional<qint64> points;
  std::optional<qint64> vdate;
  std::optional<qint64> smsPolicy;
  std::optional<qint64> month;
  std::optional<qint64> day;
  std::optional<bool> lunar;
  std::optional<bool> wx;
  std::optional<bool> frozen;
  OptionalText reason;
  std::optional<bool> expired;
  std::optional<qint64> source;
  std::optional<qint64> mpUserId;
  std::optional<bool> binded;
  std::optional<qint64> serverId;
  OptionalText region;
  std::optional<bool> forcePassword;
  std::optional<qint64> ldate;
  std::optional<qint64> flag;
  std::optional<bool> canGetCardCommission;
  std::optional<bool> wxMainCard;
  std::optional<bool> wxhToStorePay;
  OptionalText onceCardInfos;
  OptionalText onceCardInfoDesc;
  OptionalText shopName;
  std::optional<bool> customerExpiredConsume;
  std::optional<qint64> ddate;
  OptionalText dop;
  Box<CustomerGradeEntity> grade;
  OptionalText supplyMoneyDesc;
  std::optional<bool> noPassword;
  std::optional<bool> selected;
  OptionalText type;  // kept as the wire has it; no text depends on it
  std::optional<qint64> todayConsumeCount;
  std::optional<QList<QString>> transInPrintData;
  std::optional<QList<QString>> transOutPrintData;
  qint64 transOutLogId = 0;
  qint64 transInLogId = 0;
  Box<CustomerEntity> transCustomer;  // never encoded

  // --- money, validity and once-card items
  Money getTotalMoney() const;    // money + bonus
  Money getTotalOwMoney() const;  // owConsume + owCharge
  void clearMoney();
  // Expired when `vdate` is above 0 and before yesterday 23:59:59 local time.
  bool judgeExpired() const;
  QString getVdateDesc() const;
  // The store's validity policy for this member's card type.
  qint64 getCustomerExpiredConsume() const;
  bool hasOnceCard() const;
  bool noOnceCard() const;
  // Whether one usable item of the service holds at least `num` tenths of a time.
  bool hasEnoughService(qint64 serviceId, qint64 num = 1) const;
  // Usable times per service (items of one service add up).
  QMap<qint64, double> findOnceCardCount() const;

  // The member's once-card items and their texts.
  QList<OnceCardInfoEntity> getBoundsCounts() const;
  QString getOnceCardInfoDescription() const;
  QString getOnceCardInfoDescriptionWithDetail() const;

  // --- display texts; phone and card numbers pass the display mask
  QString getViewTitle(int form) const;
  QString getViewDescription() const;
  QString findFinance() const;
  // What a once, points or time card holds as findFinance says it; none for a stored-value
  // card.
  std::optional<QString> cardKindFinance() const;
  QString findCardSource() const;
  QString getTitle() const;
  QString getItem() const override;
  QString findSimpleInfo() const;
};

// The argument of the member picker opened with a search.
struct CustomerSearchParams {
  OptionalText searchText;
  OptionalText criteria;
};

}  // namespace tallora
