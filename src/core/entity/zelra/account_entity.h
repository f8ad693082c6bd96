#pragma once

#include "core/entity/base_item_entity.h"

namespace tallora {

// The store server that serves an account.
struct AccountServer {
  TALLORA_RECORD(AccountServer)
  std::optional<qint64> id;
  std::optional<bool> vs;
  OptionalText url;
};

// The account as the account server knows it; also a row of the account login log.
struct AccountEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(AccountEntity)
  // id, item and description are the base's fields.
  std::optional<bool> vs;
  OptionalText login;
  OptionalText name;
  OptionalText identity;
  std::optional<bool> feedback;
  std::optional<qint64> loginPolicy;
  std::optional<qint64> bindMode;
  OptionalText token;
  Box<AccountServer> server;
  std::optional<bool> bindImeiNew;
  OptionalText emContact;
  std::optional<qint64> cdate;
  OptionalText signature;
  OptionalText notice;
  OptionalText sys_notice_title;
  std::optional<qint64> sys_notice_id;

  QString getItem() const override;
  QString getDescription() const override;

  // Sets `cdate`, `description` or `name` from generic page code; false for another key
  // or a value of another type.
  bool setByName(const QString& key, const Json& value);
};

}  // namespace tallora
