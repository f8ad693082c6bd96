/*
 * Declares the permission codes as X-macro lists and the functions that move between them. Each
 * list is expanded twice, once into enumerators and once into the EnumTraits table, so the two
 * keep the same order and length. A check normally starts from an AllAuth code: roleHolds adds the
 * role's prefix and asks the caller's `granted` function for that entry. The permission pages'
 * codes go the other way: authStem cuts the prefix and allAuthOf looks the rest up in AllAuth by
 * name.
 */
#pragma once

// Permission codes. `AllAuth` holds the codes that callers check; the three role families hold
// the codes that the server switches per role or per employee, each named with its role
// prefix ("m_", "c_", "e_") followed by the code.

#include <QStringList>
#include <functional>
#include <span>

#include "core/enums/enum_table.h"
#include "core/enums/role.h"

namespace tallora {

// clang-format off
#define TALLORA_ALL_AUTH(X, XK) \
  X(as, "添加服务项目") \
  X(us, "修改服务项目") \
  X(ds, "删除服务项目") \
  X(easm, "服务项目管理") \
  X(sm, "本店服务项目管理") \
  X(etm, "员工职位管理") \
  X(em, "员工管理") \
  X(cgm, "会员卡类型管理") \
  XK(asm_, asm, "加减项管理") \
  X(cam, "充值活动管理") \
  X(pm, "支付方式管理") \
  X(ccdm, "办卡充值提成管理") \
  X(ea, "员工加入申请") \
  X(wqm, "排钟管理") \
  X(wts, "手牌管理") \
  X(rms, "房间管理") \
  X(gm, "商品管理") \
  X(sgm, "本店商品管理") \
  X(an, "店长能否发公告") \
  X(ac, "新增会员") \
  X(cr, "会员充值") \
  X(dc, "能够删除会员") \
  X(mcg, "修改会员的会员卡类型") \
  X(up, "修改会员密码") \
  X(ccp, "清除会员密码") \
  X(tf, "能否转账") \
  X(lul, "会员卡挂失") \
  X(lul1, "会员卡解挂") \
  X(cc, "会员换卡") \
  X(abc, "能否进行单位集体办卡") \
  X(upwx, "修改会员微信绑定密码") \
  X(cwx, "清除会员微信绑定密码") \
  X(ccsl, "查看会员消费日志") \
  X(ccgl, "查看会员充值日志") \
  X(cctl, "查看会员日志") \
  X(cp, "清除会员积分") \
  X(ceq, "会员高级查询") \
  X(cfq, "会员模糊查询") \
  X(cqp, "会员查询显示电话号码") \
  X(smss, "会员通知消息设置") \
  X(dcv, "延长会员有效期") \
  X(bm, "收支项管理") \
  X(bea, "添加一条收支记录") \
  X(bem, "修改一条收支记录") \
  X(bed, "删除一条收支记录") \
  X(udcr, "修改或删除消费记录权限") \
  X(udrr, "修改或删除充值记录权限") \
  X(gsr_d, "删除商品销售记录") \
  X(fr, "修改员工轮钟圈数") \
  X(lued, "查看员工提成") \
  X(wppm, "工资预提管理") \
  X(vstat, "查看数据统计") \
  X(gbr_m, "修改和删除商品进货记录") \
  X(sprint, "打印设置") \
  X(svoice, "语音设置") \
  X(svipsurvivetime, "会员卡有效期相关设置") \
  X(slinkage, "联动模式设置") \
  X(el_c, "消费记录查询") \
  X(el_ec, "快速结账记录查询") \
  X(el_vrc, "会员办卡记录查询") \
  X(el_vr, "会员充值记录查询") \
  X(el_es, "员工服务记录查询") \
  X(el_s, "服务记录查询") \
  X(el_cl, "收银记录查询") \
  X(el_bl, "收支记录查询") \
  X(el_vtac, "会员转账记录查询") \
  X(el_vl, "会员日志查询") \
  X(el_carc, "充值办卡提成查询") \
  X(el_tc, "换卡记录查询") \
  X(el_sw, "交班相关记录查询") \
  X(el_as, "加减项记录查询") \
  X(el_gc, "商品销售记录查询") \
  X(el_gpi, "商品入库查询") \
  X(el_gd, "商品销售提成查询") \
  X(s_wo, "工单相关设置") \
  X(cap, "店长清除所有会员积分") \
  X(csp, "店长清除搜索结果中的会员积分") \
  X(ap, "店长赠送会员积分") \
  X(e_fm, "他店会员在我店消费记录查询") \
  X(e_fs, "我店会员在他店消费记录查询") \
  X(e_s, "结算跨店消费记录") \
  X(s_fm_sp, "修改跨店会员服务消费价格") \
  X(s_sp, "修改结算价格") \
  X(cwa, "考勤管理") \
  X(cwa_leave, "考勤-员工请假管理") \
  X(cwa_circle, "考勤-排班管理") \
  X(cwa_setting, "考勤-基础设置") \
  X(show_vip_business, "显示会员财务信息") \
  X(reservation_update, "预约处理权限") \
  X(store_options, "修改店内设置") \
  X(store_reservation_finish, "手动将预约调整为已完成状态") \
  X(show_res_phone, "权限控制预约信息中电话号码显示") \
  X(vcc, "无卡会员开卡") \
  X(q_w_c, "查询会员微信消费记录") \
  X(q_w_r, "查询会员微信充值记录") \
  X(dam, "时间段优惠管理权限") \
  X(dr, "数据恢复权限") \
  X(epr, "工资发放权限") \
  X(wq, "查看排钟信息") \
  X(c_tel, "查看完整的会员手机号码，否则以*代替") \
  X(c_serial, "查看完整的会员卡号，否则以*代替") \
  X(s_current_three_day, "查询和统计可查看所有记录，否则只允许最近三天") \
  X(c_change_realpay, "结账和修改消费记录页面，是否允许修改实收金额") \
  X(s_operation_log, "店内操作日志") \
  X(customer_log, "会员充值消费明细") \
  X(r_u_l, "预约变更日志") \
  X(el_rks, "推荐服务销售提成") \
  X(el_sks, "销售提成明细") \
  X(el_cd, "消费详单查询") \
  X(al_dr, "允许直充") \
  X(c_pause_workorder, "暂停/继续工单") \
  X(adjust_turn, "允许手动调节排钟顺序") \
  X(prv, "允许查看Pravel")

// Every row must start with "m_", because authStem cuts two characters without looking at them.
// What follows has to match an AllAuth name letter for letter for allAuthOf to find it. The order
// differs from AllAuth (`m_as` is third here, `as` is first there), so a position in one list
// means nothing in the other. `uci`, `smassage`, `cwa_log`, `cwa_log_search`, `cwa_log_modify`,
// `cwa_card` and `wxapp_manager` have no AllAuth partner. In the other direction, `wq` and
// `store_options` have no row here. `m_asm` is no keyword, so it needs no renamed row as `asm`
// does.
#define TALLORA_MANAGE_AUTH(X) \
  X(m_s_current_three_day, "查询和统计可查看所有记录，否则只允许最近三天") \
  X(m_c_change_realpay, "结账和修改消费记录页面，是否允许修改实收金额") \
  X(m_as, "添加服务项目") \
  X(m_us, "修改服务项目") \
  X(m_ds, "删除服务项目") \
  X(m_easm, "服务项目管理 ") \
  X(m_sm, "本店服务项目管理") \
  X(m_etm, "员工职位管理") \
  X(m_em, "员工管理") \
  X(m_cgm, "会员卡类型管理") \
  X(m_asm, "加减项管理") \
  X(m_cam, "充值活动管理") \
  X(m_pm, "支付方式管理") \
  X(m_ccdm, "办卡充值提成管理") \
  X(m_ea, "员工加入申请") \
  X(m_wqm, "排钟管理") \
  X(m_wts, "手牌管理") \
  X(m_rms, "房间管理") \
  X(m_gm, "商品管理") \
  X(m_sgm, "本店商品管理") \
  X(m_an, "店长能否发公告") \
  X(m_ac, "添加会员") \
  X(m_cr, "会员充值") \
  X(m_uci, "修改会员信息") \
  X(m_dc, "能够删除会员") \
  X(m_mcg, "修改会员的会员卡类型") \
  X(m_up, "修改会员密码") \
  X(m_ccp, "清除会员密码") \
  X(m_tf, "能否转账") \
  X(m_lul, "会员卡挂失") \
  X(m_lul1, "会员卡解挂") \
  X(m_cc, "会员换卡") \
  X(m_abc, "能否进行单位集体办卡") \
  X(m_upwx, "修改会员微信绑定密码") \
  X(m_cwx, "清除会员微信绑定密码") \
  X(m_ccsl, "查看会员消费日志") \
  X(m_ccgl, "查看会员充值日志") \
  X(m_cctl, "查看会员日志") \
  X(m_cp, "清除会员积分") \
  X(m_ceq, "会员高级查询") \
  X(m_cfq, "会员模糊查询") \
  X(m_cqp, "会员查询显示电话号码") \
  X(m_smss, "会员通知消息设置") \
  X(m_dcv, "延长会员有效期") \
  X(m_bm, "收支项管理") \
  X(m_bea, "添加一条收支记录") \
  X(m_bem, "修改一条收支记录") \
  X(m_bed, "删除一条收支记录") \
  X(m_udcr, "修改或删除消费记录权限") \
  X(m_udrr, "修改或删除充值记录权限") \
  X(m_gsr_d, "删除商品销售记录") \
  X(m_fr, "修改员工轮钟圈数") \
  X(m_lued, "查看员工提成") \
  X(m_wppm, "工资预提管理") \
  X(m_vstat, "查看数据统计") \
  X(m_gbr_m, "修改和删除商品进货记录") \
  X(m_sprint, "打印设置") \
  X(m_smassage, "短信设置") \
  X(m_svoice, "语音设置") \
  X(m_svipsurvivetime, "会员卡有效期相关设置") \
  X(m_slinkage, "联动模式设置") \
  X(m_el_c, "消费记录查询") \
  X(m_el_ec, "快速结账记录查询") \
  X(m_el_vrc, "会员办卡记录查询") \
  X(m_el_vr, "会员充值记录查询") \
  X(m_el_es, "员工服务记录查询") \
  X(m_el_s, "服务记录查询") \
  X(m_el_cl, "收银记录查询") \
  X(m_el_bl, "收支记录查询") \
  X(m_el_vtac, "会员转账记录查询") \
  X(m_el_vl, "会员日志查询") \
  X(m_el_carc, "充值办卡提成查询") \
  X(m_el_tc, "换卡记录查询") \
  X(m_el_sw, "交班相关记录查询") \
  X(m_el_as, "加减项记录查询") \
  X(m_el_gc, "商品销售记录查询") \
  X(m_el_gpi, "商品入库查询") \
  X(m_el_gd, "商品销售提成查询") \
  X(m_s_wo, "工单相关设置") \
  X(m_cap, "店长清除所有会员积分") \
  X(m_csp, "店长清除搜索结果中的会员积分") \
  X(m_ap, "店长赠送会员积分") \
  X(m_e_fm, "他店会员在我店消费记录查询") \
  X(m_e_fs, "我店会员在他店消费记录查询") \
  X(m_e_s, "结算跨店消费记录") \
  X(m_s_fm_sp, "修改跨店会员服务消费价格") \
  X(m_s_sp, "修改结算价格") \
  X(m_cwa, "考勤管理") \
  X(m_cwa_leave, "考勤-员工请假管理") \
  X(m_cwa_log, "考勤-日志管理") \
  X(m_cwa_log_search, "考勤-日志查询") \
  X(m_cwa_log_modify, "考勤-日志修改") \
  X(m_cwa_circle, "考勤-排班管理") \
  X(m_cwa_setting, "考勤-基础设置") \
  X(m_cwa_card, "考勤-考勤卡管理") \
  X(m_show_vip_business, "显示会员财务信息") \
  X(m_wxapp_manager, "小程序管理权限") \
  X(m_reservation_update, "预约处理权限") \
  X(m_store_reservation_finish, "手动将预约调整为已完成状态") \
  X(m_show_res_phone, "权限控制预约信息中电话号码显示") \
  X(m_vcc, "拆分开卡和换卡权限") \
  X(m_q_w_c, "查询会员微信消费记录") \
  X(m_q_w_r, "查询会员微信充值记录") \
  X(m_dam, "时间段优惠管理权限") \
  X(m_dr, "数据恢复权限") \
  X(m_epr, "工资发放权限") \
  X(m_c_tel, "查看完整的会员手机号码，否则以*代替") \
  X(m_c_serial, "查看完整的会员卡号，否则以*代替") \
  X(m_s_operation_log, "店内操作日志") \
  X(m_customer_log, "会员充值消费明细") \
  X(m_r_u_l, "预约变更日志") \
  X(m_el_rks, "推荐服务销售提成") \
  X(m_el_sks, "销售提成明细") \
  X(m_el_cd, "消费详单查询") \
  X(m_al_dr, "允许直充") \
  X(m_c_pause_workorder, "暂停/继续工单") \
  X(m_adjust_turn, "允许手动调节排钟顺序") \
  X(m_prv, "Pravel")

// The rows follow the manager list's rules with the prefix "c_". Several codes begin with "c_"
// themselves, so their rows carry it twice: `c_c_tel` is the cashier's entry for `c_tel`, while
// `c_tf` is the entry for `tf`. Codes such as `dam`, `dr`, `cwx`, `smss`, `s_fm_sp` and `prv` have
// a manager row but none here. A title belongs to its list and may differ for the same code: `cap`
// names the manager in one and the cashier in the other, so rows are matched by name, not by
// title.
#define TALLORA_CASHIER_AUTH(X) \
  X(c_s_current_three_day, "查询和统计可查看所有记录，否则只允许最近三天") \
  X(c_c_change_realpay, "结账和修改消费记录页面，是否允许修改实收金额") \
  X(c_ac, "添加会员") \
  X(c_cr, "会员充值") \
  X(c_uci, "修改会员信息") \
  X(c_dc, "删除会员") \
  X(c_mcg, "修改会员的会员卡类型") \
  X(c_up, "修改会员密码") \
  X(c_ccp, "清除会员密码") \
  X(c_tf, "能否转账") \
  X(c_lul, "会员卡挂失") \
  X(c_lul1, "会员卡解挂") \
  X(c_cc, "会员换卡") \
  X(c_abc, "单位集体办卡") \
  X(c_upwx, "修改会员微信绑定密码") \
  X(c_ccsl, "查看会员消费日志") \
  X(c_ccgl, "查看会员充值日志") \
  X(c_cctl, "查看会员日志") \
  X(c_cp, "清除会员积分") \
  X(c_ceq, "会员高级查询") \
  X(c_cfq, "会员模糊查询") \
  X(c_cqp, "会员查询显示电话号码") \
  X(c_dcv, "延长会员有效期") \
  X(c_bm, "收支项管理") \
  X(c_bea, "添加一条收支记录") \
  X(c_bem, "修改一条收支记录") \
  X(c_bed, "删除一条收支记录") \
  X(c_udcr, "修改或删除消费记录权限") \
  X(c_udrr, "修改或删除充值记录权限") \
  X(c_gsr_d, "删除商品销售记录") \
  X(c_fr, "修改员工轮钟圈数") \
  X(c_lued, "查看员工提成") \
  X(c_wqm, "排钟管理") \
  X(c_wppm, "工资预提管理") \
  X(c_vstat, "查看数据统计") \
  X(c_gbr_m, "修改和删除商品进货记录") \
  X(c_sprint, "打印设置") \
  X(c_smassage, "短信设置") \
  X(c_svoice, "语音设置") \
  X(c_svipsurvivetime, "会员卡有效期相关设置") \
  X(c_slinkage, "联动模式设置") \
  X(c_el_c, "消费记录查询") \
  X(c_el_ec, "快速结账记录查询") \
  X(c_el_vrc, "会员办卡记录查询") \
  X(c_el_vr, "会员充值记录查询") \
  X(c_el_es, "员工服务记录查询") \
  X(c_el_s, "服务记录查询") \
  X(c_el_cl, "收银记录查询") \
  X(c_el_bl, "收支记录查询") \
  X(c_el_vtac, "会员转账记录查询") \
  X(c_el_vl, "会员日志查询") \
  X(c_el_carc, "充值办卡提成查询") \
  X(c_el_tc, "换卡记录查询") \
  X(c_el_sw, "交班相关记录查询") \
  X(c_el_as, "加减项记录查询") \
  X(c_el_gc, "商品销售记录查询") \
  X(c_el_gpi, "商品入库查询") \
  X(c_el_gd, "商品销售提成查询") \
  X(c_s_wo, "工单相关设置") \
  X(c_cap, "收银员清除所有会员积分") \
  X(c_csp, "收银员清除搜索结果中的会员积分") \
  X(c_ap, "收银员赠送会员积分") \
  X(c_e_fm, "他店会员在我店消费记录查询") \
  X(c_e_fs, "我店会员在他店消费记录查询") \
  X(c_e_s, "结算跨店消费记录") \
  X(c_s_sp, "修改结算价格") \
  X(c_cwa, "考勤管理") \
  X(c_cwa_leave, "考勤-员工请假管理") \
  X(c_cwa_log, "考勤-日志管理") \
  X(c_cwa_log_search, "考勤-日志查询") \
  X(c_cwa_log_modify, "考勤-日志修改") \
  X(c_cwa_circle, "考勤-排班管理") \
  X(c_cwa_setting, "考勤-基础设置") \
  X(c_cwa_card, "考勤-考勤卡管理") \
  X(c_show_vip_business, "显示会员财务信息") \
  X(c_wxapp_manager, "小程序管理权限") \
  X(c_reservation_update, "预约处理权限") \
  X(c_store_reservation_finish, "手动将预约调整为已完成状态") \
  X(c_show_res_phone, "信息钟电话号码显示") \
  X(c_vcc, "拆分开卡和换卡权限") \
  X(c_q_w_c, "查询会员微信消费记录") \
  X(c_q_w_r, "查询会员微信充值记录") \
  X(c_epr, "工资发放权限") \
  X(c_c_tel, "查看完整的会员手机号码，否则以*代替") \
  X(c_c_serial, "查看完整的会员卡号，否则以*代替") \
  X(c_customer_log, "会员充值消费明细") \
  X(c_r_u_l, "预约变更日志") \
  X(c_el_rks, "推荐服务销售提成") \
  X(c_el_sks, "销售提成明细") \
  X(c_el_cd, "消费详单查询") \
  X(c_al_dr, "允许直充") \
  X(c_c_pause_workorder, "暂停/继续工单") \
  X(c_adjust_turn, "允许手动调节排钟顺序")

// Each of these three has an AllAuth partner: `wq`, `an` and `c_pause_workorder`. The code `an`
// carries another meaning here, by its title: viewing announcements, where the AllAuth title
// speaks of a manager posting them. `wq` is switched in this family only.
#define TALLORA_EMPLOYEE_AUTH(X) \
  X(e_wq, "查看排钟信息") \
  X(e_an, "查看公告") \
  X(e_c_pause_workorder, "暂停/继续工单")
// clang-format on

// `asm` is a C++ keyword: its enumerator is `asm_`, its name stays "asm".
enum class AllAuth { TALLORA_ALL_AUTH(TALLORA_ENUMERATOR, TALLORA_ENUMERATOR) };
// The specialization has to be seen before the first use of the enum's traits, so it stands
// directly below the enum. The same holds for the three families.
template <>
struct EnumTraits<AllAuth> {
  static constexpr const char* typeName = "AllAuth";
  // The second macro serves the XK rows, which give enumerator and name separately; that is how
  // `asm_` gets the name "asm" and how the stem of `m_asm` finds it. The table has 113 entries in
  // enumerator order. These positions are not the values of allAuthIndex, which leaves six gaps:
  // `dc` is at position 21 but has index 22. A row inserted in the middle would shift the index of
  // every code after it.
  static constexpr EnumEntry entries[] = {
      TALLORA_ALL_AUTH(TALLORA_ENUM_ENTRY_TITLED, TALLORA_ENUM_ENTRY_RENAMED)};
};

// The families are separate enum classes, so a manager code cannot be passed where an AllAuth is
// expected; allAuthOf is the way across. The type also selects the authStem and allAuthOf
// overload.
enum class ManageAuth { TALLORA_MANAGE_AUTH(TALLORA_ENUMERATOR) };
template <>
struct EnumTraits<ManageAuth> {
  static constexpr const char* typeName = "ManageAuth";
  // The names in this table keep their "m_" prefix, the form in which grantedName builds an entry.
  // The table has static storage, so the span from authFamily stays valid for the whole run.
  static constexpr EnumEntry entries[] = {TALLORA_MANAGE_AUTH(TALLORA_ENUM_ENTRY_TITLED)};
};

// `c_uci` and `c_lued` are both valid values here, but only the second leads to a code in AllAuth.
enum class CashierAuth { TALLORA_CASHIER_AUTH(TALLORA_ENUMERATOR) };
template <>
struct EnumTraits<CashierAuth> {
  static constexpr const char* typeName = "CashierAuth";
  // Row order is what authFamily and authFamilyNames return for a cashier, so moving a row also
  // moves it in those results.
  static constexpr EnumEntry entries[] = {TALLORA_CASHIER_AUTH(TALLORA_ENUM_ENTRY_TITLED)};
};

// The smallest family; a code outside it can still be asked for an employee, since grantedName
// builds the name without consulting this list.
enum class EmployeeAuth { TALLORA_EMPLOYEE_AUTH(TALLORA_ENUMERATOR) };
template <>
struct EnumTraits<EmployeeAuth> {
  static constexpr const char* typeName = "EmployeeAuth";
  static constexpr EnumEntry entries[] = {TALLORA_EMPLOYEE_AUTH(TALLORA_ENUM_ENTRY_TITLED)};
};

// The code's index, 0 to 118; the indices 21, 55, 87, 88, 89 and 92 belong to no code.
int allAuthIndex(AllAuth auth);
// The reverse of allAuthIndex: 20 gives `cr`, 21 gives none because it is a gap, 22 gives `dc`,
// and 118 gives the last code, `prv`.
std::optional<AllAuth> allAuthAtIndex(int index);

// Takes the bare code name as in the table, without a role prefix: "lued", not "m_lued", and
// "asm", not "asm_".
std::optional<AllAuth> allAuthByName(const QString& name);

// "m_" for a manager, "c_" for a cashier, "e_" for an employee; empty for every other role.
QString authPrefix(RoleEnum role);

// The entry that the granted list holds for this code and role ("m_lued"); empty for a role
// without a family.
QString grantedName(RoleEnum role, AllAuth auth);

// The role's family in declaration order: ManageAuth, CashierAuth or EmployeeAuth; empty for
// every other role.
std::span<const EnumEntry> authFamily(RoleEnum role);
// The names of authFamily's entries with their prefixes and in the same order, copied into a list
// of their own; the titles are left out.
QStringList authFamilyNames(RoleEnum role);

// Whether a user of `role` holds `auth`, given which entries of the role's family are granted
// (`granted("m_lued")`): the boss, accountant and goods manager hold every code; managers and
// cashiers `store_options` always and otherwise what is granted; employees what is granted;
// an unknown role nothing. The client (GlobalInfo::hasAuth) and the stand-in both ask this.
bool roleHolds(RoleEnum role, AllAuth auth, const std::function<bool(const QString& entry)>& granted);

// The code name without its role prefix ("lued" for m_lued).
QString authStem(ManageAuth auth);
// Just the leading role prefix goes: `c_c_serial` gives "c_serial", whose own "c_" belongs to the
// code.
QString authStem(CashierAuth auth);
// `e_c_pause_workorder` gives "c_pause_workorder", the same stem as the manager's and the
// cashier's entries.
QString authStem(EmployeeAuth auth);

// The checked code that a family code switches; none for the codes that only the permission
// pages list (uci, smassage, cwa_log, ...).
std::optional<AllAuth> allAuthOf(ManageAuth auth);
// `c_lued` leads to `lued` and `c_c_tel` to `c_tel`; `c_wxapp_manager` leads to none, so callers
// must handle an empty result.
std::optional<AllAuth> allAuthOf(CashierAuth auth);
// All three present codes lead to a value; a new row without an AllAuth partner would give none.
std::optional<AllAuth> allAuthOf(EmployeeAuth auth);

}  // namespace tallora
