#include "lib/api/customer_api.h"

#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/enums/gender.h"
#include "core/enums/zelto.h"
#include <QSet>
#include <algorithm>
#include <cmath>

#include "lib/api/call.h"
#include "lib/api/generic_api.h"
#include "lib/api/maintenance_api.h"
#include "lib/api/password_check.h"
#include "lib/api/rights.h"
#include "lib/api/store_rules.h"
#include "lib/checked_math.h"
#include "lib/criteria.h"
#include "lib/envelope.h"
#include "platform/pinyin/pinyin.h"

namespace tallora::standin {

namespace {

// The member named by `field` of the form, as the caller's chain holds him.
Result<StoredRecord> memberOf(Call& c, const char* field = "id") {
  const auto id = needInt(c.form(), QString::fromLatin1(field), QStringLiteral("会员编号"));
  if (!id) return Failure{id.failure()};
  return ownRecord(c, QStringLiteral("customer"), *id);
}

void saveMember(Call& c, const StoredRecord& row, const Json& record) {
  c.ctx.db.transaction([&] { c.ctx.records.replace(QStringLiteral("customer"), row.id, record); });
}

// A line of the account log ("api/query/…"), for the notices, reprints and the client's
// look-ups after an unknown outcome (bookMemberLog), with the member as the file holds her
// now; the caller's till moves by `tillFen`.
qint64 logEntry(Call& c, Json entry, const char* action, qint64 tillFen = 0) {
  const auto member = c.ctx.records.get(QStringLiteral("customer"), jsonInt(entry, "customerId"));
  Json stored;
  c.ctx.db.transaction(
      [&] { stored = bookMemberLog(c, std::move(entry), action, member ? member->json : Json::object(), tillFen); });
  return jsonInt(stored, "id");
}

// The cash a member operation paid in (`paymentid` cash) or, negative, out.
qint64 cashOfPayment(const Call& c, qint64 fen) {
  return c.form().integer(QStringLiteral("paymentid")).value_or(0) == kCashPayment ? fen : 0;
}

// Sets (with `password`, a digest) or clears one password digest of a member ("passwd" the
// card's, "wxpasswd" the WeChat one). A member who has one must name it as `oldpassword`
// (its digest) to set a new one. The answer names the member only: a digest never travels
// back.
StoreHandler passwordDigest(const char* field) {
  return [field](Call& c) -> Json {
    const auto id = needInt(c.form(), QStringLiteral("id"), QStringLiteral("会员编号"));
    if (!id) return id.failure();
    const auto row = ownRecord(c, *id);
    if (!row) return row.failure();
    Json record = row->json;
    const std::optional<QString> next = c.form().text(QStringLiteral("password"));
    QString result = QStringLiteral("密码清除成功");
    if (next && !next->isEmpty()) {
      const QString old = c.form().text(QStringLiteral("oldpassword")).value_or(QString());
      if (const auto refused = cardPasswordRefusal(c, record, old, QStringLiteral("原密码输入错误"), field))
        return *refused;
      record[field] = toStd(next->trimmed().toLower());
      result = QStringLiteral("密码修改成功");
    } else {
      record[field] = nullptr;
    }
    c.ctx.db.transaction([&] { c.ctx.records.replace(c.module, row->id, record); });
    return changed(c, objectAnswer(Json{{"id", row->id}}, result));
  };
}

}  // namespace

// How many bills the member has on the business day (from 03:00 to 03:00) of `date`, now
// when it is 0.
static Json queryConsumeCount(Call& c) {
  const auto customerId = needInt(c.form(), QStringLiteral("customerId"), QStringLiteral("会员"));
  if (!customerId) return customerId.failure();
  const auto date = intOr(c.form(), QStringLiteral("date"), 0, QStringLiteral("日期"));
  if (!date) return date.failure();
  const QDateTime at = *date > 0 ? QDateTime::fromMSecsSinceEpoch(*date) : c.ctx.now();
  QDateTime from(at.date(), QTime(3, 0));
  if (at < from) from = from.addDays(-1);
  const qint64 start = from.toMSecsSinceEpoch(), end = from.addDays(1).toMSecsSinceEpoch();
  qint64 count = 0;
  for (const auto& r : visibleRows(c, QStringLiteral("consume"))) {
    const qint64 when = jsonInt(r.json, "cdate");
    if (jsonInt(r.json, "customerId") == *customerId && when >= start && when < end) ++count;
  }
  return objectAnswer(count);
}

// ---- card operations on one member

// Reports the card lost (`vs` LOSS) or found again (VALID).
static StoreHandler lossCard(bool unloss) {
  return [unloss](Call& c) -> Json {
    const auto row = memberOf(c);
    if (!row) return row.failure();
    Json record = row->json;
    const bool lost = jsonText(record, "vs") == QLatin1String("LOSS");
    if (unloss != lost) return badRequest(unloss ? QStringLiteral("会员卡未挂失") : QStringLiteral("会员卡已挂失"));
    record["vs"] = unloss ? "VALID" : "LOSS";
    saveMember(c, *row, record);
    return changed(c, objectAnswer(Json{{"id", row->id}}, unloss ? QStringLiteral("会员卡解挂成功") : QStringLiteral("会员卡挂失成功")));
  };
}

// Gives the member a new card number, unique in the chain; `fee` is recorded only.
static Json openCard(Call& c) {
  const auto row = memberOf(c);
  if (!row) return row.failure();
  const auto serial = needText(c.form(), QStringLiteral("serial"), QStringLiteral("会员卡号"));
  if (!serial) return serial.failure();
  const auto fee = fenOr0(c.form(), QStringLiteral("fee"), QStringLiteral("换卡费用"));
  if (!fee) return fee.failure();
  for (const auto& r : visibleRows(c, QStringLiteral("customer")))
    if (r.id != row->id && jsonText(r.json, "serial") == *serial) return badRequest(QStringLiteral("会员卡号已存在"));
  // A first card and a new card are two rights.
  const AllAuth right = jsonText(row->json, "serial").isEmpty() ? AllAuth::vcc : AllAuth::cc;
  if (!memberHolds(c.ctx, c.member, right)) return failure(code::kForbidden, QStringLiteral("无权进行“%1”").arg(enumTitle(right)));
  Json record = row->json;
  record["serial"] = toStd(*serial);
  saveMember(c, *row, record);
  return changed(c, objectAnswer(Json{{"id", row->id}, {"serial", toStd(*serial)}}, QStringLiteral("会员卡换卡成功")));
}

// Moves principal and bonus from `outid` to `inid`. A source with a card password needs its
// digest as `password`. The answer is the source with the vouchers' lines and log ids.
static Json transfer(Call& c) {
  const auto out = memberOf(c, "outid");
  if (!out) return out.failure();
  const auto in = memberOf(c, "inid");
  if (!in) return in.failure();
  if (out->id == in->id) return badRequest(QStringLiteral("不能向自己转账"));
  const auto money = fenOr0(c.form(), QStringLiteral("money"), QStringLiteral("转入本金"));
  if (!money) return money.failure();
  const auto bonus = fenOr0(c.form(), QStringLiteral("bonus"), QStringLiteral("转入赠金"));
  if (!bonus) return bonus.failure();
  Json source = out->json, target = in->json;
  if (const auto refused =
          cardPasswordRefusal(c, source, c.form().text(QStringLiteral("password")).value_or(QString())))
    return *refused;
  const qint64 haveMoney = storedFen(source, "money"), haveBonus = storedFen(source, "bonus");
  if (*money > haveMoney || *bonus > haveBonus) return badRequest(QStringLiteral("转出账户余额不足"));
  if (storedFen(target, "money") + *money > kMaxAmountFen || storedFen(target, "bonus") + *bonus > kMaxAmountFen)
    return badRequest(QStringLiteral("转入账户余额超出上限"));
  source["money"] = yuanOf(haveMoney - *money);
  source["bonus"] = yuanOf(haveBonus - *bonus);
  target["money"] = yuanOf(storedFen(target, "money") + *money);
  target["bonus"] = yuanOf(storedFen(target, "bonus") + *bonus);
  auto text = [](const char* label, const Json& m) { return toStd(QString::fromUtf8(label) + jsonText(m, "name") + QStringLiteral("(") + jsonText(m, "serial") + QStringLiteral(")")); };
  auto amounts = [&](const char* label) {
    return toStd(QString::fromUtf8(label) + QString::number(yuanOf(*money)) + QStringLiteral("元，赠金") +
                 QString::number(yuanOf(*bonus)) + QStringLiteral("元"));
  };
  const Json outLines = Json::array({"会员转账凭证（转出）", text("转出会员：", source), text("转入会员：", target), amounts("转出本金")});
  const Json inLines = Json::array({"会员转账凭证（转入）", text("转入会员：", target), text("转出会员：", source), amounts("转入本金")});
  saveMember(c, *out, source);
  saveMember(c, *in, target);
  const qint64 outLog = logEntry(c,
                                 Json{{"customerId", out->id},
                                      {"type", "TRANSFER_OUT"},
                                      {"money", -yuanOf(*money)},
                                      {"bonus", -yuanOf(*bonus)},
                                      {"transferPrintData", outLines}},
                                 "TRANSFEROUT");
  const qint64 inLog = logEntry(c,
                                Json{{"customerId", in->id},
                                     {"type", "TRANSFER_IN"},
                                     {"money", yuanOf(*money)},
                                     {"bonus", yuanOf(*bonus)},
                                     {"transferPrintData", inLines}},
                                "TRANSFERIN");
  Json answer = source;
  answer.erase("passwd");
  answer.erase("wxpasswd");
  answer["transOutPrintData"] = outLines;
  answer["transInPrintData"] = inLines;
  answer["transOutLogId"] = outLog;
  answer["transInLogId"] = inLog;
  return changed(c, objectAnswer(answer, QStringLiteral("会员转账成功")));
}

// The SMS about a transfer; only recorded.
static Json transferSms(Call& c) {
  const auto out = memberOf(c, "outid");
  if (!out) return out.failure();
  const auto in = memberOf(c, "inid");
  if (!in) return in.failure();
  c.ctx.records.create(QStringLiteral("noticepost"), c.storeId, c.cloudId,
                       Json{{"endpoint", "customer/transfersms"}, {"outid", out->id}, {"inid", in->id},
                            {"money", toStd(c.form().text(QStringLiteral("money")).value_or(QString()))}});
  return okEnvelope(QStringLiteral("短信发送成功"));
}

// Gives the member another card type of the chain.
static Json updateMemberGrade(Call& c) {
  const auto row = memberOf(c);
  if (!row) return row.failure();
  const auto gradeId = needInt(c.form(), QStringLiteral("gradeid"), QStringLiteral("会员卡类型"));
  if (!gradeId) return gradeId.failure();
  const auto grade = ownRecord(c, QStringLiteral("grade"), *gradeId);
  if (!grade) return grade.failure();
  Json record = row->json;
  record["grade"] = grade->json;
  saveMember(c, *row, record);
  return changed(c, objectAnswer(Json{{"id", row->id}}, QStringLiteral("会员卡类型修改成功")));
}

// Pays back a consumption debt (`ow` 0) or a recharge debt (1) by `money`; `realpay` was paid.
static Json repay(Call& c) {
  const auto row = memberOf(c);
  if (!row) return row.failure();
  const auto ow = needInt(c.form(), QStringLiteral("ow"), QStringLiteral("还款类型"));
  if (!ow) return ow.failure();
  if (*ow != 0 && *ow != 1) return badRequest(QStringLiteral("还款类型无效"));
  const auto money = needFen(c.form(), QStringLiteral("money"), QStringLiteral("还款金额"));
  if (!money) return money.failure();
  const auto paid = fenOr0(c.form(), QStringLiteral("realpay"), QStringLiteral("本次还款"));
  if (!paid) return paid.failure();
  if (const auto payment = knownPayment(c, c.form().integer(QStringLiteral("paymentid")).value_or(0)); !payment)
    return payment.failure();
  const char* key = *ow == 0 ? "owConsume" : "owCharge";
  Json record = row->json;
  const qint64 debt = storedFen(record, key);
  if (*money > debt) return badRequest(QStringLiteral("还款金额不能大于欠款金额"));
  if (!tillTakes(c, cashOfPayment(c, *paid))) return tillFull();
  record[key] = yuanOf(debt - *money);
  saveMember(c, *row, record);
  const qint64 paymentId = c.form().integer(QStringLiteral("paymentid")).value_or(0);
  logEntry(c,
           Json{{"customerId", row->id},
                {"type", "REPAY"},
                {"money", yuanOf(*money)},
                {"realpay", yuanOf(*paid)},
                {"fee2", yuanOf(*paid)},
                {"paymentId", paymentId}},
           *ow == 0 ? "BACKCONSUME" : "BACKCHARGE", cashOfPayment(c, *paid));
  return changed(c, objectAnswer(Json{{"id", row->id}}, QStringLiteral("还款成功")));
}

// Refund (`onlyBackMoney` true: the money goes to zero, the answer is the log id) or delete
// (the member is marked deleted and leaves the lists).
static Json deleteOrRefund(Call& c) {
  const auto row = memberOf(c);
  if (!row) return row.failure();
  Json record = row->json;
  if (storedFen(record, "owConsume") > 0) return badRequest(QStringLiteral("消费欠款未结清"));
  if (storedFen(record, "owCharge") > 0) return badRequest(QStringLiteral("充值欠款未结清"));
  const bool refund = c.form().text(QStringLiteral("onlyBackMoney")).value_or(QString()) == QLatin1String("true");
  if (!refund) return deleteRecord(c);
  const auto amount = fenOr0(c.form(), QStringLiteral("money"), QStringLiteral("实退金额"));
  if (!amount) return amount.failure();
  const qint64 paymentId = c.form().integer(QStringLiteral("paymentid")).value_or(0);
  if (const auto payment = knownPayment(c, paymentId); !payment) return payment.failure();
  // A cash refund is paid out of the till.
  const qint64 cashOut = cashOfPayment(c, *amount);
  if (!tillHolds(c, cashOut)) return tillShortfall(QStringLiteral("退费"));
  const qint64 principal = storedFen(record, "money"), gift = storedFen(record, "bonus");
  for (const char* k : {"money", "bonus", "realRefund", "totalDiscount", "refund"}) record[k] = 0.0;
  saveMember(c, *row, record);
  const qint64 log = logEntry(c,
                              Json{{"customerId", row->id},
                                   {"type", "REFUND"},
                                   {"money", -yuanOf(*amount)},
                                   {"fee0", yuanOf(principal + gift)},
                                   {"fee1", -yuanOf(principal)},
                                   {"fee2", yuanOf(*amount)},
                                   {"fee3", 0.0},
                                   {"fee4", -yuanOf(gift)},
                                   {"paymentId", paymentId},
                                   {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))}},
                              "BACKMONEY", -cashOut);
  return changed(c, objectAnswer(log, QStringLiteral("退费成功")));
}

// The member account log names its action; filters name it by position.
static const EnumFields& accountLogEnums() {
  static const EnumFields enums{{QStringLiteral("action"), enumNames<CustomerActionType>()}};
  return enums;
}

// The store's member account log under the list's criteria, of the card type `gradeId` and
// of the member `customerid` when given. With `nvm` 1 each entry names its member as the
// member list holds it now (an entry keeps the member as booked otherwise). With `total` 1 a
// first page (1, or -1 for all) begins with the totals row (id 0): the rows' action and their
// amounts, gifts and debts summed over every entry found. Asked with `xls`, the rows become
// the workbook.
static Json accountLogs(Call& c) {
  if (asksDeleted(c)) return deletedRecords(c);  // the maintenance page's deleted entries
  const qint64 grade = c.form().integer(QStringLiteral("gradeId")).value_or(0);
  const auto member = intOr(c.form(), QStringLiteral("customerid"), 0, QStringLiteral("会员"));
  if (!member) return member.failure();
  const auto current = intOr(c.form(), QStringLiteral("nvm"), 0, QStringLiteral("nvm"), 0, 1);
  if (!current) return current.failure();
  QList<Json> rows;
  for (auto& log : c.ctx.records.list(QStringLiteral("query"), storeScope(c))) {
    const Json booked = log.json.value("customer", Json::object());
    const qint64 memberId = jsonInt(log.json, "customerId", jsonInt(booked, "id"));
    if (grade > 0 && jsonInt(log.json, "gradeId") != grade && jsonInt(booked.value("grade", Json::object()), "id") != grade)
      continue;
    if (*member > 0 && memberId != *member) continue;
    if (*current == 1 && memberId > 0 && booked.is_object() && !booked.empty())
      if (const auto now = c.ctx.records.get(QStringLiteral("customer"), memberId); now && now->cloudId == c.cloudId)
        log.json["customer"] = now->json;
    rows.append(std::move(log.json));
  }
  Json answer = listAnswer(c, rows, &accountLogEnums());
  const qint64 page = c.form().integer(QStringLiteral("page")).value_or(1);
  if (c.form().integer(QStringLiteral("total")).value_or(0) != 1 || !answer.contains("items") ||
      (page != 1 && page != -1))
    return answer;
  QString error;
  const auto criteria = Criteria::parse(c.form().text(QStringLiteral("criteria")).value_or(QString()), &error);
  if (!criteria) return answer;  // the list answer has refused it already
  qint64 fee1 = 0, fee4 = 0, fee5 = 0;
  for (const Json& log : rows) {
    if (!criteria->matches(log, &accountLogEnums())) continue;
    fee1 += storedFen(log, "fee1");
    fee4 += storedFen(log, "fee4");
    fee5 += storedFen(log, "fee5");
  }
  Json& items = answer["items"];
  items.insert(items.begin(), Json{{"id", 0},
                                   {"action", items.front().value("action", Json())},
                                   {"fee1", yuanOf(fee1)},
                                   {"fee4", yuanOf(fee4)},
                                   {"fee5", yuanOf(fee5)}});
  return answer;
}

// The store's once-card logs within [start, end) (epoch milliseconds), newest first.
static Json onceCardLogs(Call& c) {
  const qint64 start = c.form().integer(QStringLiteral("start")).value_or(0);
  const qint64 end = c.form().integer(QStringLiteral("end")).value_or(0);
  QList<Json> rows;
  for (auto& log : c.ctx.records.list(QStringLiteral("oncecardlog"), storeScope(c))) {
    const qint64 at = jsonInt(log.json, "cdate");
    if (at >= start && at < end) rows.append(std::move(log.json));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Json& a, const Json& b) { return jsonInt(a, "cdate") > jsonInt(b, "cdate"); });
  return listAnswer(c, std::move(rows));
}

const EnumFields& memberEnums() {
  static const EnumFields enums{{QStringLiteral("gender"), enumNames<Gender>()},
                                {QStringLiteral("vs"), enumNames<MemberState>()}};
  return enums;
}

// Clears the points of one member (`id`), of the members a `criteria` finds (right csp), or
// of every member when `password` is the caller's password digest (right cap).
static Json resetPoints(Call& c) {
  QList<StoredRecord> rows;
  if (c.form().text(QStringLiteral("id"))) {
    if (!memberHolds(c.ctx, c.member, AllAuth::cp)) return failure(code::kForbidden, QStringLiteral("无权进行“%1”").arg(enumTitle(AllAuth::cp)));
    const auto row = memberOf(c);
    if (!row) return row.failure();
    rows << *row;
  } else if (const auto text = c.form().text(QStringLiteral("criteria"))) {
    if (!memberHolds(c.ctx, c.member, AllAuth::csp)) return failure(code::kForbidden, QStringLiteral("无权进行“%1”").arg(enumTitle(AllAuth::csp)));
    QString error;
    const auto criteria = Criteria::parse(*text, &error);
    if (!criteria || text->trimmed().isEmpty()) return badRequest(QStringLiteral("查询条件无效"));
    for (const auto& r : visibleRows(c, QStringLiteral("customer")))
      if (criteria->matches(r.json, &memberEnums())) rows << r;
  } else {
    const auto digest = needText(c.form(), QStringLiteral("password"), QStringLiteral("老板账号密码"));
    if (!digest) return digest.failure();
    if (const auto refused = lacking(c, AllAuth::cap)) return *refused;
    if (const auto refused = accountPasswordRefusal(c, *digest)) return *refused;
    rows = visibleRows(c, QStringLiteral("customer"));
  }
  c.ctx.db.transaction([&] {
    for (const auto& r : rows) {
      Json record = r.json;
      record["points"] = 0;
      c.ctx.records.replace(QStringLiteral("customer"), r.id, record);
    }
  });
  return changed(c, objectAnswer(Json{{"count", rows.size()}}, QStringLiteral("会员积分清除成功")));
}

// The members of the store (`searchStoreId`) or of the whole chain, for the export; no
// digests.
static Json exportMembers(Call& c) {
  if (memberRole(c.ctx, c.member) != RoleEnum::BOSS)
    return failure(code::kForbidden, QStringLiteral("只有老板可以导出会员"));
  const qint64 store = c.form().integer(QStringLiteral("searchStoreId")).value_or(0);
  QList<Json> out;
  for (const auto& r : visibleRows(c, QStringLiteral("customer"))) {
    if (store > 0 && jsonInt(r.json, "storeId", store) != store) continue;
    Json m = r.json;
    m.erase("passwd");
    m.erase("wxpasswd");
    out << m;
  }
  return listAnswer(c, out, &memberEnums());
}

// Cards for one organisation: `count` members from the card number `serial` on, numbered
// consecutively with the width of `serial` (`avoid`: numbers with a 4 are skipped), one
// grade, the same first balance. No number may be taken already. At most kMaxCardsAtOnce
// cards a request, and the work stays in proportion to them.
constexpr qint64 kMaxCardsAtOnce = 500;

// The first number from `n` on whose decimal digits hold no 4: the leftmost 4 becomes a 5
// and every digit after it a 0, so that a run of numbers with a 4 costs one step.
static qint64 nextWithoutFour(qint64 n) {
  const QString digits = QString::number(n);
  const qsizetype four = digits.indexOf(QLatin1Char('4'));
  if (four < 0) return n;
  const QString next = digits.left(four) + QLatin1Char('5') + QString(digits.size() - four - 1, QLatin1Char('0'));
  return next.toLongLong();
}

static Json createArray(Call& c) {
  const auto organization = needText(c.form(), QStringLiteral("organization"), QStringLiteral("单位名称"));
  if (!organization) return organization.failure();
  const auto serial = needText(c.form(), QStringLiteral("serial"), QStringLiteral("起始卡号"));
  if (!serial) return serial.failure();
  const auto count = needInt(c.form(), QStringLiteral("count"), QStringLiteral("开卡数量"));
  if (!count) return count.failure();
  const auto grade = needInt(c.form(), QStringLiteral("gradeid"), QStringLiteral("会员卡类型"));
  if (!grade) return grade.failure();
  const auto money = fenOr0(c.form(), QStringLiteral("money"), QStringLiteral("充值金额"));
  if (!money) return money.failure();
  const auto bonus = fenOr0(c.form(), QStringLiteral("bonus"), QStringLiteral("赠送金额"));
  if (!bonus) return bonus.failure();
  bool digits = !serial->isEmpty() && serial->size() <= 18;
  for (const QChar ch : *serial) digits = digits && ch.isDigit();
  if (!digits) return badRequest(QStringLiteral("起始卡号只能是数字"));
  if (*count < 1 || *count > kMaxCardsAtOnce)
    return badRequest(QStringLiteral("请输入正确的开卡数量（1至%1张）").arg(kMaxCardsAtOnce));
  const auto gradeRow = knownGrade(c, *grade);
  if (!gradeRow) return gradeRow.failure();
  if (const auto payment = knownPayment(c, c.form().integer(QStringLiteral("paymentid")).value_or(0)); !payment)
    return payment.failure();
  const bool avoid = c.form().text(QStringLiteral("avoid")) == QStringLiteral("true");
  QSet<QString> taken;
  for (const auto& r : visibleRows(c, QStringLiteral("customer"))) taken.insert(jsonText(r.json, "serial"));
  QStringList serials;
  // Eighteen digits (and a few steps past them, refused) stay far inside 64 bits.
  for (qint64 n = serial->toLongLong(); serials.size() < *count; ++n) {
    if (avoid) n = nextWithoutFour(n);
    const QString s = QStringLiteral("%1").arg(n, int(serial->size()), 10, QLatin1Char('0'));
    if (s.size() > 18) return badRequest(QStringLiteral("卡号超出范围"));
    if (taken.contains(s)) return badRequest(QStringLiteral("会员卡号已存在：") + s);
    serials << s;
  }
  Json gradeJson = gradeRow->json;
  gradeJson["id"] = gradeRow->id;
  c.ctx.db.transaction([&] {
    for (const QString& s : serials)
      c.ctx.records.create(QStringLiteral("customer"), c.storeId, c.cloudId,
                           Json{{"name", toStd(*organization)},
                                {"organization", toStd(*organization)},
                                {"serial", toStd(s)},
                                {"tel", ""},
                                {"gender", "SECRET"},
                                {"grade", gradeJson},
                                {"money", yuanOf(*money)},
                                {"bonus", yuanOf(*bonus)},
                                {"points", 0},
                                {"vdate", 0},
                                {"smsPolicy", 1},
                                {"vs", "VALID"},
                                {"storeId", c.storeId},
                                {"bossId", c.cloudId},
                                {"shopName", c.store.value("shopName", Json(""))},
                                {"cdate", c.ctx.nowMs()}});
  });
  return changed(c, objectAnswer(Json{{"count", serials.size()}, {"first", toStd(serials.first())}, {"last", toStd(serials.last())}},
                                 QStringLiteral("单位集体开卡成功")));
}

// The end date a validity change gives (`field` one of the CustomerTerm names, `term` a count
// of months or days, or the epoch milliseconds of TIMESTAMP), counted from `vdate` or now;
// 4000 for an unknown kind or a term out of range, `vdate` unchanged for NONE.
static Result<qint64> vdateAfter(Call& c, const QString& field, qint64 vdate) {
  constexpr qint64 kMaxMonths = 1200, kMaxDays = 36'600, kYear3000Ms = 32'503'680'000'000LL;
  const QDateTime base = vdate > 0 ? QDateTime::fromMSecsSinceEpoch(vdate) : c.ctx.now();
  if (field == QLatin1String("FOREVER")) return qint64(0);
  if (field == QLatin1String("NONE")) return vdate;
  const bool months = field == QLatin1String("MONTH"), days = field == QLatin1String("DAY");
  if (!months && !days && field != QLatin1String("TIMESTAMP")) return badRequest(QStringLiteral("有效期类型无效"));
  const auto term = months
                        ? needInt(c.form(), QStringLiteral("term"), QStringLiteral("有效期"), -kMaxMonths, kMaxMonths)
                    : days ? needInt(c.form(), QStringLiteral("term"), QStringLiteral("有效期"), -kMaxDays, kMaxDays)
                           : needInt(c.form(), QStringLiteral("term"), QStringLiteral("有效期"), 0, kYear3000Ms);
  if (!term) return term;
  if (months) return base.addMonths(static_cast<int>(*term)).toMSecsSinceEpoch();
  if (days) return base.addDays(*term).toMSecsSinceEpoch();
  return *term;
}

// The member fields only their own operations change: balances and debts (recharge,
// checkout, transfer, repayment, refund), points (give, clear, checkout), validity, the
// card's passwords, its state and grade.
static const char* const kGuardedMemberFields[] = {"money",     "bonus",   "totalMoney", "totalBonus",    "owCharge",
                                                   "owConsume", "refund",  "realRefund", "totalDiscount", "points",
                                                   "vdate",     "passwd",  "wxpasswd",   "onceCardInfos", "vs",
                                                   "grade",     "storeId", "bossId",     "shopName"};

// A new member from `customer` (JSON): a free card number, a grade of the chain, the
// validity from `field` and `term` counted from today, no balances of its own, valid, with
// the pinyin of its name for the search and the session's store as the card's store; the
// account log gets the new member with her card fee (`money`, `paymentid`, 0 without). With
// `oldId` (a new card from an existing member) the old member's points come along when
// `transPoint` is true, and keeping the old card number retires the old member. The answer
// carries no digest.
static Json createMember(Call& c) {
  const auto sent = needJson(c.form(), QStringLiteral("customer"), QStringLiteral("会员资料"));
  if (!sent) return sent.failure();
  if (!sent->is_object()) return badRequest(QStringLiteral("会员资料无效"));
  Json record = *sent;
  record.erase("id");  // ids are the server's
  for (const char* k : {"fee", "deduct", "onceCardInfoDesc"}) record.erase(k);
  const QString name = jsonText(record, "name").trimmed();
  if (name.isEmpty()) return missingField(QStringLiteral("会员姓名不能为空！"));
  const auto gradeId = record.contains("grade") && record["grade"].is_object() ? jsonInt(record["grade"], "id") : 0;
  const auto grade = knownGrade(c, gradeId);
  if (!grade) return grade.failure();
  const QString serial = jsonText(record, "serial");
  const qint64 oldId = c.form().integer(QStringLiteral("oldId")).value_or(0);
  std::optional<StoredRecord> old;
  if (oldId > 0) {
    auto row = ownRecord(c, QStringLiteral("customer"), oldId);
    if (!row) return row.failure();
    old = *row;
  }
  for (const auto& r : visibleRows(c, QStringLiteral("customer")))
    if (!serial.isEmpty() && jsonText(r.json, "serial") == serial && !(old && r.id == old->id))
      return badRequest(QStringLiteral("会员卡号已存在"));
  const QString passwd = jsonText(record, "passwd"), wxpasswd = jsonText(record, "wxpasswd");
  for (const char* k : kGuardedMemberFields) record.erase(k);
  for (const char* k :
       {"money", "bonus", "totalMoney", "totalBonus", "owCharge", "owConsume", "refund", "realRefund", "totalDiscount"})
    record[k] = 0.0;
  Json gradeJson = grade->json;
  gradeJson["id"] = grade->id;
  record["grade"] = gradeJson;
  record["name"] = toStd(name);
  record["py"] = toStd(Pinyin::initials(name).toLower());
  record["pinyin"] = toStd(Pinyin::full(name));
  record["vs"] = "VALID";
  record["storeId"] = c.storeId;
  record["bossId"] = c.cloudId;
  record["shopName"] = c.store.value("shopName", Json(""));
  record["source"] = 0;
  record["onceCardInfos"] = nullptr;
  record["passwd"] = passwd.isEmpty() ? Json() : Json(toStd(passwd.trimmed().toLower()));
  record["wxpasswd"] = wxpasswd.isEmpty() ? Json() : Json(toStd(wxpasswd.trimmed().toLower()));
  record["points"] = old && c.form().text(QStringLiteral("transPoint")) == QStringLiteral("true") ? jsonInt(old->json, "points") : 0;
  record["vdate"] = 0;
  if (const auto field = c.form().text(QStringLiteral("field"))) {
    const auto vdate = vdateAfter(c, *field, 0);
    if (!vdate) return vdate.failure();
    record["vdate"] = *vdate;
  }
  const auto fee = fenOr0(c.form(), QStringLiteral("money"), QStringLiteral("会费"));
  if (!fee) return fee.failure();
  const qint64 paymentId = c.form().integer(QStringLiteral("paymentid")).value_or(0);
  if (const auto payment = knownPayment(c, paymentId); !payment) return payment.failure();
  if (!tillTakes(c, cashOfPayment(c, *fee))) return tillFull();
  record["cdate"] = c.ctx.nowMs();
  Json stored;
  c.ctx.db.transaction([&] {
    stored = c.ctx.records.create(QStringLiteral("customer"), c.storeId, c.cloudId, record);
    if (old && jsonText(old->json, "serial") == serial) {
      Json retired = old->json;
      retired["ddate"] = c.ctx.nowMs();
      retired["dop"] = toStd(operatorName(c));
      c.ctx.records.markDeleted(QStringLiteral("customer"), old->id, retired);
    }
  });
  // Every new member is logged (the card-opening records list them), with her card fee.
  logEntry(c,
           Json{{"customerId", jsonInt(stored, "id")},
                {"type", "CREATE"},
                {"money", yuanOf(*fee)},
                {"fee0", 0.0},
                {"fee2", yuanOf(*fee)},
                {"fee3", 0.0},
                {"paymentId", paymentId}},
           "CREATE", cashOfPayment(c, *fee));
  stored.erase("passwd");
  stored.erase("wxpasswd");
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// One member change of "api/customer/update.do", each with its own right: the validity
// (`field` and `term`: dcv), a new point total (`points`, `logRemark`: ap), or the profile of
// the member form and the member page (member management). Balances, passwords, the card
// state and grade change only through their own operations, never here.
static Json updateMember(Call& c) {
  const std::optional<QString> field = c.form().text(QStringLiteral("field"));
  const bool points = c.form().has(QStringLiteral("points"));
  static const char* const kProfileText[] = {"name", "tel", "identity", "remark", "address", "organization", "gender"};
  bool profile = c.form().has(QStringLiteral("wxhToStorePay")) || c.form().has(QStringLiteral("sms"));
  for (const char* k : kProfileText) profile = profile || c.form().has(QString::fromLatin1(k));
  if (!field && !points && !profile) return badRequest(QStringLiteral("缺少要修改的会员资料"));
  if (field)
    if (const auto refused = lacking(c, AllAuth::dcv)) return *refused;
  if (points)
    if (const auto refused = lacking(c, AllAuth::ap)) return *refused;
  if (profile && !pageAllowed(c.ctx, c.member, Functions::CustomerMain))
    return failure(code::kForbidden, QStringLiteral("无权修改会员资料"));
  const auto row = memberOf(c);
  if (!row) return row.failure();
  Json record = row->json;
  if (field) {
    const auto vdate = vdateAfter(c, *field, jsonInt(record, "vdate"));
    if (!vdate) return vdate.failure();
    record["vdate"] = *vdate;
  }
  if (points) {
    const auto total = needInt(c.form(), QStringLiteral("points"), QStringLiteral("积分"), 0, kMaxPoints);
    if (!total) return total.failure();
    record["points"] = *total;
  }
  if (profile) {
    for (const char* k : kProfileText)
      if (const auto v = c.form().text(QString::fromLatin1(k))) record[k] = toStd(*v);
    if (const auto name = c.form().text(QStringLiteral("name"))) {
      record["py"] = toStd(Pinyin::initials(name->trimmed()).toLower());
      record["pinyin"] = toStd(Pinyin::full(name->trimmed()));
    }
    for (const char* k : {"month", "day"}) {
      const auto v = intOr(c.form(), QString::fromLatin1(k), jsonInt(record, k), QStringLiteral("生日"), 0, 31);
      if (!v) return v.failure();
      record[k] = *v;
    }
    if (const auto v = c.form().integer(QStringLiteral("sms"))) record["smsPolicy"] = *v;
    if (const auto v = c.form().text(QStringLiteral("lunar"))) record["lunar"] = *v == QLatin1String("true");
    if (const auto v = c.form().text(QStringLiteral("wxhToStorePay")))
      record["wxhToStorePay"] = *v == QLatin1String("true");
  }
  saveMember(c, *row, record);
  Json answer = record;
  answer.erase("passwd");
  answer.erase("wxpasswd");
  return changed(c, objectAnswer(answer, QStringLiteral("修改成功")));
}

void registerCustomerApi(StoreRoutes& routes) {
  // Members belong to the whole chain; a member write sets no change bit.
  routes.describe(QStringLiteral("customer"), {.chainWide = true, .enums = &memberEnums()});
  routes.describe(QStringLiteral("query"), {.enums = &accountLogEnums()});
  routes.add(endpoints::kQueryQueryoncecardloglist, onceCardLogs, kAnyMember);
  routes.add(endpoints::kQueryQuerylist, accountLogs, kAnyMember);
  routes.add(endpoints::kExcelQueryrechargelog, accountLogs, kAnyMember);
  // Members are edited at the desk; adding one and deleting one need their rights.
  routes.add(endpoints::kCustomerCreate, createMember, {.page = Functions::CustomerEdit});
  routes.add(endpoints::kCustomerCreatearray, createArray, {.right = AllAuth::abc});
  routes.add(endpoints::kCustomerDelete, deleteOrRefund, {.right = AllAuth::dc});
  routes.add(endpoints::kCustomerPassword, passwordDigest("passwd"), {.right = AllAuth::ccp});
  routes.add(endpoints::kCustomerWxpassword, passwordDigest("wxpasswd"), {.right = AllAuth::cwx});
  routes.add(endpoints::kCustomerQueryconsumecount, queryConsumeCount, kAnyMember);
  routes.add(endpoints::kCustomerLosscard, lossCard(false), {.right = AllAuth::lul});
  routes.add(endpoints::kCustomerUnlosscard, lossCard(true), {.right = AllAuth::lul1});
  // A first card and a new card are two rights (checked in the handler).
  routes.add(endpoints::kCustomerOpencard, openCard, kAnyMember);
  routes.add(endpoints::kCustomerTransfer, transfer, {.right = AllAuth::tf});
  routes.add(endpoints::kCustomerTransfersms, transferSms, {.right = AllAuth::tf});
  routes.add(endpoints::kCustomerUpdategrade, updateMemberGrade, {.right = AllAuth::mcg});
  // Paying back a debt takes money at the desk, as a recharge does.
  routes.add(endpoints::kCustomerRepay, repay, {.right = AllAuth::cr});
  // One member's points need cp, a search's csp, everyone's cap (checked in the handler).
  routes.add(endpoints::kCustomerResetpoints, resetPoints, kAnyMember);
  // The profile, the validity (dcv) and given points (ap): checked in the handler.
  routes.add(endpoints::kCustomerUpdate, updateMember, kAnyMember);
  // The boss's alone (checked in the handler).
  routes.add(endpoints::kQueryQuerystorecustomerlist, exportMembers, kAnyMember);
}

}  // namespace tallora::standin
