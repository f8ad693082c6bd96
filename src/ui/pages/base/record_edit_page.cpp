/*
 * Holds the parts of an edit page that do not depend on the type of its record, for the class
 * template to call.
 */
#include "ui/pages/base/record_edit_page.h"

#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/semantics.h"

namespace tallora::record_edit {

BasePresenter* plainPresenter() { return new BasePagePresenter(); }

std::unique_ptr<KeyedRows> rowsUnderBar(BaseUpdateChangeDateState* page, QPointer<MyAppBar>& bar,
                                        const QString& title) {
  bar = page->makeAppBar(title);
  return KeyedRows::inScaffold(page, bar);
}

void retitle(MyAppBar* bar, const QString& title) {
  // Null before the rows are built or once the bar is gone; there is then nothing to retitle.
  if (!bar || !bar->titleText()) return;
  bar->titleText()->setText(title);
  if (bar->titleGroup()) bar->titleGroup()->refresh();
}

}  // namespace tallora::record_edit
