#pragma once

// The store's hand tokens: the list ("TokenMain", "手牌管理") with the switch of tokens, a
// token added, renamed or deleted; a numbered series made by the server ("TokenMultipleAdd",
// "批量生成手牌"); and which tokens are busy ("/handCardStatus", "手牌状态"). The session's
// token cache changes with each, once the server accepted.

#include <qcoro/qcorotask.h>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/zelto/room_entity.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"

namespace tallora {

class TextEditController;

class TokenMainPresenter : public BaseListPagePresenter<ListIMvpView<WorkTokenEntity>, WorkTokenEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  // Each the request, then the cache; the token accepted (none on a failure).
  QCoro::Task<std::optional<WorkTokenEntity>> addToken(QString name);
  QCoro::Task<bool> updateToken(WorkTokenEntity token, QString name);
  QCoro::Task<bool> deleteToken(qint64 id);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kTokenQuerylist.url(); }
};

class TokenMainPage : public BaseMainPageState<WorkTokenEntity> {
  Q_OBJECT
 public:
  explicit TokenMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("手牌管理"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QWidget* createBuildItem(int index) override;
  // The menu: the switch of tokens, "添加", "批量生成手牌".
  void onTapAdd() override;
  // The row's menu: "编辑", "删除".
  void onTapEdit(const WorkTokenEntity& item, int index) override;
  void askName();
  QCoro::Task<> add(QString name);
  void rename(const WorkTokenEntity& token);
  QCoro::Task<> saveName(WorkTokenEntity token, QString name);
  QCoro::Task<> remove(WorkTokenEntity token);

 protected:
  BasePresenter* createPresenter() override { return new TokenMainPresenter(); }

 private:
  int indexOf(qint64 id) const;
};

class TokenMultipleEditPage : public RequestingPage {
  Q_OBJECT
 public:
  explicit TokenMultipleEditPage(QWidget* parent = nullptr);
  TextEditController* field(const char* key) const;
  QCoro::Task<> save();
  void keyCtrlS2SaveData() override;

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  QList<TextEditController*> fields_;
  bool saving_ = false;
};

class TokenStatusMainPage : public QueryListPage<WorkTokenEntity> {
  Q_OBJECT
 public:
  explicit TokenStatusMainPage(QWidget* parent = nullptr);
  // The server's description, else "忙碌" or "空闲".
  static QString stateText(const WorkTokenEntity& token);
};

}  // namespace tallora
