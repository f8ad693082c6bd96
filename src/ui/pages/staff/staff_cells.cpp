/*
 * Defines the table columns of the staff lists, each a heading paired with a function that turns
 * one row entity into text. The functions run later, when a list asks for its cells, and mostly
 * read only the row they are given. The service commissions are different: the ladder column also
 * reads the current rules from the static slot on ServiceItemEntity, so the page must have filled
 * that slot first. Missing values generally become empty text.
 */
#include "ui/pages/staff/staff_cells.h"

#include "core/utils/number_ex.h"

namespace tallora::staff_cells {

QList<ListColumn<ApplicationEntity>> applications() {
  using A = ApplicationEntity;
  return {
      column<A>("姓名", [](const A& a) -> QString { return a.name.value_or(QString()); }),
      column<A>("电话号码", [](const A& a) -> QString { return a.tel.value_or(QString()); }),
      column<A>("验证信息", [](const A& a) -> QString { return a.remark.value_or(QString()); }),
      column<A>("状态及申请时间", [](const A& a) -> QString { return a.getDescription(); }),
  };
}

// `layout` takes the numbers of ServiceScheme: 0 fixed amounts, 2 ladders, 4 ratios, 6 amounts or
// percentages. Ladders get a single descriptive column, the others one column per assign type
// after the name.
QList<ListColumn<ServiceItemEntity>> serviceCommissions(qint64 layout) {
  using S = ServiceItemEntity;
  QList<ListColumn<S>> c{column<S>("服务名称", [](const S& s) -> QString { return s.item.value_or(QString()); })};
  if (layout == 2) {
    c << column<S>("阶梯方案", [](const S& s) -> QString {
      const auto& rules = ServiceItemEntity::currentDeduct();
      // The slot may be empty; the description is then asked for with a null pointer instead of
      // dereferencing it.
      return DeductEntity::showLadderDeductPerServiceObjectEntityDescription(rules ? &*rules : nullptr, s.id.value_or(0));
    });
    return c;
  }
  // An unknown number drops the name column too, so the caller can recognise it by the empty list.
  if (layout != 0 && layout != 4 && layout != 6) return {};
  const QString unit = layout == 4 ? QStringLiteral("比例") : QStringLiteral("提成");
  for (AssignType t : enumValues<AssignType>()) {
    // Captured by value in the functions below, which are called long after this loop variable is
    // gone.
    const QString key = assignShortKey(t);
    std::function<QString(const S&)> text;
    if (layout == 0)
      text = [key](const S& s) -> QString {
        // The map is held in a local because `v` points into it; calling find() on a temporary
        // could leave the pointer dangling.
        const KeyedMap<Money> amounts = s.perService();
        const Money* v = amounts.find(key);
        // A service without an entry shows a blank cell, while a stored zero is still formatted as
        // an amount.
        return v ? doubleEx::toMoney(*v) : QString();
      };
    else if (layout == 4)
      text = [key](const S& s) -> QString {
        const KeyedMap<double> ratios = s.ratioService();
        const double* v = ratios.find(key);
        return v ? doubleEx::toStrWithSuffix(*v) : QString();
      };
    else
      text = [key](const S& s) -> QString {
        const KeyedMap<QString> pairs = s.rationMoneyService();
        const QString* v = pairs.find(key);
        // These entries are already text, so they are shown without further formatting.
        return v ? *v : QString();
      };
    c << ListColumn<S>{deductAssignLabel(t) + unit, std::move(text)};
  }
  return c;
}

QList<ListColumn<TitleEntity>> titles() {
  using T = TitleEntity;
  return {
      column<T>("名称", [](const T& t) -> QString { return t.name.value_or(QString()); }),
      column<T>("保底工资", [](const T& t) -> QString { return doubleEx::toMoney(t.salary); }),
      column<T>("提成方案", [](const T& t) -> QString { return t.deduct ? enumTitle(*t.deduct) : QString(); }),
  };
}

namespace {

using E = EmployeeItemEntity;

QString textOf(const OptionalText& t) { return t.value_or(QString()); }

// Serves any optional enum that enumTitle() accepts, here the role and the gender; unset gives an
// empty cell.
template <class En>
QString titleOf(const std::optional<En>& e) {
  return e ? enumTitle(*e) : QString();
}

}  // namespace

QList<ListColumn<EmployeeItemEntity>> employees() {
  return {
      column<E>("工号", [](const E& e) { return textOf(e.sn); }),
      column<E>("员工姓名", [](const E& e) { return textOf(e.name); }),
      column<E>("电话号码", [](const E& e) { return textOf(e.tel); }),
      column<E>("员工职位", [](const E& e) -> QString { return e.title ? textOf(e.title->item) : QString(); }),
      column<E>("角色", [](const E& e) { return titleOf(e.role); }),
      column<E>("关联状态",
                [](const E& e) -> QString {
                  // An id of 0 counts as not linked, just like a missing one.
                  return e.cloudId.value_or(0) != 0 ? QStringLiteral("已关联") : QStringLiteral("未关联");
                }),
      column<E>("身份证号", [](const E& e) { return textOf(e.identity); }),
      column<E>("性别", [](const E& e) { return titleOf(e.gender); }),
      column<E>("省市区", [](const E& e) { return textOf(e.location); }),
      column<E>("家庭住址", [](const E& e) { return textOf(e.address); }),
      column<E>("备注", [](const E& e) { return textOf(e.remark); }),
  };
}

// An employee without a stored `lv` is shown with 1.
QList<ListColumn<EmployeeItemEntity>> employeeOrder() {
  return {
      column<E>("排序", [](const E& e) { return QString::number(e.lv.value_or(1)); }),
      column<E>("名称", [](const E& e) { return e.getItem(); }),
  };
}

QList<ListColumn<EmployeeItemEntity>> turnOrder() {
  return {
      column<E>("名称", [](const E& e) { return e.getItem(); }),
      column<E>("备注", [](const E& e) { return textOf(e.remark); }),
  };
}

QList<ListColumn<EmployeeItemEntity>> accountants() {
  return {
      column<E>("姓名", [](const E& e) { return textOf(e.item); }),
      column<E>("可查看的店", [](const E& e) { return e.getBindingShops(); }),
  };
}

// Takes the name from `name` and the shops from bossGetBindingShops(), whereas the accountants'
// columns use `item` and getBindingShops(); the two are not interchangeable.
QList<ListColumn<EmployeeItemEntity>> shopLeaders() {
  return {
      column<E>("店长", [](const E& e) { return textOf(e.name); }),
      column<E>("可管理的店", [](const E& e) { return e.bossGetBindingShops(); }),
  };
}

}  // namespace tallora::staff_cells
