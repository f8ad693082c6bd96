/*
 * Builds a fixed-height strip whose single button runs the callback given by the page.
 */
#include "ui/framework/export_footer.h"

#include <QHBoxLayout>

#include "ui/widgets/my_button.h"

namespace tallora {

ExportFooter::ExportFooter(std::function<void()> onExport, QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(8, 1, 8, 1);
  button_ = new MyButton(QStringLiteral("数据导出"));
  button_->setMinWidth(MyButton::kFullWidth);
  // The layout's margins take 1 above and 1 below: 50 - 2 = 48.
  button_->setMinHeight(kHeight - 2);
  button_->setOnPressed(std::move(onExport));
  lay->addWidget(button_);
}

}  // namespace tallora
