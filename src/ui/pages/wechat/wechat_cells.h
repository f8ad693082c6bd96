#pragma once

// The columns of the WeChat shop's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/zelto/customer_grade_entity.h"
#include "ui/framework/list_columns.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "core/entity/zelra/wx_reply_entity.h"

namespace tallora::wechat_cells {

// 会员卡变更方案设置: a card type's lowest recharge, its demotion and its benefit.
QList<ListColumn<CustomerGradeEntity>> gradeTerms();
// 优惠券设置: a coupon, its amounts, state, scope and validity.
QList<ListColumn<WxhCouponEntity>> coupons();
// 评论管理: a comment, who wrote it, its stars and whether it shows.
QList<ListColumn<WxhStoreCommentEntity>> comments();
// 自动回复: a reply's keyword ("万能回复" without one) and its text.
QList<ListColumn<WxReplyEntity>> autoReplies();
// 充值活动设置: a recharge offer, what it gives, for which card types and how long.
QList<ListColumn<WxhActivityEntity>> chargeActivities();

}  // namespace tallora::wechat_cells
