/*
 * Builds the column lists for two member grids: case records and the log of their changes. Each
 * column pairs a heading with a small function that turns one record into cell text. Optional
 * times and texts go through timeOf() and textOf(), so an absent value becomes an empty cell.
 */
#include "ui/pages/customer/customer_cells.h"

#include "core/utils/number_ex.h"

namespace tallora::customer_cells {

namespace {

// Only an absent time gives empty text; a stored 0 still counts as a value and goes to
// intEx::toTime().
QString timeOf(const std::optional<qint64>& ms) { return ms ? intEx::toTime(*ms) : QString(); }
QString textOf(const OptionalText& t) { return t.value_or(QString()); }

}  // namespace

QList<ListColumn<CasesEntity>> cases() {
  using C = CasesEntity;
  // The age cell tests the optional and not the number, so an age of 0 shows as "0" and only a
  // missing age is blank.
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

}  // namespace tallora::customer_cells
