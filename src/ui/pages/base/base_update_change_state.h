#pragma once

// The behaviour every detail and edit page shares: the three modes (PageMode: add, editing,
// viewing), the first copy of the compared fields and the change test, the page's text
// controllers, the rights that allow editing and deleting with the app-bar action that
// follows from them, Ctrl+E (edit) and Ctrl+Z (delete), the save key, and the delete flow.
//
// A host supplies its entity (`BaseUpdateChangeState<T>::getItem`), its starting mode, the
// compared keys, the rights map, its save and its delete endpoint. Its `initState` calls
// this one first, then builds its controllers and hands them to `initControllerMap`; its
// view shows `actionButton()` (or `makeAppBar`) and redraws in `onPageModeChanged`.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/entity/json.h"
#include "core/enums/auth.h"
#include "core/enums/page_mode.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/hot_keys.h"

namespace tallora {

class MyAppBar;
class MyButton;
class TextEditController;

// What a form that was changed asks before it goes, as the option pages ask it.
inline QString changedFormQuestion() { return QStringLiteral("检测到存在设置项被修改，是否需要保存？"); }

class BaseUpdateChangeDateState : public RequestingPage {
  Q_OBJECT
 public:
  using enum PageMode;  // a host names the modes as its own: kAdd, kEditing, kViewing
  // Key 0 the update right, key 1 the delete right.
  using AuthMap = QMap<int, AllAuth>;

  using RequestingPage::RequestingPage;
  ~BaseUpdateChangeDateState() override;

  PageMode pageMode = kAdd;
  bool isChanged = false;    // set once a compared value differed; never reset here
  Json firstCompareData = Json::object();  // the compared fields as opened
  Json compareData = Json::object();       // filled by the host's save before comparing
  QList<HotKey> hotKeys;  // the page's keys, registered while it is viewing, released with it

  // ---- what the mixin provides ----
  // Rebuilds the first copy from the entity: each compared key's value, "" when missing.
  void saveFirstCompareKeys();
  // Rebuilds the controllers by `fieldKey` in list order (a later key replaces the earlier
  // one in its place). The page owns them and disposes them when it closes.
  void initControllerMap(const QList<TextEditController*>& controllers);
  TextEditController* controller(const QString& fieldKey) const;
  // In insertion order, the order of the host's required-field checks.
  QList<TextEditController*> controllers() const;
  // Sets `isChanged` at the first compared value that differs (keys compareData lacks are
  // skipped).
  void compareChangeData();
  // The entity's JSON with the non-empty controller texts over it, nulls removed.
  Json insertDataFromController() const;

  virtual bool menuHasUpdateAuth() const;
  virtual bool menuHasDeleteAuth() const;
  static bool hotkey_save();
  virtual QString showSaveBtn() const;
  virtual QString getActionName() const;
  // The app bar's action: save, edit, delete or the menu of both, by mode and rights; a host
  // with a menu of its own answers it.
  virtual void onTapMenu();
  // Confirmation, the delete request, "删除成功", then `callback` and the return with
  // OperationType::DELETE.
  virtual void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {});
  void keyCtrlS2SaveData() override;
  // Whether a pop attempt is held back (editing returns to viewing instead). A host that
  // leaves in its own way answers both.
  virtual bool isExit() const { return pageMode == kEditing; }
  // What a pop attempt (Escape, the bar's close button) does while the form may change: a
  // changed form asks "检测到存在设置项被修改，是否需要保存？" first ("确定" saves, "取消"
  // goes on without saving); then a held-back pop returns to viewing, any other closes the page.
  virtual void doWindowClose();
  // The form as the user sees it: the record, the fields' texts, the switches and the
  // choices shown. Compared with the form as it was opened.
  virtual QString formText() const;
  // Takes the form as it stands as the one opened (after a host filled it in from a load).
  void keepFormAsOpened();
  // Whether the user changed the form since it opened (or since editing began).
  bool formChanged() const;
  // The delete question, naming the record by `recordKind` and `recordName`.
  QString deleteQuestion() const;
  // The id the delete flow sends: the entity's, 0 when it has none.
  qint64 entityId() const;

  // An app bar with the title and the action button, whose label follows the mode and the
  // rights (hidden while it is empty).
  MyAppBar* makeAppBar(const QString& title);
  // The action button of that app bar; none before it is made.
  MyButton* actionButton() const;

  void dispose() override;

 protected:
  // ---- what the host supplies ----
  virtual void loadItem() = 0;                // item = getItem()
  virtual Json itemJson() const = 0;          // the entity's JSON
  virtual std::optional<qint64> itemId() const = 0;
  virtual PageMode getPageMode() = 0;
  virtual QStringList getCompareKeys() const { return {}; }
  virtual AuthMap getAllAuth() const { return {}; }
  virtual void onSaveOrUpdate() = 0;
  virtual QString deleteUrl() const = 0;
  // What the record is ("服务项目") and its name ("足疗"), as the delete question names them.
  virtual QString recordKind() const { return {}; }
  virtual QString recordName() const { return {}; }
  // The mode changed: the host enables or disables its rows.
  virtual void onPageModeChanged() {}
  // Why the record may not be edited now (shown, and the page stays viewing); empty: it may.
  virtual QString showEditActionTips() const { return {}; }

  void initState() override;
  void initSaveHotKey();
  void _onTapEdit();
  // Changes the mode with the keys, the pop guard and the action that follow it.
  void setPageMode(PageMode mode);

 private:
  void syncPopGuard();
  void syncHotKeys();
  void refreshAction();
  QCoro::Task<> leave();
  void leaveUnchanged();
  QCoro::Task<> _showDeleteBottomSheet(qint64 id, std::function<void()> callback);

  QList<QPair<QString, QPointer<TextEditController>>> controllerMap_;
  QPointer<MyButton> action_;
  bool guarded_ = false;
  bool ready_ = false;  // initState has run
  bool keysRegistered_ = false;
  std::optional<QString> openedForm_;
  bool leaving_ = false;
};

// The mixin over a typed entity: `item` holds the record shown and edited.
template <class T>
class BaseUpdateChangeState : public BaseUpdateChangeDateState {
 public:
  using BaseUpdateChangeDateState::BaseUpdateChangeDateState;
  T item{};

 protected:
  virtual T getItem() = 0;
  void loadItem() override { item = getItem(); }
  Json itemJson() const override { return item.toJson(); }
  std::optional<qint64> itemId() const override { return item.id; }
};

}  // namespace tallora
