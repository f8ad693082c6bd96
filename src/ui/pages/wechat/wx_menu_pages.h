#pragma once

// The official account's menu: "自定义公众号菜单设置" ("SettingWxMenuMain") edits a working copy of
// the whole menu (at most 3 top buttons, 5 sub-buttons each when adding) and saves it in one
// request with the removed buttons; "添加自定义菜单" ("SettingCustomWxMenu") fills in one web-link
// or mini-program button and returns it.

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelra/wx_menu_entity.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/pages/wechat/wechat_routes.h"

class QVBoxLayout;

namespace tallora {

class ClickItem;
class MyButton;
class TextEditController;
class TextFieldItem;

class WxMenuEditPage : public RequestingPage {
  Q_OBJECT
 public:
  static constexpr int kMaxTop = 3;
  static constexpr int kMaxSub = 5;
  // A list of the menu: the top list, or the sub-buttons of the top button at that index.
  static constexpr int kTopList = -1;

  explicit WxMenuEditPage(QWidget* parent = nullptr);

  WxMenuEntity menu;
  std::optional<QList<WxMenuMenuButton>> recycled;
  // 2 the member edition's shop, 1 the free shop, 0 the old pages (the finance record).
  int menuKind = 0;
  // The stored menu or recycled list did not decode: nothing may be saved over it.
  bool unreadable = false;

  // The buttons of a list; null for a list that is not there.
  QList<WxMenuMenuButton>* listOf(int parent);
  // The texts shown, in order: a top button's name then its sub-buttons' names.
  QStringList rowTexts() const;
  MyButton* saveButton() const { return save_; }

  void onTapAdd();
  void onTapWxMenu(int parent, int index);
  void addItem(int parent, bool isTop, const QString& title);
  QCoro::Task<> saveOrUpdate();

  // The menu kind of a finance record's switches.
  static int menuKindOf(std::optional<qint64> newWxh, std::optional<bool> closeWxh);
  // The form fields of the save.
  Json saveForm() const;

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  void initState() override;

 private:
  void load();
  void redraw();
  void rename(int parent, int index, const QString& title, const QString& hint);
  void addRecycled(int parent, int recycledIndex);
  QCoro::Task<> addCustom(int parent);

  QVBoxLayout* rows_ = nullptr;
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

class WxCustomMenuEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit WxCustomMenuEditPage(SettingCustomWxMenuRoute route, QWidget* parent = nullptr);

  WxMenuMenuButton button;
  PageMode action = PageMode::kAdd;
  // 0 a web link, 1 a mini-program page.
  int kind = 0;

  TextEditController* controller(const QString& key) const;
  bool rowShown(const QString& key) const;
  ClickItem* typeRow() const { return type_; }
  MyButton* saveButton() const { return save_; }

  void selectType();
  void setKind(int k);
  QCoro::Task<> saveOrUpdate();

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  void initState() override;

 private:
  QList<TextEditController*> controllers_;
  QList<TextFieldItem*> fields_;
  ClickItem* type_ = nullptr;
  MyButton* save_ = nullptr;
  bool saving_ = false;
};

}  // namespace tallora
