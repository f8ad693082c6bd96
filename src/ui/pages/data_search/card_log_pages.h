#pragma once

// What happened to member cards in a period, declared query lists without row actions:
// "会员办卡记录" (cards opened and members created, "/CreatCardRecord"), "会员换卡记录" (card
// changes, with a remark filter, "/ChangeCard") and "次卡日志查询" (once cards created and
// recharged, "/OnceCardLog").

#include "core/entity/zelto/once_card_log_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/data_search/remark_search_page.h"

namespace tallora {

class CreateCardRecordPage : public QueryListPage<SecureLogEntity> {
  Q_OBJECT
 public:
  explicit CreateCardRecordPage(QWidget* parent = nullptr);
};

class ExchangeCardPage : public RemarkSearchPage<SecureLogEntity> {
  Q_OBJECT
 public:
  explicit ExchangeCardPage(QWidget* parent = nullptr);
};

class OnceCardLogPage : public QueryListPage<OnceCardLogEntity> {
  Q_OBJECT
 public:
  explicit OnceCardLogPage(QWidget* parent = nullptr);
};

}  // namespace tallora
