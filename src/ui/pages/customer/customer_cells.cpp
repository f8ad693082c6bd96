#include "ui/pages/customer/customer_cells.h"

#include "core/entity/zelto/display_mask.h"
#include "core/utils/number_ex.h"

namespace tallora::customer_cells {

namespace {

QString timeOf(const std::optional<qint64>& ms) { return ms ? intEx::toTime(*ms) : QString(); }
QString textOf(const OptionalText& t) { return t.value_or(QString()); }

}  // namespace

QList<ListColumn<CasesEntity>> cases() {
  using C = CasesEntity;
  return {
      column<C>("卡号", [](const C& c) -> QString { return c.cardText(); }),
      column<C>("姓名", [](const C& c) -> QString { return textOf(c.name); }),
      column<C>("手机号", [](const C& c) -> QString { return c.phoneText(); }),
      column<C>("性别", [](const C& c) -> QString { return c.sexText(); }),
      column<C>("年龄", [](const C& c) -> QString { return c.age ? QString::number(*c.age) : QString(); }),
      column<C>("民族", [](const C& c) -> QString { return textOf(c.nation); }),
      column<C>("职业", [](const C& c) -> QString { return textOf(c.job); }),
      column<C>("婚姻状况", [](const C& c) -> QString { return c.marriageText(); }),
      column<C>("发病日期", [](const C& c) -> QString { return timeOf(c.diseaseDate); }),
      column<C>("就诊日期", [](const C& c) -> QString { return timeOf(c.cdate); }),
      column<C>("最后修改人", [](const C& c) -> QString { return textOf(c.modifier); }),
      column<C>("最后修改时间", [](const C& c) -> QString { return timeOf(c.mdate); }),
  };
}

QList<ListColumn<CasesLogEntity>> casesLog() {
  using L = CasesLogEntity;
  return {
      column<L>("操作类型", [](const L& l) -> QString { return l.getItem(); }),
      column<L>("操作人", [](const L& l) -> QString { return textOf(l.operator_); }),
      column<L>("操作时间", [](const L& l) -> QString { return timeOf(l.cdate); }),
      column<L>("操作内容", [](const L& l) -> QString { return textOf(l.content); }),
  };
}

namespace {

using M = CustomerEntity;

QString gradeNameOf(const M& m) { return m.grade ? m.grade->name.value_or(QString()) : QString(); }
QString phoneOf(const M& m) { return DisplayMask::memberPhone(m.tel.value_or(QString())); }

}  // namespace

QList<ListColumn<CustomerEntity>> members(const Json& display, bool consume, bool charge, bool phoneRight) {
  const auto on = [&display](const char* key) {
    if (!display.is_object()) return true;
    const auto it = display.find(key);
    return it == display.end() || !it->is_boolean() || it->get<bool>();
  };
  const auto shopColumn = [](const char* title) {
    return column<M>(title, [](const M& m) -> QString { return m.findCardSource(); });
  };
  QList<ListColumn<M>> c;
  c << column<M>("姓名", [](const M& m) -> QString { return m.name; });
  if (on("A1")) c << column<M>("卡号", [](const M& m) -> QString { return DisplayMask::cardNumber(m.serial); });
  c << column<M>("卡类型", [](const M& m) -> QString { return gradeNameOf(m); });
  c << column<M>("财务信息", [](const M& m) -> QString { return m.findFinance(); });
  if (on("A5")) c << column<M>("有效期", [](const M& m) -> QString { return m.getVdateDesc(); });
  c << column<M>("性别", [](const M& m) -> QString { return m.gender ? enumTitle(*m.gender) : QString(); });
  if (on("A3") && phoneRight) c << column<M>("电话号码", [](const M& m) -> QString { return phoneOf(m); });
  if (on("A6"))
    c << column<M>("微信",
                   [](const M& m) -> QString { return m.wx.value_or(false) ? QStringLiteral("已绑定") : QStringLiteral("未绑定"); });
  if (consume) {
    c << shopColumn("来源");
    return c;
  }
  if (on("A4")) c << column<M>("状态", [](const M& m) -> QString { return m.vs ? enumTitle(*m.vs) : QStringLiteral("无效"); });
  const auto remark = column<M>("备注", [](const M& m) -> QString { return m.remark.value_or(QString()); });
  if (charge) {
    c << remark;
    return c;
  }
  c << column<M>("身份证号", [](const M& m) -> QString { return m.identity.value_or(QString()); })
    << column<M>("单位名称", [](const M& m) -> QString { return m.organization.value_or(QString()); })
    << column<M>("家庭地址", [](const M& m) -> QString { return m.address.value_or(QString()); }) << remark
    << column<M>("微信预约允许到店付款",
                 [](const M& m) -> QString { return m.wxhToStorePay == false ? QStringLiteral("不允许") : QStringLiteral("允许"); })
    << shopColumn("办卡店铺");
  return c;
}

}  // namespace tallora::customer_cells
