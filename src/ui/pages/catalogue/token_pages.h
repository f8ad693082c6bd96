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

class TokenMainPage : public QueryListPage<WorkTokenEntity> {
  Q_OBJECT
 public:
  explicit TokenMainPage(QWidget* parent = nullptr);
  QString getMenuTitle() override { return BaseMainPageState::getMenuTitle(); }
  // The menu: the switch of tokens, "添加", "批量生成手牌".
  void onTapAdd() override;
  void askName();
  // Each the request, then the session's token cache and the row, once the server accepted.
  QCoro::Task<> add(QString name);
  void rename(const WorkTokenEntity& token);
  QCoro::Task<> saveName(WorkTokenEntity token, QString name);
  QCoro::Task<> remove(WorkTokenEntity token);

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
