/*
 * Restores deleted records, one kind at a time. A table of kinds gives each id its titles and its
 * two endpoints, and the route turns the id into a list page instantiated for that kind's entity.
 * The page asks for rows with valid false, under criteria that the date dialog or the member
 * search replaces through reloadWith. Restoring confirms, sends the record's id, then moves the
 * record from the page's rows to the matching GlobalInfo list. The table, cacheOf, the explicit
 * instantiations and the route's switch must agree on the entity behind each id.
 */
#include "ui/pages/setting/data_recovery_pages.h"

#include <QPointer>

#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/catalogue_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// Built on the first call and kept until the program ends, so references to its entries stay
// valid. The list pages rely on that, since they hold their kind by reference.
const QList<RecoveryKind>& kinds() {
  static const QList<RecoveryKind> all = {
      {0, QStringLiteral("员工数据恢复"), QStringLiteral("员工数据恢复"), endpoints::kEmployeeQuerylist, endpoints::kEmployeeRecovery},
      {1, QStringLiteral("服务项目数据恢复"), QStringLiteral("服务项目数据恢复"), endpoints::kServiceQuerylist, endpoints::kServiceRecovery},
      {2, QStringLiteral("会员卡类型数据恢复"), QStringLiteral("会员卡数据恢复"), endpoints::kGradeQuerylist, endpoints::kGradeRecovery},
      {3, QStringLiteral("会员数据恢复"), QStringLiteral("会员数据恢复"), endpoints::kCustomerQuerylist, endpoints::kCustomerRecovery},
      {4, QStringLiteral("支付方式数据恢复"), QStringLiteral("支付方式数据恢复"), endpoints::kPaytypeQuerylist, endpoints::kPaytypeRecovery},
      {5, QStringLiteral("职位数据恢复"), QStringLiteral("职位数据恢复"), endpoints::kTitleQuerylist, endpoints::kTitleRecovery},
  };
  return all;
}

// The session's cache a restored record joins; none for members.
template <class T>
QList<T>* cacheOf() {
  // The branch is chosen at compile time: each instantiation keeps one return, so lists of
  // different element types don't clash with the declared QList<T>*.
  if constexpr (std::is_same_v<T, EmployeeItemEntity>) return &GlobalInfo::employees;
  else if constexpr (std::is_same_v<T, ServiceItemEntity>) return &GlobalInfo::services;
  else if constexpr (std::is_same_v<T, CustomerGradeEntity>) return &GlobalInfo::grades;
  else if constexpr (std::is_same_v<T, PaymentEntity>) return &GlobalInfo::payments;
  else if constexpr (std::is_same_v<T, TitleEntity>) return &GlobalInfo::titles;
  else return nullptr;
}

// One ASCII digit anywhere is enough; full-width digits don't count.
bool hasDigit(const QString& t) {
  for (QChar c : t)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
  return false;
}
// Tests for one character from U+4E00 to U+9FA5, both ends included; ideographs outside that block
// don't count.
bool hasChinese(const QString& t) {
  for (QChar c : t)
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) return true;
  return false;
}
bool hasLatin(const QString& t) {
  for (QChar c : t)
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
      return true;
  return false;
}

}  // namespace

const RecoveryKind& recoveryKind(int id) {
  for (const RecoveryKind& k : kinds())
    if (k.id == id) return k;
  return kinds().first();
}

// The order of the tests decides. "张3" has a digit but is matched against the name alone, "ab12"
// against serial, name and py, and "1024" against serial or tel. Eleven characters with a digit in
// them, such as "10000000001", are tried first, as an exact tel or part of a serial. A text with
// none of these characters, such as "--", gives an empty condition.
QString recoverySearchCriteria(const QString& text) {
  using C = CriterionUtils;
  const auto contains = [&text](const char* field) { return C::like(QString::fromLatin1(field), text); };
  if (text.size() == 11 && hasDigit(text)) return C::ors({C::eq(QStringLiteral("tel"), text), contains("serial")});
  if (hasChinese(text)) return contains("name");
  if (hasLatin(text))
    return C::ors({contains("serial"), contains("name"), C::like(QStringLiteral("py"), text, false, true)});
  if (hasDigit(text)) return C::ors({contains("serial"), contains("tel")});
  return QString();
}

// ---- the kinds ----

DataRecoveryMainPage::DataRecoveryMainPage(QWidget* parent) : BaseManagerMainPageState(parent) {
  setObjectName(QStringLiteral("DataRecoveryMainPage"));
}

QList<ObjectItemEntity> DataRecoveryMainPage::getItems() {
  QList<ObjectItemEntity> rows;
  for (const RecoveryKind& k : kinds()) rows << ObjectItemEntity(k.id, k.rowTitle);
  return rows;
}

void DataRecoveryMainPage::onTapMenu(const ObjectItemEntity& item, int index) {
  Q_UNUSED(index);
  // A row without an id opens kind 0, the employees.
  pushRoute(this, DataRecoveryListRoute{.id = static_cast<int>(item.id.value_or(0))});
}

// ---- one kind ----

// The deleted records of the kind, today's at first, the latest deletion first.
template <class T>
BasePresenter* DataRecoveryListPage<T>::createPresenter() {
  QueryList<T> d;
  d.url = kind_.list.url();
  d.fields = [](const Json&) { return Json{{"valid", false}}; };
  // label_ starts as "今天" in the header, so the starting criteria and that text have to change
  // together.
  d.startCriteria = DateTimeExUtils::dayCriteria(0, QStringLiteral("ddate"));
  d.order = CriterionUtils::order(QStringLiteral("ddate"), false);
  return new QueryListPresenter<T>(std::move(d));
}

// The kind is stored as a reference, so it must outlive the page; recoveryKind returns such an
// entry of the static table.
template <class T>
DataRecoveryListPage<T>::DataRecoveryListPage(const RecoveryKind& kind, QWidget* parent)
    : BaseMainPageState<T>(parent), kind_(kind) {
  this->setObjectName(QStringLiteral("DataRecoveryListPage"));
}

template <class T>
void DataRecoveryListPage<T>::reloadWith(const QString& criteria, std::function<void()> onSuccess) {
  // Both the date dialog and the member search come through here. Without a list presenter nothing
  // is requested and onSuccess isn't run.
  ListPagePresenterBase* p = this->listPresenter();
  if (!p) return;
  this->searchThen(p->searchCriteria(criteria), std::move(onSuccess));
}

template <class T>
void DataRecoveryListPage<T>::onTapAdd() {
  // The dialog and the reload both answer later, possibly after the page is gone, so each callback
  // tests self first.
  QPointer<DataRecoveryListPage<T>> self(this);
  DateSearchOptions o;
  o.field = QStringLiteral("ddate");
  DateSearchDialog::showSearchDialog(
      this,
      [self](const QString& label, const DateSearchDialog::DateValue& value) {
        // The dialog's value can hold other types than text; just the text form is a criteria
        // string, and the rest is ignored.
        const QString* criteria = std::get_if<QString>(&value);
        if (!self || !criteria) return;
        self->reloadWith(*criteria, [self, label] {
          if (!self) return;
          // Set on success, so that after a failed load the subtitle still names the period of the
          // rows on screen.
          self->label_ = label;
          self->updateSubTitle();
        });
      },
      o);
}

template <class T>
void DataRecoveryListPage<T>::onSearch() {
  if (kind_.id != 3) return;
  // The page is passed as a parameter, not captured: a parameter is copied into the coroutine's
  // frame, while a capture would belong to the temporary lambda, which is gone once this statement
  // ends.
  whileOpen(this, [](DataRecoveryListPage<T>* page) -> QCoro::Task<> {
    InputDialogAwaitOptions o;
    o.title = QStringLiteral("会员查询");
    o.hintText = QStringLiteral("请输入会员的卡号或姓名或姓名首字母或电话号码");
    o.max = 11;
    auto asking = pageInput(page, o);
    const std::optional<QString> typed = co_await asking;  // none for a page closed meanwhile
    if (typed && !typed->isEmpty()) page->search(*typed);
  }(this));
}

template <class T>
void DataRecoveryListPage<T>::search(const QString& text) {
  if (text.isEmpty()) return;
  reloadWith(recoverySearchCriteria(text), {});
}

template <class T>
QWidget* DataRecoveryListPage<T>::createBuildItem(int index) {
  const T* row = this->rowAt(index);
  if (!row) return nullptr;
  BaseListItem::Options o;
  if constexpr (std::is_same_v<T, CustomerEntity>) {
    o.title = row->getViewTitle(1);
    o.description = row->getViewDescription();
    o.showImg = true;
  } else {
    o.item = row;
  }
  // The callback keeps the index, not the record, so recover reads whatever row stands there when
  // the menu is tapped.
  o.onTapMenu = [this, index] { whileOpen(this, recover(index)); };
  return new BaseListItem(std::move(o));
}

template <class T>
void DataRecoveryListPage<T>::onTapEdit(const T& item, int index) {
  Q_UNUSED(item);
  whileOpen(this, recover(index));
}

template <class T>
QCoro::Task<> DataRecoveryListPage<T>::recover(int index) {
  const T* shown = this->rowAt(index);
  if (!shown) co_return;
  // Copied before the first wait, because the row pointer leads into a list that can be reloaded
  // or shortened while the question is open.
  const T record = *shown;
  QPointer<DataRecoveryListPage<T>> self(this);
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), QStringLiteral("确定要恢复该数据吗？"));
  const bool sure = co_await asking;
  if (!self || !sure) co_return;
  if constexpr (std::is_same_v<T, EmployeeItemEntity>) {
    // An employee whose number is already used in the session's list is refused before anything is
    // sent. An empty number is not compared, so several employees may lack one.
    const QString sn = record.sn.value_or(QString());
    for (const EmployeeItemEntity& e : GlobalInfo::employees) {
      if (!sn.isEmpty() && e.sn.value_or(QString()) == sn) {
        Toast::show(QStringLiteral("员工工号已存在，无法恢复！"));
        co_return;
      }
    }
  }
  auto* presenter = this->template presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  auto restoring = presenter->template pageRequest<Json>(kind_.recovery.url(),
                                                         Json{{"id", record.id.value_or(0)}});
  const NetResult<BaseEntity<Json>> done = co_await restoring;
  // The page's rows and the session's list are changed after a successful answer and not before,
  // so a failed request leaves both as they were.
  if (!self || !done) co_return;
  Toast::show(QStringLiteral("数据恢复成功"));
  // The row may have moved meanwhile: it is found again by its id.
  if (ListRows<T>* rows = self->provider.items) {
    for (int i = 0; i < rows->size(); ++i) {
      if ((*rows)[i].id == record.id) {
        // Removing shifts the later indexes, so the loop stops at the first match.
        rows->removeAt(i);
        break;
      }
    }
  }
  if (QList<T>* cache = cacheOf<T>()) cache->append(record);
}

// The member templates are defined in this source file, so an entity used elsewhere links just
// when it is instantiated here. A new kind needs its line.
template class DataRecoveryListPage<EmployeeItemEntity>;
template class DataRecoveryListPage<ServiceItemEntity>;
template class DataRecoveryListPage<CustomerGradeEntity>;
template class DataRecoveryListPage<CustomerEntity>;
template class DataRecoveryListPage<PaymentEntity>;
template class DataRecoveryListPage<TitleEntity>;

QWidget* DataRecoveryListRoute::build(const DataRecoveryListRoute& route) {
  const RecoveryKind& k = recoveryKind(route.id);
  // Switches on the id of the kind found, not on the route's: an unknown id such as 9 has already
  // become the first kind, id 0, and takes the default branch, so entity and endpoints still
  // match.
  switch (k.id) {
    case 1: return new DataRecoveryListPage<ServiceItemEntity>(k);
    case 2: return new DataRecoveryListPage<CustomerGradeEntity>(k);
    case 3: return new DataRecoveryListPage<CustomerEntity>(k);
    case 4: return new DataRecoveryListPage<PaymentEntity>(k);
    case 5: return new DataRecoveryListPage<TitleEntity>(k);
    default: return new DataRecoveryListPage<EmployeeItemEntity>(k);
  }
}

}  // namespace tallora
