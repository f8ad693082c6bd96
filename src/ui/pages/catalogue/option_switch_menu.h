#pragma once

// The menu "操作菜单" of a store list whose first entries switch store options ("已启用" /
// "未启用" beside each) and stay open, and whose other entries close it and act.

#include <QList>
#include <QString>
#include <functional>

#include "core/enums/zelki_option.h"

class QWidget;

namespace tallora {

struct OptionSwitch {
  QString title;
  ZELKIOption option;
  QString onToast;   // shown once the server took "true"
  QString offToast;  // shown once the server took "false"
  std::function<void()> afterSaved{};
};

struct MenuAction {
  QString title;
  std::function<void()> run;
};

// A switch flips its option through "api/store/setoption.do" (the cache goes back when the
// server refuses, and the entry keeps its text); the menu stays open.
void showOptionSwitchMenu(QWidget* page, QList<OptionSwitch> switches, QList<MenuAction> actions);

}  // namespace tallora
