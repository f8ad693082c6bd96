#include "ui/pages/common_view/address_select_page.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/widgets/my_button.h"
#include "ui/widgets/my_search_bar.h"
#include "ui/widgets/toast.h"

namespace tallora {

AddressSelectPage::AddressSelectPage(QWidget* parent) : QWidget(parent) {
  search_ = new MySearchBar([this](const QString&) {
    list_->scrollToTop();
    selected_ = 0;
  });
  search_->field()->setPlaceholderText(QStringLiteral("搜索地址"));
  search_->field()->setAccessibleName(QStringLiteral("搜索地址"));
  list_ = new QListWidget();
  list_->setAccessibleName(QStringLiteral("地址列表"));
  list_->setFrameShape(QFrame::NoFrame);
  confirm_ = new MyButton(QStringLiteral("确认选择地址"));
  confirm_->setFontSize(18);
  confirm_->setMinWidth(MyButton::kFullWidth);
  confirm_->setMinHeight(48);
  confirm_->setOnPressed([this] { confirm(); });
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lay->addWidget(search_);
  lay->addWidget(list_, 11);
  lay->addWidget(confirm_);
}

int AddressSelectPage::rowCount() const { return list_->count(); }

void AddressSelectPage::confirm() { Toast::show(QStringLiteral("未选择地址！")); }

}  // namespace tallora
