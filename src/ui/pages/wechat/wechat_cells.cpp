/*
 * Defines the grid columns of the WeChat shop's lists as pairs of a heading and a function from a
 * record to its cell text. The functions read nothing but the record passed to them, so the lists
 * can be kept and called long after they are built. Most of the work lies in the order in which a
 * record's optional fields are tested, because that decides which wording wins when several are
 * filled.
 */
#include "ui/pages/wechat/wechat_cells.h"

#include "core/entity/zelto/display_mask.h"
#include "core/utils/number_ex.h"

namespace tallora::wechat_cells {

QList<ListColumn<CustomerGradeEntity>> gradeTerms() {
  using G = CustomerGradeEntity;
  return {
      column<G>("会员卡类型", [](const G& g) -> QString { return g.name.value_or(QString()); }),
      // A negative lowest recharge keeps the card out of the automatic change.
      column<G>("最低充值金额",
                [](const G& g) -> QString {
                  // Strictly below zero is the sign for staying out: -1 shows the text, while 0 is
                  // shown as an ordinary amount. An absent value fails the first test and goes to
                  // toMoney.
                  return g.minChargeMoney && *g.minChargeMoney < Money() ? QStringLiteral("不参与自动变更规则")
                                                                         : doubleEx::toMoney(g.minChargeMoney);
                }),
      column<G>("是否支持降级",
                [](const G& g) -> QString {
                  // An absent flag counts as forbidden.
                  return g.allowDemotion.value_or(false) ? QStringLiteral("允许") : QStringLiteral("禁止");
                }),
      column<G>("升级好处", [](const G& g) -> QString { return g.benefit.value_or(QString()); }),
  };
}

namespace {

// Expects milliseconds, and writes them down to the second.
QString shopTime(qint64 ms) { return intEx::toTime(ms, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// An absent time gives an empty cell; 0 is a present value and would be formatted as a time.
QString shopTimeOrEmpty(const std::optional<qint64>& ms) { return ms ? shopTime(*ms) : QString(); }

}  // namespace

QList<ListColumn<WxhCouponEntity>> coupons() {
  using C = WxhCouponEntity;
  return {
      column<C>("名称", [](const C& c) -> QString { return c.name.value_or(QString()); }),
      column<C>("优惠券内容",
                [](const C& c) -> QString {
                  // Reads as "满" with the amount to spend, then "减" with the amount taken off.
                  return QStringLiteral("满") + doubleEx::toMoney(c.satisfy) + QStringLiteral("减") + doubleEx::toMoney(c.money);
                }),
      column<C>("类型", [](const C& c) -> QString { return enumTitle(c.type); }),
      column<C>("状态", [](const C& c) -> QString { return c.getDescription(); }),
      column<C>("使用范围",
                [](const C& c) -> QString {
                  if (c.recharge == 0) return QStringLiteral("仅消费时可用");
                  if (c.recharge == 1) return QStringLiteral("仅充值时可用");
                  // Reached by 2 and by any other value, so an unknown scope shows as usable for
                  // both.
                  return QStringLiteral("消费和充值时可用");
                }),
      column<C>("可用时间",
                [](const C& c) -> QString {
                  // The number of days is tested first and hides any dates: 30 days shows
                  // "领取后30天内有效" even on a record that also has a start or an end.
                  if (c.days != 0) return QStringLiteral("领取后") + QString::number(c.days) + QStringLiteral("天内有效");
                  // Neither days nor dates: the coupon is shown as valid from the moment it is
                  // received.
                  if (!c.start && !c.end) return QStringLiteral("领取后即时生效");
                  // One missing end leaves its side blank, so a coupon with just an end starts
                  // with "至".
                  return shopTimeOrEmpty(c.start) + QStringLiteral("至") + shopTimeOrEmpty(c.end) + QStringLiteral("期间可用");
                }),
      column<C>("创建时间", [](const C& c) -> QString { return shopTimeOrEmpty(c.cdate); }),
      column<C>("备注", [](const C& c) -> QString { return c.remark.value_or(QString()); }),
  };
}

QList<ListColumn<WxhStoreCommentEntity>> comments() {
  using C = WxhStoreCommentEntity;
  return {
      // The member's name, else the WeChat user's.
      column<C>("用户", [](const C& c) -> QString { return c.customerName ? *c.customerName : c.zbName.value_or(QString()); }),
      column<C>("电话",
                [](const C& c) -> QString {
                  // The number is masked before it reaches the grid; a missing and an empty number
                  // both give an empty cell, so the mask is not asked to handle either.
                  return c.customerTel && !c.customerTel->isEmpty() ? DisplayMask::memberPhone(*c.customerTel) : QString();
                }),
      column<C>("星级", [](const C& c) -> QString { return QString::number(C::starCount(c.prize)) + QStringLiteral("星"); }),
      column<C>("评论内容", [](const C& c) -> QString { return c.comment.value_or(QString()); }),
      column<C>("公开状态", [](const C& c) -> QString { return c.hide ? QStringLiteral("隐藏") : QStringLiteral("公开"); }),
      column<C>("评论时间", [](const C& c) -> QString { return shopTime(c.cdate); }),
  };
}

QList<ListColumn<WxReplyEntity>> autoReplies() {
  using R = WxReplyEntity;
  // The keyword is dereferenced without a check of its own. This relies on isUniversal being true
  // for each reply that has no keyword; a change there must keep that.
  return {
      column<R>("关键词", [](const R& r) -> QString { return r.isUniversal() ? QStringLiteral("万能回复") : *r.keyWord; }),
      column<R>("微信回复内容", [](const R& r) -> QString { return r.content.value_or(QString()); }),
  };
}

QList<ListColumn<WxhActivityEntity>> chargeActivities() {
  using E = WxhActivityEntity;
  // An absent amount leaves the cell empty instead of being formatted. The columns capture this
  // lambda by copy, because it goes out of scope when the function returns while the columns live
  // on.
  const auto money = [](const std::optional<Money>& m) -> QString { return m ? doubleEx::toMoney(m) : QString(); };
  return {
      column<E>("名称", [](const E& a) -> QString { return a.name.value_or(QString()); }),
      column<E>("充值金额", [money](const E& a) -> QString { return money(a.chargeValue); }),
      column<E>("赠送金额", [money](const E& a) -> QString { return money(a.addValue); }),
      column<E>("可用会员卡类型", [](const E& a) -> QString { return a.findGradeNameDesc(); }),
      column<E>("充值后有效期",
                [](const E& a) -> QString { return getTermDesc(a.termType, a.term.value_or(0), QStringLiteral("延期")); }),
      column<E>("备注", [](const E& a) -> QString { return a.remark.value_or(QString()); }),
      column<E>("创建时间",
                [](const E& a) -> QString {
                  // The time is dereferenced after the check, so an offer without a creation date
                  // has an empty cell.
                  return a.cdate ? intEx::toTime(*a.cdate, QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
                }),
  };
}

}  // namespace tallora::wechat_cells
