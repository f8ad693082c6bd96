/*
 * Builds the grid columns as pairs of a heading and a function that turns one record into the text
 * of its cell. Each call returns a fresh list and keeps no state, so the order of the entries is
 * the only layout there is. Absent optional fields become empty text unless a column names a
 * default of its own. The deleted-record lists differ from the rest in that they pass through
 * withDeletion, which appends the same two closing columns to every kind.
 */
#include "ui/pages/setting/setting_cells.h"

#include "core/entity/zelto/display_mask.h"
#include "core/utils/number_ex.h"

namespace tallora::setting_cells {

QList<ListColumn<AnnouncementEntity>> announcements() {
  using A = AnnouncementEntity;
  return {
      column<A>("标题", [](const A& a) -> QString { return a.title.value_or(QString()); }),
      column<A>("内容", [](const A& a) -> QString { return a.content.value_or(QString()); }),
      column<A>("时间", [](const A& a) -> QString { return a.getDescription(); }),
  };
}

QList<ListColumn<StoreEntity>> branchStores() {
  using S = StoreEntity;
  // Makes a cell function from a pointer to a member, so plain optional text fields need no lambda
  // of their own. The inner lambda captures the pointer by value because it is called long after
  // this function has returned; a reference capture would dangle.
  const auto text = [](const OptionalText S::*field) {
    return [field](const S& s) -> QString { return (s.*field).value_or(QString()); };
  };
  return {
      column<S>("店名", text(&S::shopName)),
      column<S>("电话号码", text(&S::tel)),
      column<S>("省市区", text(&S::location)),
      column<S>("地址", text(&S::address)),
      // A store without a settlement day settles on the 1st.
      column<S>("结算日", [](const S& s) -> QString { return QString::number(s.sdate.value_or(1)) + QStringLiteral("号"); }),
      column<S>("可预约时间",
                [](const S& s) -> QString {
                  // The two ends fall back separately: a store with only a start of 09:30 reads
                  // "09:30-24:00", and one with neither reads "08:00-24:00".
                  return s.yuyueStart.value_or(QStringLiteral("08:00")) + QLatin1Char('-') +
                         s.yuyueEnd.value_or(QStringLiteral("24:00"));
                }),
      column<S>("店面介绍", text(&S::remark)),
  };
}

QList<ListColumn<Store>> sessionStores() {
  return {
      column<Store>("店名", [](const Store& s) -> QString { return s.shopName.value_or(QString()); }),
      column<Store>("联系方式", [](const Store& s) -> QString { return s.telText(); }),
      column<Store>("地址", [](const Store& s) -> QString { return s.address.value_or(QString()); }),
  };
}

// Unlike branchStores(), which reads the tel field directly, the two lists over Store take the
// phone from telText().
QList<ListColumn<Store>> partnerStores() {
  return {
      column<Store>("店名", [](const Store& s) -> QString { return s.shopName.value_or(QString()); }),
      column<Store>("电话号码", [](const Store& s) -> QString { return s.telText(); }),
      column<Store>("省市区", [](const Store& s) -> QString { return s.location.value_or(QString()); }),
      column<Store>("地址", [](const Store& s) -> QString { return s.address.value_or(QString()); }),
  };
}

QList<ListColumn<FeedbackEntity>> feedback(bool messages) {
  using F = FeedbackEntity;
  // Content and time come first in both forms, so their column positions do not depend on
  // `messages`; the writer can only be added behind them.
  QList<ListColumn<F>> out{
      column<F>("内容", [](const F& f) -> QString { return f.content; }),
      column<F>("时间", [](const F& f) -> QString { return intEx::toTime(f.cdate); }),
  };
  // A summary row names nobody.
  if (messages) out << column<F>("人员", [](const F& f) -> QString { return f.isSummary() ? QString() : f.name; });
  return out;
}

QList<ListColumn<AccountEntity>> accountLog() {
  using A = AccountEntity;
  return {
      column<A>("名称", [](const A& a) -> QString { return a.getItem(); }),
      column<A>("描述", [](const A& a) -> QString { return a.getDescription(); }),
  };
}

QList<ListColumn<OperationLog>> storeFinance() {
  using L = OperationLog;
  return {
      column<L>("操作", [](const L& l) -> QString { return l.action ? enumTitle(*l.action) : QString(); }),
      column<L>("描述",
                [](const L& l) -> QString {
                  // Works on a copy, so the record keeps its closing comma.
                  QString content = l.getContent();
                  // Removes one full-width comma at most, which is a single QChar: "A，B，" becomes
                  // "A，B". Commas inside the text stay, and empty content fails the test and
                  // passes through unchanged.
                  if (content.endsWith(QStringLiteral("，"))) content.chop(1);
                  return content;
                }),
      column<L>("备注", [](const L& l) -> QString { return l.remark; }),
      column<L>("时间", [](const L& l) -> QString { return intEx::toTime(l.cdate, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }),
  };
}

QList<ListColumn<UpdateInfo>> updateLog() {
  using U = UpdateInfo;
  return {
      column<U>("版本", [](const U& u) -> QString { return u.version.value_or(QString()); }),
      column<U>("更新内容", [](const U& u) -> QString { return u.note.value_or(QString()); }),
  };
}

namespace {

// The deletion's time and operator, the last two columns of every kind.
template <class T>
QList<ListColumn<T>> withDeletion(QList<ListColumn<T>> columns) {
  // Takes the kind's own columns by value and appends to that copy. A record without a deletion
  // time hands 0 to toTime.
  columns << column<T>("删除时间", [](const T& r) -> QString { return intEx::toTime(r.ddate.value_or(0)); })
          << column<T>("操作信息", [](const T& r) -> QString { return r.dop.value_or(QString()); });
  return columns;
}

// These two fit only entities whose name or remark is an optional. A customer's name is returned
// as it is, which is why that list uses its own lambda.
template <class T>
QString nameOf(const T& r) {
  return r.name.value_or(QString());
}
template <class T>
QString remarkOf(const T& r) {
  return r.remark.value_or(QString());
}

}  // namespace

// T appears only in the return type, so a caller has to name it, as in
// recovered<EmployeeItemEntity>(). A kind without a specialisation has no column list to fall back
// on.
template <>
QList<ListColumn<EmployeeItemEntity>> recovered() {
  using E = EmployeeItemEntity;
  // The type is spelled out because a braced list gives the compiler nothing to deduce T from. In
  // the last column both the title record and its item may be absent, and either case leaves the
  // cell empty.
  return withDeletion<E>({
      column<E>("员工", nameOf<E>),
      column<E>("工号", [](const E& e) -> QString { return e.sn.value_or(QString()); }),
      column<E>("电话", [](const E& e) -> QString { return e.tel.value_or(QString()); }),
      column<E>("职位", [](const E& e) -> QString { return e.title ? e.title->item.value_or(QString()) : QString(); }),
  });
}

template <>
QList<ListColumn<ServiceItemEntity>> recovered() {
  using S = ServiceItemEntity;
  return withDeletion<S>({column<S>("名称", nameOf<S>), column<S>("备注", remarkOf<S>)});
}

template <>
QList<ListColumn<CustomerGradeEntity>> recovered() {
  using G = CustomerGradeEntity;
  return withDeletion<G>({column<G>("会员卡类型", nameOf<G>), column<G>("备注", remarkOf<G>)});
}

template <>
QList<ListColumn<CustomerEntity>> recovered() {
  using C = CustomerEntity;
  // Card number and phone go through DisplayMask here, so the raw values do not reach the grid.
  // Keep that when changing these columns; returning the field directly would bypass the masking.
  // A customer without a grade gets an empty card type.
  return withDeletion<C>({
      column<C>("姓名", [](const C& c) -> QString { return c.name; }),
      column<C>("卡号", [](const C& c) -> QString { return DisplayMask::cardNumber(c.serial); }),
      column<C>("电话", [](const C& c) -> QString { return DisplayMask::memberPhone(c.tel.value_or(QString())); }),
      column<C>("卡类型", [](const C& c) -> QString { return c.grade ? c.grade->name.value_or(QString()) : QString(); }),
      column<C>("卡内余额", [](const C& c) -> QString { return c.findFinance(); }),
  });
}

template <>
QList<ListColumn<PaymentEntity>> recovered() {
  using P = PaymentEntity;
  return withDeletion<P>({column<P>("支付方式", nameOf<P>), column<P>("备注", remarkOf<P>)});
}

template <>
QList<ListColumn<TitleEntity>> recovered() {
  using T = TitleEntity;
  // The guarantee type is tested before it is dereferenced, since enumTitle needs an actual value;
  // a title without one shows an empty cell.
  return withDeletion<T>({
      column<T>("名称", nameOf<T>),
      column<T>("保底工资", [](const T& t) -> QString { return doubleEx::toMoney(t.salary); }),
      column<T>("保底类型", [](const T& t) -> QString { return t.deduct ? enumTitle(*t.deduct) : QString(); }),
  });
}

}  // namespace tallora::setting_cells
