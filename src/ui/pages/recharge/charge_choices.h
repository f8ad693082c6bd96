#pragma once

// The choice dialogs of a charge, shared by the recharge page and the create-and-charge
// page: each opens its dialog over `page` and applies the choice to `form` (owned by the
// page) and then runs `redraw`; nothing runs once the page is gone. The pages check first
// that the charge has a member or a card type.

#include <QWidget>
#include <functional>

#include "ui/pages/recharge/charge_form.h"

namespace tallora::charge_choices {

using Redraw = std::function<void()>;

// "充值活动": the activities on offer, "直充" last when allowed; a once card on "直充" goes on
// to the package services.
void chooseActivity(QWidget* page, ChargeForm* form, Redraw redraw);
// "支付方式" with the multiple payment, the grade's unsupported payments left out.
void choosePayment(QWidget* page, ChargeForm* form, Redraw redraw);
// The major (0) or secondary (1, "无" first, the major payment left out) payment.
void choosePaymentWithOther(QWidget* page, ChargeForm* form, int kind, Redraw redraw);
// "会员卡有效期"; `extendWording`: the choices read "延期…".
void chooseTerm(QWidget* page, ChargeForm* form, bool extendWording, Redraw redraw);
// "推荐员工" over the employees in the store's order; "数据为空！" without any.
void chooseReferrers(QWidget* page, ChargeForm* form, Redraw redraw);
// The package services of a direct once-card charge (RechargeActivityServiceListRoute{.action = 1}).
void choosePackage(QWidget* page, ChargeForm* form, Redraw redraw);

}  // namespace tallora::charge_choices
