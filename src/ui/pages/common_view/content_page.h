#pragma once

// A read-only page of a title and a long text (rules, log details, help texts), opened
// through "/contentPage".

#include "core/entity/page_arguments.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/base_page.h"
#include "ui/pages/shell_routes.h"

namespace tallora {

class FocusText;

class ContentPage : public BasePage {
  Q_OBJECT
 public:
  explicit ContentPage(const ContentRoute& route, QWidget* parent = nullptr);
  FocusText* text() const { return text_; }

 protected:
  BasePresenter* createPresenter() override { return nullptr; }

 private:
  FocusText* text_ = nullptr;
};

}  // namespace tallora
