#include "ui/pages/base/line_page_parts.h"

#include <QVBoxLayout>

#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora::line_page {

TextFieldItem* countField(TextEditController* count, double step, const QString& listLabel,
                          std::function<void()> openList, std::function<void(const QString&)> onChanged) {
  TextFieldItem::Options co;
  co.focusSelectAll = true;
  co.stepNumber = step;
  co.stepMinNumber = step;
  co.stepMaxNumber = 10;
  co.onMoreTap = std::move(openList);
  co.onMoreTapLabel = listLabel;
  if (onChanged) co.onChanged = std::move(onChanged);
  return new TextFieldItem(count, co);
}

void addSave(QVBoxLayout* fields, std::function<void()> save, const QString& label) {
  auto* saveButton = new MyButton(label);
  saveButton->setMinHeight(44);
  saveButton->setMinWidth(MyButton::kFullWidth);
  saveButton->setOnPressed(std::move(save));
  fields->addSpacing(12);
  fields->addWidget(saveButton);
  fields->addStretch(1);
}

void frame(QWidget* page, QWidget* body, const QString& title, std::function<void()> onDelete) {
  MyAppBar::Options bar;
  bar.title = title;
  if (onDelete) {
    bar.actionName = QStringLiteral("删除");
    bar.onPressed = std::move(onDelete);
  }
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
}

}  // namespace tallora::line_page
