#include "core/global/account_view_model.h"


#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/sp_util_helper.h"

namespace tallora {

void AccountViewModel::setLoginData(const LoginResponseEntity& d) {
  GlobalInfo::stores = d.stores.value_or(QList<Store>{});
  GlobalInfo::finance = d.finance ? std::optional<Finance>(*d.finance) : std::nullopt;
  const RoleEnum role = d.role.value_or(RoleEnum::unkonw);
  GlobalInfo::role = role;

  std::optional<Store> chosen;
  const qint64 saved = SpUtilHelper::storeId();
  if ((role == RoleEnum::MANAGER || role == RoleEnum::BOSS) && saved >= 1) {
    for (const Store& s : GlobalInfo::stores) {
      if (s.id == saved) {
        chosen = s;
        break;
      }
    }
  }
  if (!chosen) {
    if (d.store) chosen = *d.store;
    else if (!GlobalInfo::stores.isEmpty()) chosen = GlobalInfo::stores.first();
  }
  GlobalInfo::store = chosen;

  if (d.employee) {
    GlobalInfo::employee = *d.employee;
  } else {
    EmployeeItemEntity e;
    e.id = chosen ? chosen->ownerId.value_or(0) : 0;
    e.role = role;
    e.gender = Gender::SECRET;
    GlobalInfo::employee = e;
  }

  if (chosen && chosen->id) SpUtilHelper::setStoreId(*chosen->id);
}

bool AccountLogin::applyAccountServer(const AccountEntity& account) {
  const QString url = account.server && account.server->url ? *account.server->url : QString();
  DioConfig c;
  c.baseUrl = url;
  if (!configDio(c)) {
    hooks::toastShow(QStringLiteral("服务器地址无效，无法登录！"));
    return false;
  }
  DioUtils::instance().refreshDio();
  return true;
}

bool AccountLogin::applyAccountLogin(const AccountEntity& account) {
  if (!applyAccountServer(account)) return false;
  SpUtilHelper::setToken(account.token.value_or(QString()));
  GlobalInfo::account = account;
  if (account.notice && !account.notice->isEmpty()) {
    SysNoticeEntity n;
    n.id = account.sys_notice_id.value_or(0);
    n.title = account.sys_notice_title.value_or(QString());
    n.content = account.notice;
    GlobalInfo::sysNotice = n;
  }
  return true;
}

QString AccountLogin::deviceModel() {
  const Json info = Device::getAccountDeviceInfo();
  const auto it = info.find("model");
  return it != info.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

QCoro::Task<NetResult<std::optional<LoginResponseEntity>>> AccountLogin::storeLogin(CancelToken* cancelToken,
                                                                                    std::optional<QString> model) {
  using Result = NetResult<std::optional<LoginResponseEntity>>;
  FormData form;
  form.add(QStringLiteral("console"), model.value_or(deviceModel()) + QStringLiteral("-NEW"));
  auto posting = DioUtils::instance().post(cancelToken, std::move(form));
  NetResult<std::optional<Json>> r = co_await posting;
  if (!r.ok()) co_return Result(r.error());
  if (!r.value()) co_return Result(std::optional<LoginResponseEntity>());
  try {
    co_return Result(std::optional<LoginResponseEntity>(LoginResponseEntity::fromJson(*r.value())));
  } catch (const std::exception&) {
    co_return Result(ExceptionHandle::error(ExceptionHandle::kParse));
  }
}

QCoro::Task<bool> SessionSwitch::changeShop(qint64 storeId, std::function<void()> callback, bool delet) {
  std::optional<Store> target;
  for (const Store& s : GlobalInfo::stores) {
    if (s.id == storeId) {
      target = s;
      break;
    }
  }
  if (!target) co_return false;
  hooks::run(uiHooks().showProgress);
  GlobalInfo::clearStoreData();
  GlobalInfo::store = target;
  SpUtilHelper::setStoreId(storeId);
  std::optional<NetError> failed;
  if (sessionHooks().initStore) {
    QCoro::Task<std::optional<NetError>> loading = sessionHooks().initStore();
    failed = co_await loading;
  }
  hooks::run(uiHooks().closeProgress);
  if (callback) callback();
  // The session works in the new store even when some of its lists could not be loaded:
  // the pages follow it, and the user learns why lists are missing.
  EventBus::instance().publish(ChangeShopEvent{});
  if (failed) hooks::toastShow(failed->message);
  else if (!delet) hooks::toastSpeak(QStringLiteral("店铺切换成功"));
  EventBus::instance().publish(OperationType::REFRESH_MAIN_PAGE);
  hooks::run(sessionHooks().reservationNotify);
  co_return !failed;
}

void SessionSwitch::changeTestEnv(bool on) {
  DioConfig c;
  c.baseZelraUrl = accountServerSetting(on);
  configDio(c);
  DioUtils::zelraDio().refreshZELRA();
  SpUtil::set(Prefs::test, on);
}

}  // namespace tallora
