#include "ui/pages/common_view/content_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"

namespace tallora {

ContentPage::ContentPage(const ContentRoute& route, QWidget* parent) : BasePage(parent) {
  const InputTextPageArgumentsData& args = route.args;
  text_ = new FocusText(args.content.value_or(QString()));
  text_->setTextFormat(Qt::PlainText);  // outside text
  text_->setStyle(12);
  text_->setTextAlign(Qt::AlignLeft | Qt::AlignTop);
  text_->setWordWrap(true);
  auto* column = new QWidget();
  auto* cl = new QVBoxLayout(column);
  cl->setContentsMargins(16, 16, 16, 16);
  cl->addWidget(text_);
  cl->addStretch(1);
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(column);
  MyAppBar::Options bar;
  bar.title = args.title;
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

}  // namespace tallora
