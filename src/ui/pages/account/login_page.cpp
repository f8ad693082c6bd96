#include "ui/pages/account/login_page.h"

#include <QVBoxLayout>

#include "ui/common_view/not_found_page.h"

namespace tallora {

LoginPage::LoginPage(bool logoff, bool firstAutoLogin, QWidget* parent)
    : BaseHotKeyPage(parent), logoff_(logoff), firstAutoLogin_(firstAutoLogin) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new PendingRoutePage(QStringLiteral("/login"), false));
}

void LoginPage::showEvent(QShowEvent* e) {
  BaseHotKeyPage::showEvent(e);
  if (!started_) {
    started_ = true;
    didChangeDependencies();
  }
}

}  // namespace tallora
