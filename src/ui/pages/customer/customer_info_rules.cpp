#include "ui/pages/customer/customer_info_rules.h"

#include <limits>

#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/time_utils.h"

namespace tallora::customer_info {

namespace {

qint64 addPeriod(qint64 base, qint64 count, bool days) {
  const QDateTime from = QDateTime::fromMSecsSinceEpoch(base);
  return (days ? TimeUtils::addDaysToDate(from, count) : TimeUtils::addMonthsToMonthDate(from, count))
      .toMSecsSinceEpoch();
}

PrintDataEntity line(const QString& text) { return PrintDataEntity{text, {}}; }
PrintDataEntity cut() {
  PrintDataEntity p{QString(), {}};
  p.cut = true;
  return p;
}
PrintDataEntity footer() {
  PrintDataEntity p{QString(), {}};
  p.footer = true;
  return p;
}

}  // namespace

QString title(int action, bool onlyBackMoney) {
  switch (action) {
    case kFinance: return QStringLiteral("会员财务信息");
    case kQrCode: return QStringLiteral("会员微信绑定二维码");
    case kPassword: return QStringLiteral("修改会员密码");
    case kLoss: return QStringLiteral("会员卡挂失");
    case kUnloss: return QStringLiteral("会员卡解挂");
    case kChangeCard: return QStringLiteral("会员开卡换卡");
    case kTransfer: return QStringLiteral("会员转账");
    case kWxPassword: return QStringLiteral("修改会员微信密码");
    case kSms: return QStringLiteral("发送短信");
    case kGrade: return QStringLiteral("修改会员卡类型");
    case kRepay: return QStringLiteral("消费充值还款");
    case kVdate: return QStringLiteral("会员延期");
    case kDelete: return onlyBackMoney ? QStringLiteral("会员退费") : QStringLiteral("会员删除");
    case kGivePoints: return QStringLiteral("赠送会员积分");
    case kClearPoints: return QStringLiteral("清除会员积分");
    default: return QStringLiteral("会员信息");
  }
}

bool showSaveButton(int action) { return action >= kPassword && action <= kClearPoints; }

std::optional<AllAuth> rightOf(int action, const CustomerEntity& member, bool onlyBackMoney) {
  Q_UNUSED(onlyBackMoney);
  switch (action) {
    case kFinance: return AllAuth::show_vip_business;
    case kPassword: return AllAuth::up;
    case kLoss: return AllAuth::lul;
    case kUnloss: return AllAuth::lul1;
    case kChangeCard: return member.serial.isEmpty() ? AllAuth::vcc : AllAuth::cc;
    case kTransfer: return AllAuth::tf;
    case kWxPassword: return AllAuth::upwx;
    case kGrade: return AllAuth::mcg;
    case kVdate: return AllAuth::dcv;
    case kDelete: return AllAuth::dc;
    case kGivePoints: return AllAuth::ap;
    case kClearPoints: return AllAuth::cp;
    default: return std::nullopt;
  }
}

qint64 vdateBase(qint64 memberVdate, qint64 policy, qint64 nowMs) {
  return memberVdate != 0 && policy != 0 ? memberVdate : nowMs;
}

VdateChoice periodChoice(qint64 base, qint64 count, bool days, qint64 policy) {
  VdateChoice c;
  c.end = addPeriod(base, count, days);
  if (policy == 0) {
    c.kind = CustomerTerm::TIMESTAMP;
    c.term = c.end;
  } else {
    c.kind = days ? CustomerTerm::DAY : CustomerTerm::MONTH;
    c.term = count;
  }
  return c;
}

VdateChoice shownChoice(const VdateChoice& chosen, qint64 memberVdate, qint64 policy) {
  if (policy == 1 && memberVdate == 0) return VdateChoice{};
  return chosen;
}

std::optional<TermUpdate> gradeTermFollowUp(qint64 memberVdate, const CustomerGradeEntity& grade, qint64 method,
                                            qint64 nowMs) {
  const CustomerTerm kind = grade.termType.value_or(CustomerTerm::FOREVER);
  if (memberVdate == 0 && kind == CustomerTerm::FOREVER) return std::nullopt;
  const qint64 n = grade.term.value_or(0);
  if (kind != CustomerTerm::MONTH && kind != CustomerTerm::DAY) return TermUpdate{kind, n};
  // Extending an end date the member does not have would count from 1970: from today then.
  const qint64 base = method == 1 && memberVdate != 0 ? memberVdate : nowMs;
  return TermUpdate{CustomerTerm::TIMESTAMP, addPeriod(base, n, kind == CustomerTerm::DAY)};
}

QString shortAmount(double value) {
  const QString t = doubleEx::toStrWithSuffix(value);
  return t.isEmpty() ? QStringLiteral("0") : t;
}

QString transferSum(const QString& money, const QString& bonus) {
  const double a = StringEx::toDouble(money.trimmed()).value_or(0);
  const double b = StringEx::toDouble(bonus.trimmed()).value_or(0);
  return doubleEx::toFixed2(a + b);
}

std::optional<qint64> pointsOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  // Far below the 64-bit limit, so that adding it to a member's points cannot overflow.
  if (!ok || v > std::numeric_limits<qint32>::max()) return std::nullopt;
  return v;
}

QList<PrintDataEntity> refundVoucher(const CustomerEntity& m, Money amount, const QString& method,
                                     const QString& remark, qint64 refundTimeMs, qint64 nowMs) {
  const QString gradeName = m.grade ? m.grade->name.value_or(QString()) : QString();
  const Money money = m.money.value_or(Money()), bonus = m.bonus.value_or(Money());
  QList<PrintDataEntity> l;
  l << line(QStringLiteral("退费凭证")) << line(QStringLiteral("姓名：") + m.name)
    << line(QStringLiteral("卡类型：") + gradeName) << line(QStringLiteral("卡号：") + m.serial)
    << line(QStringLiteral("办卡时间：") + (m.cdate ? intEx::toTime(*m.cdate) : QString()))
    << line(QStringLiteral("当前余额：") + doubleEx::toMoney(money + bonus) + QStringLiteral("，其中本金：") +
            doubleEx::toMoney(money) + QStringLiteral("，赠金：") + doubleEx::toMoney(bonus))
    << line(QStringLiteral("退款金额：") + doubleEx::toMoney(amount)) << line(QStringLiteral("退款方式：") + method)
    << line(QStringLiteral("已完成退款")) << cut() << line(QStringLiteral("请签名：")) << cut();
  if (!remark.isEmpty()) l << line(QStringLiteral("备注：") + remark);
  l << line(QStringLiteral("退款时间：") + intEx::toTime(refundTimeMs))
    << line(QStringLiteral("打印时间：") + intEx::toTime(nowMs));
  return l;
}

QList<PrintDataEntity> transferVoucher(const CustomerEntity& answer) {
  QList<PrintDataEntity> l;
  for (const QString& t : answer.transOutPrintData.value_or(QList<QString>{})) l << line(t);
  const QList<QString> in = answer.transInPrintData.value_or(QList<QString>{});
  if (!in.isEmpty()) {
    if (!l.isEmpty()) l << footer() << cut();
    for (const QString& t : in) l << line(t);
  }
  return l;
}

}  // namespace tallora::customer_info
