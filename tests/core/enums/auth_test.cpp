/*
 * Pins the rights of each role and their link to the codes that the program checks, AllAuth. The
 * tables hold the expected codes and titles in order, and the first test compares them by position
 * with what authFamily returns. Later tests cover counts, indices, name lookup and the names
 * granted to a role. The last one compares the families with AllAuth by stem, the code without its
 * role prefix, so adding or moving a right usually means changing several expectations here.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <iterator>
#include <utility>

#include "core/enums/auth.h"

using namespace tallora;

namespace {

// The manager rights in their order, as the rights page shows them (code, title).
constexpr std::pair<const char*, const char*> kManagerRights[] = {
    {"m_s_current_three_day", "查询和统计可查看所有记录，否则只允许最近三天"},
    {"m_c_change_realpay", "结账和修改消费记录页面，是否允许修改实收金额"},
    {"m_as", "添加服务项目"},
    {"m_us", "修改服务项目"},
    {"m_ds", "删除服务项目"},
    {"m_easm", "服务项目管理 "},
    {"m_sm", "本店服务项目管理"},
    {"m_etm", "员工职位管理"},
    {"m_em", "员工管理"},
    {"m_cgm", "会员卡类型管理"},
    {"m_asm", "加减项管理"},
    {"m_cam", "充值活动管理"},
    {"m_pm", "支付方式管理"},
    {"m_ccdm", "办卡充值提成管理"},
    {"m_ea", "员工加入申请"},
    {"m_wqm", "排钟管理"},
    {"m_wts", "手牌管理"},
    {"m_rms", "房间管理"},
    {"m_gm", "商品管理"},
    {"m_sgm", "本店商品管理"},
    {"m_an", "店长能否发公告"},
    {"m_ac", "添加会员"},
    {"m_cr", "会员充值"},
    {"m_uci", "修改会员信息"},
    {"m_dc", "能够删除会员"},
    {"m_mcg", "修改会员的会员卡类型"},
    {"m_up", "修改会员密码"},
    {"m_ccp", "清除会员密码"},
    {"m_tf", "能否转账"},
    {"m_lul", "会员卡挂失"},
    {"m_lul1", "会员卡解挂"},
    {"m_cc", "会员换卡"},
    {"m_abc", "能否进行单位集体办卡"},
    {"m_upwx", "修改会员微信绑定密码"},
    {"m_cwx", "清除会员微信绑定密码"},
    {"m_ccsl", "查看会员消费日志"},
    {"m_ccgl", "查看会员充值日志"},
    {"m_cctl", "查看会员日志"},
    {"m_cp", "清除会员积分"},
    {"m_ceq", "会员高级查询"},
    {"m_cfq", "会员模糊查询"},
    {"m_cqp", "会员查询显示电话号码"},
    {"m_smss", "会员通知消息设置"},
    {"m_dcv", "延长会员有效期"},
    {"m_bm", "收支项管理"},
    {"m_bea", "添加一条收支记录"},
    {"m_bem", "修改一条收支记录"},
    {"m_bed", "删除一条收支记录"},
    {"m_udcr", "修改或删除消费记录权限"},
    {"m_udrr", "修改或删除充值记录权限"},
    {"m_gsr_d", "删除商品销售记录"},
    {"m_fr", "修改员工轮钟圈数"},
    {"m_lued", "查看员工提成"},
    {"m_wppm", "工资预提管理"},
    {"m_vstat", "查看数据统计"},
    {"m_gbr_m", "修改和删除商品进货记录"},
    {"m_sprint", "打印设置"},
    {"m_smassage", "短信设置"},
    {"m_svoice", "语音设置"},
    {"m_svipsurvivetime", "会员卡有效期相关设置"},
    {"m_slinkage", "联动模式设置"},
    {"m_el_c", "消费记录查询"},
    {"m_el_ec", "快速结账记录查询"},
    {"m_el_vrc", "会员办卡记录查询"},
    {"m_el_vr", "会员充值记录查询"},
    {"m_el_es", "员工服务记录查询"},
    {"m_el_s", "服务记录查询"},
    {"m_el_cl", "收银记录查询"},
    {"m_el_bl", "收支记录查询"},
    {"m_el_vtac", "会员转账记录查询"},
    {"m_el_vl", "会员日志查询"},
    {"m_el_carc", "充值办卡提成查询"},
    {"m_el_tc", "换卡记录查询"},
    {"m_el_sw", "交班相关记录查询"},
    {"m_el_as", "加减项记录查询"},
    {"m_el_gc", "商品销售记录查询"},
    {"m_el_gpi", "商品入库查询"},
    {"m_el_gd", "商品销售提成查询"},
    {"m_s_wo", "工单相关设置"},
    {"m_cap", "店长清除所有会员积分"},
    {"m_csp", "店长清除搜索结果中的会员积分"},
    {"m_ap", "店长赠送会员积分"},
    {"m_e_fm", "他店会员在我店消费记录查询"},
    {"m_e_fs", "我店会员在他店消费记录查询"},
    {"m_e_s", "结算跨店消费记录"},
    {"m_s_fm_sp", "修改跨店会员服务消费价格"},
    {"m_s_sp", "修改结算价格"},
    {"m_cwa", "考勤管理"},
    {"m_cwa_leave", "考勤-员工请假管理"},
    {"m_cwa_log", "考勤-日志管理"},
    {"m_cwa_log_search", "考勤-日志查询"},
    {"m_cwa_log_modify", "考勤-日志修改"},
    {"m_cwa_circle", "考勤-排班管理"},
    {"m_cwa_setting", "考勤-基础设置"},
    {"m_cwa_card", "考勤-考勤卡管理"},
    {"m_show_vip_business", "显示会员财务信息"},
    {"m_wxapp_manager", "小程序管理权限"},
    {"m_reservation_update", "预约处理权限"},
    {"m_store_reservation_finish", "手动将预约调整为已完成状态"},
    {"m_show_res_phone", "权限控制预约信息中电话号码显示"},
    {"m_vcc", "拆分开卡和换卡权限"},
    {"m_q_w_c", "查询会员微信消费记录"},
    {"m_q_w_r", "查询会员微信充值记录"},
    {"m_dam", "时间段优惠管理权限"},
    {"m_dr", "数据恢复权限"},
    {"m_epr", "工资发放权限"},
    {"m_c_tel", "查看完整的会员手机号码，否则以*代替"},
    {"m_c_serial", "查看完整的会员卡号，否则以*代替"},
    {"m_s_operation_log", "店内操作日志"},
    {"m_customer_log", "会员充值消费明细"},
    {"m_r_u_l", "预约变更日志"},
    {"m_el_rks", "推荐服务销售提成"},
    {"m_el_sks", "销售提成明细"},
    {"m_el_cd", "消费详单查询"},
    {"m_al_dr", "允许直充"},
    {"m_c_pause_workorder", "暂停/继续工单"},
    {"m_adjust_turn", "允许手动调节排钟顺序"},
    {"m_prv", "Pravel"},
};
// The cashier rights in their order; a title is the manager right's of the same stem but
// for these six.
constexpr const char* kCashierRights[] = {
    "c_s_current_three_day", "c_c_change_realpay", "c_ac", "c_cr", "c_uci", "c_dc",
    "c_mcg", "c_up", "c_ccp", "c_tf", "c_lul", "c_lul1",
    "c_cc", "c_abc", "c_upwx", "c_ccsl", "c_ccgl", "c_cctl",
    "c_cp", "c_ceq", "c_cfq", "c_cqp", "c_dcv", "c_bm",
    "c_bea", "c_bem", "c_bed", "c_udcr", "c_udrr", "c_gsr_d",
    "c_fr", "c_lued", "c_wqm", "c_wppm", "c_vstat", "c_gbr_m",
    "c_sprint", "c_smassage", "c_svoice", "c_svipsurvivetime", "c_slinkage", "c_el_c",
    "c_el_ec", "c_el_vrc", "c_el_vr", "c_el_es", "c_el_s", "c_el_cl",
    "c_el_bl", "c_el_vtac", "c_el_vl", "c_el_carc", "c_el_tc", "c_el_sw",
    "c_el_as", "c_el_gc", "c_el_gpi", "c_el_gd", "c_s_wo", "c_cap",
    "c_csp", "c_ap", "c_e_fm", "c_e_fs", "c_e_s", "c_s_sp",
    "c_cwa", "c_cwa_leave", "c_cwa_log", "c_cwa_log_search", "c_cwa_log_modify", "c_cwa_circle",
    "c_cwa_setting", "c_cwa_card", "c_show_vip_business", "c_wxapp_manager", "c_reservation_update", "c_store_reservation_finish",
    "c_show_res_phone", "c_vcc", "c_q_w_c", "c_q_w_r", "c_epr", "c_c_tel",
    "c_c_serial", "c_customer_log", "c_r_u_l", "c_el_rks", "c_el_sks", "c_el_cd",
    "c_al_dr", "c_c_pause_workorder", "c_adjust_turn",
};
// These titles win over the manager's. Without its row, c_dc would be expected to read "能够删除会员",
// the title of m_dc, instead of "删除会员".
constexpr std::pair<const char*, const char*> kCashierTitles[] = {
    {"c_dc", "删除会员"},
    {"c_abc", "单位集体办卡"},
    {"c_cap", "收银员清除所有会员积分"},
    {"c_csp", "收银员清除搜索结果中的会员积分"},
    {"c_ap", "收银员赠送会员积分"},
    {"c_show_res_phone", "信息钟电话号码显示"},
};

// What the rights page shows for each role: the rights by position, with their titles.
TEST(Auth, EachRolesRightsStandAtTheirPositionsWithTheirTitles) {
  const auto manager = authFamily(RoleEnum::MANAGER);
  // This has to stop the test on a mismatch: the loop runs over the family and would read past the
  // end of the table if the family were longer.
  ASSERT_EQ(manager.size(), std::size(kManagerRights));
  QHash<QString, QString> managerTitle;
  for (size_t i = 0; i < manager.size(); ++i) {
    // Codes are compared as C strings, since EXPECT_EQ on two char pointers would compare
    // addresses. Titles go through QString for the same reason and also print readably on failure.
    EXPECT_STREQ(manager[i].name, kManagerRights[i].first) << i;
    EXPECT_EQ(QString::fromUtf8(manager[i].title), QString::fromUtf8(kManagerRights[i].second)) << i;
    // Cutting two characters turns "m_dc" into "dc", the key under which a cashier right finds the
    // manager's title.
    managerTitle.insert(QString::fromLatin1(kManagerRights[i].first).mid(2), QString::fromUtf8(kManagerRights[i].second));
  }
  QHash<QString, QString> own;
  for (const auto& [code, title] : kCashierTitles) own.insert(QString::fromLatin1(code), QString::fromUtf8(title));
  const auto cashier = authFamily(RoleEnum::CASHIER);
  ASSERT_EQ(cashier.size(), std::size(kCashierRights));
  for (size_t i = 0; i < cashier.size(); ++i) {
    const QString code = QString::fromLatin1(kCashierRights[i]);
    EXPECT_STREQ(cashier[i].name, kCashierRights[i]) << i;
    // Looks for an own title first, then for the manager's of the same stem: c_wqm has no row of
    // its own and takes "排钟管理" from m_wqm, although the two stand at different positions. A code
    // found in neither place gives an empty expectation, which fails against a real title.
    EXPECT_EQ(QString::fromUtf8(cashier[i].title), own.value(code, managerTitle.value(code.mid(2)))) << code.toStdString();
  }
  const auto employee = authFamily(RoleEnum::EMPLOYEE);
  // The loop below uses the fixed bound 3 for both sequences, so the size must be certain first.
  ASSERT_EQ(employee.size(), 3u);
  const std::pair<const char*, const char*> employeeRights[] = {
      {"e_wq", "查看排钟信息"}, {"e_an", "查看公告"}, {"e_c_pause_workorder", "暂停/继续工单"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(employee[i].name, employeeRights[i].first);
    EXPECT_EQ(QString::fromUtf8(employee[i].title), QString::fromUtf8(employeeRights[i].second));
  }
}

TEST(Auth, FamilyCounts) {
  // The figures fit the other tests: indices 0 to 118 are 119 places, and without the six unused
  // ones 113 codes remain.
  EXPECT_EQ(enumCount<AllAuth>(), 113u);
  EXPECT_EQ(enumCount<ManageAuth>(), 118u);
  EXPECT_EQ(enumCount<CashierAuth>(), 93u);
  EXPECT_EQ(enumCount<EmployeeAuth>(), 3u);
}

TEST(Auth, IndicesSkipTheUnusedOnes) {
  EXPECT_EQ(allAuthIndex(AllAuth::as), 0);
  // cr has 20 and dc has 22: the gap at 21 stays open. An index is therefore not the position in
  // the enum, and closing a gap would shift the codes after it.
  EXPECT_EQ(allAuthIndex(AllAuth::cr), 20);
  EXPECT_EQ(allAuthIndex(AllAuth::dc), 22);
  EXPECT_EQ(allAuthIndex(AllAuth::prv), 118);
  for (int unused : {21, 55, 87, 88, 89, 92}) EXPECT_EQ(allAuthAtIndex(unused), std::nullopt);
  // Both ends are checked: -1 lies before the first index and 119 just behind prv, the last one.
  EXPECT_EQ(allAuthAtIndex(-1), std::nullopt);
  EXPECT_EQ(allAuthAtIndex(119), std::nullopt);
  // The round trip shows that no two codes share an index, since a shared one could lead back to
  // only one of them.
  for (AllAuth a : enumValues<AllAuth>()) EXPECT_EQ(allAuthAtIndex(allAuthIndex(a)), a);
}

TEST(Auth, NamesAndTitles) {
  // asm is a C++ keyword, so the enumerator needs the underscore, but its name does not carry it.
  // The lookup takes the name alone: "asm_" finds nothing, and neither does "LUED", because case
  // counts.
  EXPECT_EQ(enumNameQ(AllAuth::asm_), "asm");
  EXPECT_EQ(allAuthByName("asm"), AllAuth::asm_);
  EXPECT_EQ(allAuthByName("asm_"), std::nullopt);
  EXPECT_EQ(allAuthByName("LUED"), std::nullopt);
  EXPECT_EQ(enumText(AllAuth::store_options), "AllAuth.store_options");
  EXPECT_EQ(enumTitle(AllAuth::store_options), "修改店内设置");
  EXPECT_EQ(enumTitle(AllAuth::prv), "允许查看Pravel");
  EXPECT_EQ(enumTitle(ManageAuth::m_prv), "Pravel");
  // Titles belong to the enum and not to the stem: ac and m_ac differ in wording, as do m_dc and
  // c_dc, so one cannot stand in for the other.
  EXPECT_EQ(enumTitle(AllAuth::ac), "新增会员");
  EXPECT_EQ(enumTitle(ManageAuth::m_ac), "添加会员");
  // The space at the end is part of the title; trimming it would fail here and in the table above.
  EXPECT_EQ(enumTitle(ManageAuth::m_easm), "服务项目管理 ");
  EXPECT_EQ(enumTitle(ManageAuth::m_dc), "能够删除会员");
  EXPECT_EQ(enumTitle(CashierAuth::c_dc), "删除会员");
  EXPECT_EQ(enumTitle(CashierAuth::c_wqm), "排钟管理");
  EXPECT_EQ(enumTitle(EmployeeAuth::e_c_pause_workorder), "暂停/继续工单");
}

TEST(Auth, GrantedNamesByRole) {
  EXPECT_EQ(grantedName(RoleEnum::MANAGER, AllAuth::lued), "m_lued");
  EXPECT_EQ(grantedName(RoleEnum::CASHIER, AllAuth::lued), "c_lued");
  EXPECT_EQ(grantedName(RoleEnum::EMPLOYEE, AllAuth::wq), "e_wq");
  // The granted name is built on "asm" and not on the enumerator asm_, so no underscore follows.
  EXPECT_EQ(grantedName(RoleEnum::MANAGER, AllAuth::asm_), "m_asm");
  // These roles have no family of rights: they get an empty name for a code and an empty list, not
  // an error.
  for (RoleEnum r : {RoleEnum::BOSS, RoleEnum::ACCOUNTING, RoleEnum::GOODMANAGER, RoleEnum::unkonw}) {
    EXPECT_TRUE(grantedName(r, AllAuth::lued).isEmpty());
    EXPECT_TRUE(authFamilyNames(r).isEmpty());
  }
}

TEST(Auth, FamiliesInDeclarationOrder) {
  const QStringList m = authFamilyNames(RoleEnum::MANAGER);
  ASSERT_EQ(m.size(), 118);
  EXPECT_EQ(m.front(), "m_s_current_three_day");
  // A sample from the middle catches a shift that the first and last entries would miss. The same
  // stem stands at 15 for managers and at 32 for cashiers.
  EXPECT_EQ(m.at(15), "m_wqm");
  EXPECT_EQ(m.back(), "m_prv");
  const QStringList c = authFamilyNames(RoleEnum::CASHIER);
  ASSERT_EQ(c.size(), 93);
  EXPECT_EQ(c.at(32), "c_wqm");
  EXPECT_EQ(c.back(), "c_adjust_turn");
  EXPECT_EQ(authFamilyNames(RoleEnum::EMPLOYEE),
            (QStringList{"e_wq", "e_an", "e_c_pause_workorder"}));

  // Picks the rights whose title speaks of points, in family order. This depends on titles as well
  // as codes, so rewording one of them can change the list.
  QStringList points;
  for (CashierAuth a : enumValues<CashierAuth>())
    if (enumTitle(a).contains("积分")) points << enumNameQ(a);
  EXPECT_EQ(points, (QStringList{"c_cp", "c_cap", "c_csp", "c_ap"}));
}

// A family code that names no checked code can never be granted by a check, and a checked
// code missing from every family could never be held: the families and AllAuth must agree.
TEST(Auth, FamiliesAndCheckedCodesAgree) {
  QSet<QString> managerStems;
  QStringList onlyInFamilies;
  for (ManageAuth a : enumValues<ManageAuth>()) {
    managerStems.insert(authStem(a));
    // Collects the manager rights that have no counterpart in AllAuth. The seven listed below are
    // the accepted exceptions; a new family right without a checked code makes the list longer and
    // fails.
    if (!allAuthOf(a)) onlyInFamilies << authStem(a);
  }
  EXPECT_EQ(onlyInFamilies, (QStringList{"uci", "smassage", "cwa_log", "cwa_log_search",
                                         "cwa_log_modify", "cwa_card", "wxapp_manager"}));
  // Each cashier stem must also be a manager stem. The title lookup of the first test builds on
  // this, since it falls back to the manager's title.
  for (CashierAuth a : enumValues<CashierAuth>()) EXPECT_TRUE(managerStems.contains(authStem(a)));
  QStringList notManager;
  for (AllAuth a : enumValues<AllAuth>())
    if (!managerStems.contains(enumNameQ(a))) notManager << enumNameQ(a);
  // The two sides add up: 118 manager rights less the seven above are 111, and with these two that
  // makes the 113 codes of AllAuth. wq reaches employees as e_wq.
  EXPECT_EQ(notManager, (QStringList{"store_options", "wq"}));
  // Only the role prefix is cut: "e_c_pause_workorder" keeps its inner "c_", which belongs to the
  // code and does not mean the cashier here.
  EXPECT_EQ(allAuthOf(EmployeeAuth::e_c_pause_workorder), AllAuth::c_pause_workorder);
  EXPECT_EQ(allAuthOf(ManageAuth::m_asm), AllAuth::asm_);
}

}  // namespace
