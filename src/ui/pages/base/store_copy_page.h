#pragma once

// The records of another store of the chain, for viewing, and "拷贝", which asks the server to
// merge them into the current store and then reloads the current store's list into the
// session. A merge the server took is never sent again: when the reload after it fails, the
// next "拷贝" only reloads.
//
// A page derives from StoreCopyPage<T> with a StoreCopyPresenter<T> (the two endpoints), and
// answers its titles, its right and where the reloaded list goes:
//
//   class PaymentCopyPage : public StoreCopyPage<PaymentEntity> {
//     QString getTitle() override { return "支付方式拷贝"; }
//     void takeList(QList<PaymentEntity> rows) override { GlobalInfo::payments = rows; }
//     ...
//   };

#include <QPointer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

template <class T>
class StoreCopyPresenter : public BaseListPagePresenter<ListIMvpView<T>, T> {
 public:
  StoreCopyPresenter(QString listUrl, QString mergeUrl)
      : listUrl_(std::move(listUrl)), mergeUrl_(std::move(mergeUrl)) {}

  // The source store; 0: none, and nothing is requested.
  qint64 storeId = 0;
  // The merge of the current source went through.
  bool merged = false;

  // All records of the source store.
  void requestData(int page) override {
    Q_UNUSED(page);
    if (storeId != 0) ListPagePresenterBase::requestData(-1);
  }
  // The records of `sourceId`; true once they are shown, and it is the source.
  QCoro::Task<bool> loadStore(qint64 sourceId) {
    // The shown store changes only with its rows: a failed load keeps the last one.
    auto loading = this->load(Json{{"page", -1}, {"storeid", sourceId}}, -1);
    if (co_await loading != ListLoad::shown) co_return false;
    if (storeId != sourceId) merged = false;
    storeId = sourceId;
    co_return true;
  }
  // The merge (once per source), then the current store's list; none when a request failed,
  // whose message is shown.
  QCoro::Task<std::optional<QList<T>>> copyFromStore() {
    // A closed page gets the cancel (1007) from either request: its presenter is not touched.
    if (!merged) {
      auto merging = this->template pageRequest<Json>(mergeUrl_, Json{{"sourceid", storeId}});
      const NetResult<BaseEntity<Json>> m = co_await merging;
      if (!m) co_return std::nullopt;
      merged = true;
    }
    auto loading = this->template pageRequest<T>(listUrl_, Json{{"page", -1}});
    const NetResult<BaseEntity<T>> list = co_await loading;
    if (!list) co_return std::nullopt;
    co_return list.value().items.value_or(QList<T>());
  }

 protected:
  QString getBaseRequestUrl() override { return listUrl_; }
  std::optional<Json> getBaseRequestParams() override { return Json{{"page", -1}, {"storeid", storeId}}; }

 private:
  QString listUrl_;
  QString mergeUrl_;
};

template <class T>
class StoreCopyPage : public BaseMainPageState<T> {
 public:
  explicit StoreCopyPage(QWidget* parent = nullptr) : BaseMainPageState<T>(parent) {
    const qint64 current = currentStoreId();
    for (const Store& s : GlobalInfo::stores)
      if (s.id.value_or(0) != current) {
        currentSelectStore = s;
        break;
      }
  }

  // The store whose records are shown.
  std::optional<Store> currentSelectStore;
  bool copying() const { return copying_; }

  QString getSubTitle() override {
    return currentSelectStore ? currentSelectStore->shopName.value_or(QString()) : QString();
  }
  QWidget* buildFooter() override {
    auto* b = new MyButton(QStringLiteral("拷贝"));
    b->setMinWidth(MyButton::kFullWidth);
    b->setOnPressed([this] {
      if (!copying_) whileOpen(this, copy());
    });
    return b;
  }
  // The other stores to choose from: "暂无分店" without any, "暂无其他分店" when the shown one
  // is the only one.
  void onTapAdd() override {
    const qint64 current = currentStoreId();
    const qint64 shown = currentSelectStore ? currentSelectStore->id.value_or(0) : 0;
    QList<Store> others;
    for (const Store& s : GlobalInfo::stores)
      if (s.id.value_or(0) != current) others << s;
    if (others.isEmpty()) {
      Toast::show(QStringLiteral("暂无分店"));
      return;
    }
    QList<ObjectItemEntity> rows;
    for (const Store& s : others) {
      if (s.id.value_or(0) == shown) continue;
      ObjectItemEntity r(s.id, s.shopName.value_or(QString()));
      r.entity = s.id.value_or(0);
      rows << r;
    }
    if (rows.isEmpty()) {
      Toast::show(QStringLiteral("暂无其他分店"));
      return;
    }
    DialogSelectUtils::showListSelectDialog<qint64>(this, storeDialogTitle(), rows,
                                                    [this, others](std::optional<qint64> id) {
                                                      if (!id) return;
                                                      for (const Store& s : others)
                                                        if (s.id.value_or(0) == *id) return chooseStore(s);
                                                    });
  }
  // Rows are for viewing only.
  void onTapEdit(const T&, int) override {}
  // Shows `store`'s records once they have loaded.
  void chooseStore(const Store& store) {
    auto* p = copyPresenter();
    if (!p) return;
    whileOpen(this, [](StoreCopyPage* page, StoreCopyPresenter<T>* presenter, Store chosen) -> QCoro::Task<> {
      auto loading = presenter->loadStore(chosen.id.value_or(0));
      // False as well once the page closed: its presenter went with it.
      if (!co_await loading) co_return;
      page->currentSelectStore = chosen;
      page->updateSubTitle();
    }(this, p, store));
  }
  QCoro::Task<> copy() {
    if (!mayCopy()) co_return;
    auto* p = copyPresenter();
    if (!p) co_return;
    if (p->storeId == 0) {
      Toast::show(QStringLiteral("暂无分店"));
      co_return;
    }
    QPointer<StoreCopyPage> self(this);
    copying_ = true;
    auto copying = p->copyFromStore();
    const std::optional<QList<T>> list = co_await copying;
    if (!self) co_return;
    copying_ = false;
    if (!list) co_return;
    // The session takes the store's list only once it is in.
    takeList(*list);
    auto tip = Toast::showTipDialog(QStringLiteral("拷贝成功"), {}, self);
    co_await tip;
    if (self) NavigatorUtils::goBackWithParams(self, QVariant::fromValue(OperationType::REFRESH));
  }

 protected:
  // The title of the store list dialog.
  virtual QString storeDialogTitle() const = 0;
  // Whether the user may copy; otherwise "无此权限" is shown.
  virtual bool mayCopy() = 0;
  // The current store's list after the copy, into the session.
  virtual void takeList(QList<T> rows) = 0;
  StoreCopyPresenter<T>* copyPresenter() const { return this->template presenterAs<StoreCopyPresenter<T>>(); }

  static qint64 currentStoreId() { return GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0; }

 private:
  bool copying_ = false;
};

}  // namespace tallora
