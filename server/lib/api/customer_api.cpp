#include "lib/api/customer_api.h"

#include "core/enums/gender.h"
#include "core/enums/zelto.h"
#include <QSet>
#include <cmath>

#include "lib/api/call.h"
#include "lib/criteria.h"
#include "lib/api/generic_api.h"
#include "lib/api/rights.h"
#include "lib/envelope.h"

namespace tallora::standin {

namespace {

// Two digests compared in time that tells nothing of where they differ.
bool sameDigest(const QString& a, const QString& b) {
  const QByteArray x = a.trimmed().toLower().toLatin1(), y = b.trimmed().toLower().toLatin1();
  if (x.size() != y.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < x.size(); ++i) diff |= static_cast<unsigned char>(x[i] ^ y[i]);
  return diff == 0;
}

// The member named by `field` of the form, as the caller's chain holds him.
Result<StoredRecord> memberOf(Call& c, const char* field = "id") {
  const auto id = needInt(c.form(), QString::fromLatin1(field), QStringLiteral("会员编号"));
  if (!id) return Failure{id.failure()};
  return ownRecord(c, QStringLiteral("customer"), *id);
}

void saveMember(Call& c, const StoredRecord& row, const Json& record) {
  c.ctx.db.transaction([&] { c.ctx.records.replace(QStringLiteral("customer"), row.id, record); });
}

// An amount of the form in yuan; 0 when the field is absent or empty.
Result<double> amountOr0(const FormData& form, const char* name, const QString& what) {
  const QString t = form.text(QString::fromLatin1(name)).value_or(QString()).trimmed();
  if (t.isEmpty()) return 0.0;
  return needNumber(form, QString::fromLatin1(name), what);
}

double money2(double v) { return std::round(v * 100.0) / 100.0; }

// A line of the account log ("api/query/…"), for the notices and reprints.
qint64 logEntry(Call& c, Json entry) {
  entry["cdate"] = c.ctx.now().toMSecsSinceEpoch();
  Json stored;
  c.ctx.db.transaction([&] { stored = c.ctx.records.create(QStringLiteral("query"), c.storeId, c.cloudId, entry); });
  return jsonInt(stored, "id");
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
      const QString stored = jsonText(record, field);
      const QString old = c.form().text(QStringLiteral("oldpassword")).value_or(QString());
      if (!stored.isEmpty() && !sameDigest(old, stored)) return badRequest(QStringLiteral("原密码输入错误")).answer;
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
  const auto fee = amountOr0(c.form(), "fee", QStringLiteral("换卡费用"));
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
  const auto money = amountOr0(c.form(), "money", QStringLiteral("转入本金"));
  if (!money) return money.failure();
  const auto bonus = amountOr0(c.form(), "bonus", QStringLiteral("转入赠金"));
  if (!bonus) return bonus.failure();
  if (*money < 0 || *bonus < 0) return badRequest(QStringLiteral("转账金额无效"));
  Json source = out->json, target = in->json;
  const QString stored = jsonText(source, "passwd");
  if (!stored.isEmpty() && !sameDigest(c.form().text(QStringLiteral("password")).value_or(QString()), stored))
    return badRequest(QStringLiteral("会员密码错误"));
  const double haveMoney = source.value("money", 0.0), haveBonus = source.value("bonus", 0.0);
  if (*money > haveMoney + 0.001 || *bonus > haveBonus + 0.001) return badRequest(QStringLiteral("转出账户余额不足"));
  source["money"] = money2(haveMoney - *money);
  source["bonus"] = money2(haveBonus - *bonus);
  target["money"] = money2(target.value("money", 0.0) + *money);
  target["bonus"] = money2(target.value("bonus", 0.0) + *bonus);
  auto text = [](const char* label, const Json& m) { return toStd(QString::fromUtf8(label) + jsonText(m, "name") + QStringLiteral("(") + jsonText(m, "serial") + QStringLiteral(")")); };
  auto amounts = [&](const char* label) {
    return toStd(QString::fromUtf8(label) + QString::number(*money) + QStringLiteral("元，赠金") + QString::number(*bonus) + QStringLiteral("元"));
  };
  const Json outLines = Json::array({"会员转账凭证（转出）", text("转出会员：", source), text("转入会员：", target), amounts("转出本金")});
  const Json inLines = Json::array({"会员转账凭证（转入）", text("转入会员：", target), text("转出会员：", source), amounts("转入本金")});
  saveMember(c, *out, source);
  saveMember(c, *in, target);
  const qint64 outLog = logEntry(c, Json{{"customerId", out->id}, {"type", "TRANSFER_OUT"}, {"money", -*money}, {"bonus", -*bonus}, {"transferPrintData", outLines}});
  const qint64 inLog = logEntry(c, Json{{"customerId", in->id}, {"type", "TRANSFER_IN"}, {"money", *money}, {"bonus", *bonus}, {"transferPrintData", inLines}});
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
static Json updateGrade(Call& c) {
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
  const auto money = needNumber(c.form(), QStringLiteral("money"), QStringLiteral("还款金额"));
  if (!money) return money.failure();
  const char* key = *ow == 0 ? "owConsume" : "owCharge";
  Json record = row->json;
  const double debt = record.value(key, 0.0);
  if (*money < 0 || *money > debt + 0.001) return badRequest(QStringLiteral("还款金额不能大于欠款金额"));
  record[key] = money2(debt - *money);
  saveMember(c, *row, record);
  const auto paid = amountOr0(c.form(), "realpay", QStringLiteral("本次还款"));
  if (!paid) return paid.failure();
  logEntry(c, Json{{"customerId", row->id}, {"type", "REPAY"}, {"money", *money}, {"realpay", *paid}});
  return changed(c, objectAnswer(Json{{"id", row->id}}, QStringLiteral("还款成功")));
}

// Refund (`onlyBackMoney` true: the money goes to zero, the answer is the log id) or delete
// (the member is marked deleted and leaves the lists).
static Json deleteOrRefund(Call& c) {
  const auto row = memberOf(c);
  if (!row) return row.failure();
  Json record = row->json;
  if (record.value("owConsume", 0.0) > 0) return badRequest(QStringLiteral("消费欠款未结清"));
  if (record.value("owCharge", 0.0) > 0) return badRequest(QStringLiteral("充值欠款未结清"));
  const bool refund = c.form().text(QStringLiteral("onlyBackMoney")).value_or(QString()) == QLatin1String("true");
  if (!refund) return deleteRecord(c);
  const auto amount = amountOr0(c.form(), "money", QStringLiteral("实退金额"));
  if (!amount) return amount.failure();
  for (const char* k : {"money", "bonus", "realRefund", "totalDiscount", "refund"}) record[k] = 0.0;
  saveMember(c, *row, record);
  const qint64 log = logEntry(c, Json{{"customerId", row->id}, {"type", "REFUND"}, {"money", -*amount},
                                      {"remark", toStd(c.form().text(QStringLiteral("remark")).value_or(QString()))}});
  return changed(c, objectAnswer(log, QStringLiteral("退费成功")));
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
    if (!memberHolds(c.ctx, c.member, AllAuth::cap)) return failure(code::kForbidden, QStringLiteral("无权进行“%1”").arg(enumTitle(AllAuth::cap)));
    const auto account = c.ctx.accounts.byId(c.session.accountId);
    if (!account || !c.ctx.accounts.checkPassword(account->login, *digest)) return badRequest(QStringLiteral("密码错误"));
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
  if (c.member.role != QLatin1String("BOSS")) return failure(code::kForbidden, QStringLiteral("只有老板可以导出会员"));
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
// grade, the same first balance. No number may be taken already.
static Json createArray(Call& c) {
  const auto organization = needText(c.form(), QStringLiteral("organization"), QStringLiteral("单位名称"));
  if (!organization) return organization.failure();
  const auto serial = needText(c.form(), QStringLiteral("serial"), QStringLiteral("起始卡号"));
  if (!serial) return serial.failure();
  const auto count = needInt(c.form(), QStringLiteral("count"), QStringLiteral("开卡数量"));
  if (!count) return count.failure();
  const auto grade = needInt(c.form(), QStringLiteral("gradeid"), QStringLiteral("会员卡类型"));
  if (!grade) return grade.failure();
  const auto money = amountOr0(c.form(), "money", QStringLiteral("充值金额"));
  if (!money) return money.failure();
  const auto bonus = amountOr0(c.form(), "bonus", QStringLiteral("赠送金额"));
  if (!bonus) return bonus.failure();
  bool digits = !serial->isEmpty() && serial->size() <= 18;
  for (const QChar ch : *serial) digits = digits && ch.isDigit();
  if (!digits) return badRequest(QStringLiteral("起始卡号只能是数字"));
  if (*count < 1 || *count > 99999) return badRequest(QStringLiteral("请输入正确的开卡数量"));
  const auto gradeRow = ownRecord(c, QStringLiteral("grade"), *grade);
  if (!gradeRow) return gradeRow.failure();
  const bool avoid = c.form().text(QStringLiteral("avoid")) == QStringLiteral("true");
  QSet<QString> taken;
  for (const auto& r : visibleRows(c, QStringLiteral("customer"))) taken.insert(jsonText(r.json, "serial"));
  QStringList serials;
  for (qint64 n = serial->toLongLong(); serials.size() < *count; ++n) {
    const QString s = QStringLiteral("%1").arg(n, int(serial->size()), 10, QLatin1Char('0'));
    if (s.size() > 20) return badRequest(QStringLiteral("卡号超出范围"));
    if (avoid && s.contains(QLatin1Char('4'))) continue;
    if (taken.contains(s)) return badRequest(QStringLiteral("会员卡号已存在：") + s);
    serials << s;
  }
  Json gradeJson = gradeRow->json;
  gradeJson["id"] = gradeRow->id;
  c.ctx.db.transaction([&] {
    for (const QString& s : serials)
      c.ctx.records.create(QStringLiteral("customer"), c.storeId, c.cloudId,
                           Json{{"name", toStd(*organization)}, {"organization", toStd(*organization)}, {"serial", toStd(s)},
                                {"tel", ""}, {"gender", "SECRET"}, {"grade", gradeJson}, {"money", money2(*money)},
                                {"bonus", money2(*bonus)}, {"points", 0}, {"vdate", 0}, {"smsPolicy", 1},
                                {"vs", "VALID"}, {"cdate", c.ctx.nowMs()}});
  });
  return changed(c, objectAnswer(Json{{"count", serials.size()}, {"first", toStd(serials.first())}, {"last", toStd(serials.last())}},
                                 QStringLiteral("单位集体开卡成功")));
}

// The end date a validity change gives (`field` one of the CustomerTerm names), counted
// from `vdate` or now; none for an unknown kind, `vdate` unchanged for NONE.
static std::optional<qint64> vdateAfter(Call& c, const QString& field, qint64 term, qint64 vdate) {
  const QDateTime base = vdate > 0 ? QDateTime::fromMSecsSinceEpoch(vdate) : c.ctx.now();
  if (field == QLatin1String("FOREVER")) return 0;
  if (field == QLatin1String("TIMESTAMP")) return term;
  if (field == QLatin1String("MONTH")) return base.addMonths(static_cast<int>(term)).toMSecsSinceEpoch();
  if (field == QLatin1String("DAY")) return base.addDays(term).toMSecsSinceEpoch();
  if (field == QLatin1String("NONE")) return vdate;
  return std::nullopt;
}

// A new member from `customer` (JSON): a free card number, the validity from `field` and
// `term` counted from today, no balances of its own; a card fee (`money`, `paymentid`) is
// written to the account log. With `oldId` (a new card from an existing member) the old
// member's points come along when `transPoint` is true, and keeping the old card number
// retires the old member. The answer carries no digest.
static Json createMember(Call& c) {
  const auto text = needText(c.form(), QStringLiteral("customer"), QStringLiteral("会员资料"));
  if (!text) return text.failure();
  Json record = Json::parse(text->toStdString(), nullptr, false);
  if (!record.is_object()) return badRequest(QStringLiteral("会员资料无效"));
  record.erase("id");
  for (const char* k : {"money", "bonus", "totalMoney", "totalBonus", "owCharge", "owConsume", "refund", "realRefund",
                        "totalDiscount"})
    record[k] = 0.0;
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
  record["points"] = old && c.form().text(QStringLiteral("transPoint")) == QStringLiteral("true") ? jsonInt(old->json, "points") : 0;
  if (const auto field = c.form().text(QStringLiteral("field"))) {
    const auto term = needInt(c.form(), QStringLiteral("term"), QStringLiteral("有效期"));
    if (!term) return term.failure();
    const auto vdate = vdateAfter(c, *field, *term, 0);
    if (!vdate) return badRequest(QStringLiteral("有效期类型无效"));
    record["vdate"] = *vdate;
  }
  const auto fee = amountOr0(c.form(), "money", QStringLiteral("会费"));
  if (!fee) return fee.failure();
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
  if (*fee > 0)
    logEntry(c, Json{{"customerId", jsonInt(stored, "id")}, {"type", "CREATE"}, {"money", money2(*fee)},
                     {"paymentId", c.form().integer(QStringLiteral("paymentid")).value_or(0)}});
  stored.erase("passwd");
  stored.erase("wxpasswd");
  return changed(c, objectAnswer(stored, QStringLiteral("添加成功")));
}

// The member's validity (`field` and `term`) or points (`points`, `logRemark`); any other
// edit is the generic update.
static Json updateMember(Call& c) {
  const std::optional<QString> field = c.form().text(QStringLiteral("field"));
  const bool points = c.form().text(QStringLiteral("points")).has_value();
  const bool profile = c.form().text(QStringLiteral("name")).has_value();
  if (!field && !points && !profile) return updateRecord(c);
  const auto row = memberOf(c);
  if (!row) return row.failure();
  Json record = row->json;
  if (field) {
    const auto term = needInt(c.form(), QStringLiteral("term"), QStringLiteral("有效期"));
    if (!term) return term.failure();
    const auto vdate = vdateAfter(c, *field, *term, jsonInt(record, "vdate"));
    if (!vdate) return badRequest(QStringLiteral("有效期类型无效"));
    record["vdate"] = *vdate;
  }
  if (profile) {
    // The member form: the profile fields, `sms` the SMS policy.
    for (const char* k : {"name", "tel", "identity", "remark", "address", "organization", "gender"})
      if (const auto v = c.form().text(QString::fromLatin1(k))) record[k] = toStd(*v);
    for (const char* k : {"month", "day"})
      if (const auto v = c.form().integer(QString::fromLatin1(k))) record[k] = *v;
    if (const auto v = c.form().integer(QStringLiteral("sms"))) record["smsPolicy"] = *v;
    if (const auto v = c.form().text(QStringLiteral("lunar"))) record["lunar"] = *v == QLatin1String("true");
  } else if (!field) {
    const auto total = needInt(c.form(), QStringLiteral("points"), QStringLiteral("积分"));
    if (!total) return total.failure();
    if (*total < 0) return badRequest(QStringLiteral("积分无效"));
    record["points"] = *total;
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
  // Members are edited at the desk; adding one and deleting one need their rights.
  routes.add(QStringLiteral("customer/create"), createMember, {.page = Functions::CustomerEdit});
  routes.add(QStringLiteral("customer/createarray"), createArray, {.right = AllAuth::abc});
  routes.add(QStringLiteral("customer/delete"), deleteOrRefund, {.right = AllAuth::dc});
  routes.add(QStringLiteral("customer/password"), passwordDigest("passwd"), {.right = AllAuth::ccp});
  routes.add(QStringLiteral("customer/wxpassword"), passwordDigest("wxpasswd"), {.right = AllAuth::cwx});
  routes.add(QStringLiteral("customer/queryconsumecount"), queryConsumeCount);
  routes.add(QStringLiteral("customer/losscard"), lossCard(false), {.right = AllAuth::lul});
  routes.add(QStringLiteral("customer/unlosscard"), lossCard(true), {.right = AllAuth::lul1});
  routes.add(QStringLiteral("customer/opencard"), openCard);
  routes.add(QStringLiteral("customer/transfer"), transfer, {.right = AllAuth::tf});
  routes.add(QStringLiteral("customer/transfersms"), transferSms, {.right = AllAuth::tf});
  routes.add(QStringLiteral("customer/updategrade"), updateGrade, {.right = AllAuth::mcg});
  routes.add(QStringLiteral("customer/repay"), repay);
  // One member's points need cp, a search's csp, everyone's cap (checked in the handler).
  routes.add(QStringLiteral("customer/resetpoints"), resetPoints);
  routes.add(QStringLiteral("customer/update"), updateMember);
  routes.add(QStringLiteral("query/querystorecustomerlist"), exportMembers);
}

}  // namespace tallora::standin
