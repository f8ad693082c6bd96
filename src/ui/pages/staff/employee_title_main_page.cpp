/*
 * Shows the session's job titles from GlobalInfo::titles and starts their reload, then shows the
 * cache again if the reload succeeds. Adding opens a menu that leads either to the editor of a new
 * title or to a copy from another store: store picker, confirmation, merge request, then the
 * titles with new names appended to the cache. The cache is the state both paths share, and
 * requestData displays it again after a copy. The coroutines hold a QPointer and test it after
 * each wait, because the page or presenter may be gone by then.
 */
#include "ui/pages/staff/employee_title_main_page.h"

#include <QPointer>
#include <QSet>

#include "core/endpoints/staff_endpoints.h"
#include "core/entity/zelto/store.h"
#include "core/global/global_info.h"
#include "core/mvp/common_service.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

// ---- presenter ----

void EmployeeTitlePresenter::showCache() {
  // The cache is wrapped as a successful answer because loadData takes an envelope, not a plain
  // list.
  BaseEntity<TitleEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = GlobalInfo::titles;
  loadData(e);
}

void EmployeeTitlePresenter::requestData(int page) {
  Q_UNUSED(page);
  // A QCoro task starts at once, so the reload is already under way when showCache puts up the
  // present titles; the user need not wait for it.
  whileOpen(viewAs<BasePage>(), reload());
  showCache();
}

QCoro::Task<> EmployeeTitlePresenter::reload() {
  QPointer<EmployeeTitlePresenter> self(this);  // the session's reload is no request of the page
  auto loading = CommonService::getTitleData();
  const LoadResult failed = co_await loading;
  // A failed reload shows nothing new: the cache stays as it was.
  if (self && !failed) self->showCache();
}

QCoro::Task<std::optional<QList<TitleEntity>>> EmployeeTitlePresenter::merge(qint64 sourceId) {
  auto merging = pageRequest<TitleEntity>(endpoints::kTitleMerge.url(), Json{{"sourceid", sourceId}});
  const NetResult<BaseEntity<TitleEntity>> done = co_await merging;
  // None stands for a failed request only. An accepted one without items goes on and yields an
  // empty list, so copyFrom can tell the two apart.
  if (!done) co_return std::nullopt;
  QList<TitleEntity> titles = done.value().items.value_or(QList<TitleEntity>());
  // A title without readable rules has empty ones.
  for (TitleEntity& t : titles) t.deductEntity = DeductEntity::fromRulesText(t.data).value_or(DeductEntity{});
  co_return titles;
}

// ---- the page ----

EmployeeTitleMainPage::EmployeeTitleMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("EmployeeTitleMainPage"));
}

QWidget* EmployeeTitleMainPage::createBuildItem(int index) {
  const TitleEntity* t = rowAt(index);
  if (!t) return nullptr;
  BaseListItem::Options o;
  o.title = t->name.value_or(QString());
  o.description = QStringLiteral("保底工资：") + doubleEx::toMoney(t->salary) + QStringLiteral("，") +
                  t->description.value_or(QString());
  // The row is looked up again at the tap, since the list may have changed after this item was
  // built. The menu gets its own copy instead of a pointer into the list.
  o.onTapMenu = [this, index] {
    if (const TitleEntity* row = rowAt(index)) onTapMenu(TitleEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

QList<Store> EmployeeTitleMainPage::otherStores() {
  // Without a current store the id compared is 0, so every store that has a real id counts as
  // another one.
  const qint64 current = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  QList<Store> out;
  for (const Store& s : GlobalInfo::stores)
    if (s.id.value_or(0) != current) out << s;
  return out;
}

void EmployeeTitleMainPage::onTapAdd() {
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("添加职位"))};
  if (GlobalInfo::hasOtherStore()) rows << ObjectItemEntity(1, QStringLiteral("从其他分店拷贝"));
  // The chosen row's `entity` is what the callback receives: 0 adds a title, 1 copies from a
  // store.
  for (ObjectItemEntity& r : rows) r.entity = r.id.value_or(0);
  ListSelectOptions o;
  o.search = false;
  DialogSelectUtils::showListSelectDialog<qint64>(
      this, QStringLiteral("操作菜单"), rows,
      [this](std::optional<qint64> v) {
        if (!v) return;
        if (*v == 0) addTitle();
        else chooseStoreToCopy();
      },
      std::move(o));
}

// A new title with empty rules (the route's own).
void EmployeeTitleMainPage::addTitle() { BaseMainPageState::onTapAdd(); }

void EmployeeTitleMainPage::chooseStoreToCopy() {
  const QList<Store> others = otherStores();
  if (others.isEmpty()) {
    Toast::show(QStringLiteral("没有分店！"));
    return;
  }
  QList<ObjectItemEntity> rows;
  for (const Store& s : others) {
    ObjectItemEntity r(s.id, s.shopName.value_or(QString()));
    r.entity = s.id.value_or(0);
    rows << r;
  }
  // The stores are captured by value because the callback can run after this method has returned.
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("选择店面"), rows,
                                                  [this, others](std::optional<qint64> id) {
                                                    if (!id) return;
                                                    for (const Store& s : others)
                                                      if (s.id.value_or(0) == *id) return whileOpen(this, copyFrom(s));
                                                  });
}

QCoro::Task<> EmployeeTitleMainPage::copyFrom(Store store) {
  if (copying_) co_return;
  QPointer<EmployeeTitleMainPage> self(this);
  ConfirmDialog::Options o;
  o.title = QStringLiteral("QuorvathTallora");
  o.content = QStringLiteral("确定从其他分店拷贝职位信息将忽略同名的职位，是否进行拷贝操作？");
  auto asking = ConfirmDialog::ask(this, std::move(o));
  const bool yes = co_await asking;
  if (!self || !yes) co_return;
  // Names decide what is new: with A and B cached and an answer of B and C, only C is appended. A
  // title without a name counts as the empty name.
  QSet<QString> known;
  for (const TitleEntity& t : GlobalInfo::titles) known.insert(t.name.value_or(QString()));
  copying_ = true;
  auto merging = presenterAs<EmployeeTitlePresenter>()->merge(store.id.value_or(0));
  const std::optional<QList<TitleEntity>> answer = co_await merging;
  if (!self) co_return;
  // Cleared before the answer is examined, so that a failed merge does not block the next copy.
  copying_ = false;
  if (!answer) co_return;
  QList<TitleEntity> added;
  for (const TitleEntity& t : *answer)
    if (!known.contains(t.name.value_or(QString()))) added << t;
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("拷贝成功"));
  co_await tip;
  if (!self) co_return;
  GlobalInfo::titles.append(added);
  presenterAs<EmployeeTitlePresenter>()->requestData(1);
}

}  // namespace tallora
