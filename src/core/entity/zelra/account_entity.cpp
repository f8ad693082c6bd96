#include "core/entity/zelra/account_entity.h"

#include "core/entity/record_setter.h"
#include "core/utils/number_ex.h"

namespace tallora {

TALLORA_RECORD_CODEC(AccountServer,
  c.field("id", &AccountServer::id)
   .field("vs", &AccountServer::vs)
   .field("url", &AccountServer::url);
)

TALLORA_RECORD_CODEC(AccountEntity,
  c.field("id", &AccountEntity::id)
   .field("vs", &AccountEntity::vs)
   .field("login", &AccountEntity::login)
   .field("name", &AccountEntity::name)
   .field("identity", &AccountEntity::identity)
   .field("feedback", &AccountEntity::feedback)
   .field("loginPolicy", &AccountEntity::loginPolicy)
   .field("bindMode", &AccountEntity::bindMode)
   .field("token", &AccountEntity::token)
   .field("server", &AccountEntity::server)
   .field("bindImeiNew", &AccountEntity::bindImeiNew)
   .field("emContact", &AccountEntity::emContact)
   .field("item", &AccountEntity::item)
   .field("cdate", &AccountEntity::cdate)
   .field("description", &AccountEntity::description)
   .field("signature", &AccountEntity::signature)
   .field("notice", &AccountEntity::notice)
   .field("sys_notice_title", &AccountEntity::sys_notice_title)
   .field("sys_notice_id", &AccountEntity::sys_notice_id);
)

QString AccountEntity::getItem() const {
  return intEx::toTime(cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH时mm分ss秒")) +
         QStringLiteral("：登录成功");
}

QString AccountEntity::getDescription() const { return description.value_or(QString()); }

bool AccountEntity::setByName(const QString& key, const Json& value) {
  if (key == QLatin1String("cdate")) return setOptionalField(cdate, value);
  if (key == QLatin1String("description")) return setOptionalField(description, value);
  if (key == QLatin1String("name")) return setOptionalField(name, value);
  return false;
}

}  // namespace tallora
