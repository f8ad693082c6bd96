#pragma once

// A form page without a record of its own (options, exports, account forms): it hosts the
// edit-page mixin in viewing mode, so the window's close and the back key behave as on
// every edit page, while the mixin's Ctrl+S, Ctrl+E and Ctrl+Z have nothing to act on.
// The page builds its own rows and buttons and posts through its presenter.

#include "ui/pages/base/base_update_change_state.h"

namespace tallora {

class FormHostPage : public BaseUpdateChangeDateState {
  Q_OBJECT
 public:
  using BaseUpdateChangeDateState::BaseUpdateChangeDateState;

  bool menuHasUpdateAuth() const override { return false; }

 protected:
  void loadItem() override {}
  Json itemJson() const override { return Json::object(); }
  std::optional<qint64> itemId() const override { return std::nullopt; }
  PageMode getPageMode() override { return kViewing; }
  QString deleteUrl() const override { return {}; }
  void onSaveOrUpdate() override {}
};

}  // namespace tallora
