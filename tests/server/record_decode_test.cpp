#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelto/login_response_entity.h"
#include "core/entity/zelto/store_option.h"
#include "core/net/base_entity.h"
#include "standin_fixture.h"

namespace tallora::standin::test {
namespace {

// The client's own records read the stand-in's answers.
TEST_F(StandinFixture, TheClientsLoginRecordsDecodeTheAnswers) {
  const Json accountAnswer = account("api/auth/login.do", {{"login", demo::kManagerLogin},
                                                           {"password", md5Hex(demo::kPassword)}});
  const auto envelope = BaseEntity<AccountEntity>::decode(accountAnswer);
  ASSERT_TRUE(envelope.isSuccess());
  ASSERT_TRUE(envelope.object && envelope.object->token && envelope.object->server);
  EXPECT_EQ(envelope.object->server->url, _server->storeBaseUrl());
  EXPECT_EQ(envelope.object->server->id, demo::kServerId);

  const Json loginAnswer = store("api/auth/login.do", *envelope.object->token, {{"console", "Windows-NEW"}});
  const LoginResponseEntity login = LoginResponseEntity::fromJson(loginAnswer);
  EXPECT_EQ(login.code, 200);
  EXPECT_EQ(login.role, RoleEnum::MANAGER);
  ASSERT_TRUE(login.stores);
  ASSERT_EQ(login.stores->size(), 1);
  ASSERT_TRUE(login.store && login.employee && login.finance);
  EXPECT_EQ(login.store->id, demo::kStoreId);
  EXPECT_EQ(login.store->shopName, demo::kStoreName);
  EXPECT_EQ(login.store->cloudId, demo::kCloudId);
  EXPECT_EQ(login.employee->id, 2);
  EXPECT_EQ(login.employee->name, QStringLiteral("李店长"));

  const auto options = BaseEntity<StoreOption>::decode(store("api/op/getoptions.do", *envelope.object->token,
                                                             {{"cloudid", "1"}}));
  ASSERT_TRUE(options.items);
  EXPECT_EQ(options.items->size(), 3);
  EXPECT_EQ(options.items->first().cloudId, demo::kCloudId);
}

}  // namespace
}  // namespace tallora::standin::test
