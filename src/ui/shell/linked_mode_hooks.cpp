#include "ui/shell/linked_mode_hooks.h"

#include <QPointer>

#include "core/socket/remote_operation_intance.h"
#include "ui/framework/utils.h"
#include "ui/pages/data_search/record_reprints.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"

namespace tallora {

namespace {

QCoro::Task<std::optional<QString>> showInputDialog(InputDialogRequest request,
                                                    std::shared_ptr<std::function<void()>> close) {
  Navigator* nav = Navigator::root();
  if (!nav || !nav->window()) co_return std::nullopt;
  auto answer = std::make_shared<std::optional<QString>>();
  InputDialogOptions o;
  o.hintText = request.hintText;
  o.min = request.min;
  o.max = request.max;
  o.keyboardType = request.password ? KeyboardType::visiblePassword
                   : request.number ? KeyboardType::number
                                    : KeyboardType::text;
  QPointer<ElasticDialogRoute> route =
      Utils::showInputDialog(nav->window(), [answer](const QString& t) { *answer = t; }, request.hintText, std::move(o));
  if (!route) co_return std::nullopt;
  // Closes this dialog only, whatever has opened above it since.
  *close = [route] {
    if (route) route->closeWith();
  };
  auto closing = route->result();
  co_await closing;
  *close = nullptr;
  co_return *answer;
}

}  // namespace

void installLinkedModeHooks() {
  RemoteOperationInstance::services().showInputDialog = showInputDialog;
  installLinkedModeServices();
  // Over the phone page's link while it is open, else over the PC's own.
  CustomerInfoPage::linkedModeMessage() = [](const Json& message) {
    RemoteOperationInstance& phone = RemoteOperationInstance::phone();
    auto& link = phone.initialized() ? phone : RemoteOperationInstance::instance();
    return !link.postCommon(message).has_value();
  };
}

}  // namespace tallora
