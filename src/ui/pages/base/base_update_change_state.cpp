#include "ui/pages/base/base_update_change_state.h"

#include <QPointer>

#include <QTimer>

#include "core/enums/others.h"
#include "core/enums/role.h"
#include "core/global/global_info.h"
#include "core/utils/prefs/look_prefs.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/input_refusal.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {
// The edit pages' key preferences (bool, default true each).
}  // namespace

BaseUpdateChangeDateState::~BaseUpdateChangeDateState() {
  HotKeys::unregisterHotKeys(hotKeys);
  if (guarded_)
    if (Navigator* nav = Navigator::of(this)) nav->removePopGuard(this);
}

void BaseUpdateChangeDateState::initState() {
  RequestingPage::initState();
  loadItem();
  pageMode = getPageMode();
  saveFirstCompareKeys();
  initSaveHotKey();
  ready_ = true;
  syncPopGuard();
  refreshAction();
  // The host builds its fields after this; the form as opened is taken once they stand.
  QTimer::singleShot(0, this, [this] {
    if (!openedForm_) keepFormAsOpened();
  });
}

QString BaseUpdateChangeDateState::formText() const {
  Json form = Json::object();
  form["record"] = itemJson();
  Json fields = Json::array();
  for (const auto& e : controllerMap_)
    if (e.second) fields.push_back(toStd(e.second->getText()));
  form["fields"] = fields;
  Json shown = Json::array();
  for (const CheckBoxButton* b : findChildren<CheckBoxButton*>()) shown.push_back(b->value());
  for (const ClickItem* c : findChildren<ClickItem*>()) shown.push_back(toStd(c->content()));
  for (const ClickMultipleItem* c : findChildren<ClickMultipleItem*>()) shown.push_back(toStd(c->subTitle()));
  form["shown"] = shown;
  return toQString(dumpJson(form));
}

void BaseUpdateChangeDateState::keepFormAsOpened() { openedForm_ = formText(); }

bool BaseUpdateChangeDateState::formChanged() const {
  return pageMode != kViewing && openedForm_ && formText() != *openedForm_;
}

void BaseUpdateChangeDateState::saveFirstCompareKeys() {
  firstCompareData = Json::object();
  const Json json = itemJson();
  for (const QString& key : getCompareKeys()) {
    const std::string k = key.toStdString();
    const bool present = json.is_object() && json.contains(k) && !json.at(k).is_null();
    firstCompareData[k] = present ? json.at(k) : Json("");
  }
}

void BaseUpdateChangeDateState::initControllerMap(const QList<TextEditController*>& list) {
  controllerMap_.clear();
  for (TextEditController* c : list) {
    if (!c) continue;
    auto it = std::find_if(controllerMap_.begin(), controllerMap_.end(),
                           [&](const auto& e) { return e.first == c->fieldKey(); });
    if (it != controllerMap_.end())
      it->second = c;
    else
      controllerMap_.append({c->fieldKey(), c});
  }
}

TextEditController* BaseUpdateChangeDateState::controller(const QString& fieldKey) const {
  for (const auto& e : controllerMap_)
    if (e.first == fieldKey) return e.second;
  return nullptr;
}

QList<TextEditController*> BaseUpdateChangeDateState::controllers() const {
  QList<TextEditController*> out;
  for (const auto& e : controllerMap_)
    if (e.second) out.append(e.second);
  return out;
}

void BaseUpdateChangeDateState::compareChangeData() {
  if (isChanged || !firstCompareData.is_object() || !compareData.is_object()) return;
  for (auto it = firstCompareData.begin(); it != firstCompareData.end(); ++it) {
    if (!compareData.contains(it.key())) continue;
    if (!Utils::compareValue(it.value(), compareData.at(it.key()))) {
      isChanged = true;
      return;
    }
  }
}

Json BaseUpdateChangeDateState::insertDataFromController() const {
  Json map = itemJson();
  if (!map.is_object()) map = Json::object();
  for (const auto& e : controllerMap_) {
    if (!e.second) continue;
    const QString text = e.second->getText();
    if (!text.isEmpty()) map[e.first.toStdString()] = text.toStdString();
  }
  return Utils::removeEmptyValue(map);
}

bool BaseUpdateChangeDateState::menuHasUpdateAuth() const {
  const AuthMap r = getAllAuth();
  if (r.isEmpty()) return true;
  if (r.contains(0) && !GlobalInfo::hasAuth(r.value(0))) return false;
  return true;
}

bool BaseUpdateChangeDateState::menuHasDeleteAuth() const {
  // A page without a delete endpoint offers no delete.
  if (deleteUrl().isEmpty()) return false;
  const AuthMap r = getAllAuth();
  if (r.isEmpty()) return true;
  return r.contains(1) && GlobalInfo::hasAuth(r.value(1));
}

bool BaseUpdateChangeDateState::hotkey_save() { return SpUtil::get(Prefs::hotkeySave); }

QString BaseUpdateChangeDateState::showSaveBtn() const {
  return hotkey_save() ? StringEx::withCtrlS(QStringLiteral("保存")) : QStringLiteral("保存");
}

namespace {
bool roleWithoutActions() {
  return GlobalInfo::role == RoleEnum::ACCOUNTING || GlobalInfo::role == RoleEnum::EMPLOYEE;
}
}  // namespace

QString BaseUpdateChangeDateState::getActionName() const {
  if (roleWithoutActions()) return QString();
  if (pageMode != kViewing) return showSaveBtn();
  const bool u = menuHasUpdateAuth();
  const bool d = menuHasDeleteAuth();
  if (u && d) return QStringLiteral("菜单");
  if (d) return QStringLiteral("删除");
  if (u) return QStringLiteral("编辑");
  return QString();
}

qint64 BaseUpdateChangeDateState::entityId() const { return itemId().value_or(0); }

namespace {

// A save does not go out over an edit a field did not keep as typed ("金额不能超过…"): the
// first such message is shown instead, once.
bool toldRefusedInputOf(const QList<TextEditController*>& controllers) {
  const QString refused = input_refusal::takeFirst(controllers);
  if (refused.isEmpty()) return false;
  Toast::show(refused);
  return true;
}

}  // namespace

void BaseUpdateChangeDateState::onTapMenu() {
  if (pageMode != kViewing) {
    if (!toldRefusedInputOf(controllers())) onSaveOrUpdate();
    return;
  }
  const bool u = menuHasUpdateAuth();
  const bool d = menuHasDeleteAuth();
  if (d && !u) {
    onTapDeleteWithCallback(entityId());
  } else if (u && !d) {
    _onTapEdit();
  } else if (u && d) {
    DialogSelectUtils::showListSelectWithItemDialog(
        this, QStringLiteral("操作菜单"),
        {ObjectItemEntity(0, QStringLiteral("编辑")), ObjectItemEntity(1, QStringLiteral("删除"))},
        [this](const ObjectItemEntity& row) {
          if (row.id == 0)
            _onTapEdit();
          else if (row.id == 1)
            onTapDeleteWithCallback(entityId());
        });
  } else {
    Toast::show(QStringLiteral("无此权限"));
  }
}

void BaseUpdateChangeDateState::initSaveHotKey() {
  HotKeys::unregisterHotKeys(hotKeys);
  hotKeys.clear();
  if (SpUtil::get(Prefs::hotkeyEdit)) hotKeys.append(HotKey::make(Qt::Key_E, Qt::ControlModifier));
  // A page without a delete endpoint has nothing for Ctrl+Z to do.
  if (SpUtil::get(Prefs::hotkeyDelete) && !deleteUrl().isEmpty())
    hotKeys.append(HotKey::make(Qt::Key_Z, Qt::ControlModifier));
  syncHotKeys();
}

// The keys are registered only while the page is viewing: in the other modes a press goes
// on to the focused control (Ctrl+Z undoes typing there).
void BaseUpdateChangeDateState::syncHotKeys() {
  const bool want = pageMode == kViewing && !hotKeys.isEmpty() && !disposed();
  if (want == keysRegistered_) return;
  keysRegistered_ = want;
  if (!want) {
    HotKeys::unregisterHotKeys(hotKeys);
    return;
  }
  for (const HotKey& hk : hotKeys) {
    const bool edit = hk.key == Qt::Key_E;
    // With the page as owner only the page on top acts, and the key goes with the page.
    HotKeys::registerHotKey(
        hk,
        [this, edit](const HotKey&) {
          if (!mounted() || !Utils::isTop(this) || pageMode != kViewing) return;
          if (roleWithoutActions()) return;
          if (edit) {
            if (menuHasUpdateAuth()) _onTapEdit();
          } else if (menuHasDeleteAuth()) {
            onTapDeleteWithCallback(entityId());
          }
        },
        {}, this);
  }
}

void BaseUpdateChangeDateState::_onTapEdit() {
  const QString refusal = showEditActionTips();
  if (!refusal.isEmpty()) {
    Toast::show(refusal);
    return;
  }
  setPageMode(kEditing);
}

void BaseUpdateChangeDateState::keyCtrlS2SaveData() {
  if (pageMode != kViewing && !toldRefusedInputOf(controllers())) onSaveOrUpdate();
}

void BaseUpdateChangeDateState::doWindowClose() {
  if (formChanged()) {
    whileOpen(this, leave());
    return;
  }
  leaveUnchanged();
}

void BaseUpdateChangeDateState::leaveUnchanged() {
  if (isExit() && pageMode == kEditing) {
    setPageMode(kViewing);
    return;
  }
  NavigatorUtils::goBack(this);
}

QCoro::Task<> BaseUpdateChangeDateState::leave() {
  if (leaving_) co_return;
  leaving_ = true;
  // The option pages' question: "确定" saves, "取消" (or Escape) goes on without saving.
  // "No" and a page closed meanwhile both answer false, and only an open page may go on to
  // leave: the page is watched across the question.
  QPointer<BaseUpdateChangeDateState> self(this);
  auto asking = pageAsk(this, std::nullopt, changedFormQuestion());
  const bool save = co_await asking;
  if (!self || disposed()) co_return;
  leaving_ = false;
  if (save)
    onSaveOrUpdate();
  else
    leaveUnchanged();
}

void BaseUpdateChangeDateState::setPageMode(PageMode mode) {
  pageMode = mode;
  syncHotKeys();
  syncPopGuard();
  refreshAction();
  onPageModeChanged();
  if (mode != kViewing) keepFormAsOpened();
}

void BaseUpdateChangeDateState::syncPopGuard() {
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  // A form that may change asks before it goes, whether Escape closes it or not.
  const bool guard = isExit() || pageMode != kViewing;
  if (guard && !guarded_) {
    QPointer<BaseUpdateChangeDateState> self(this);
    nav->addPopGuard(this, [self](bool) {
      if (self) self->doWindowClose();
    });
    guarded_ = true;
  } else if (!guard && guarded_) {
    nav->removePopGuard(this);
    guarded_ = false;
  }
}

MyButton* BaseUpdateChangeDateState::actionButton() const { return action_; }

MyAppBar* BaseUpdateChangeDateState::makeAppBar(const QString& title) {
  MyAppBar::Options o;
  o.title = title;
  o.actionName = QStringLiteral("菜单");  // the bar makes and themes the button; the label follows
  o.onPressed = [this] { onTapMenu(); };
  auto* bar = new MyAppBar(std::move(o));
  action_ = bar->actionButton();
  refreshAction();
  return bar;
}

void BaseUpdateChangeDateState::refreshAction() {
  if (!action_) return;
  const QString label = ready_ ? getActionName() : QString();
  action_->setText(label);
  action_->setVisible(!label.isEmpty());
}

QString BaseUpdateChangeDateState::deleteQuestion() const {
  return tallora::deleteQuestion(recordKind(), recordName());
}

void BaseUpdateChangeDateState::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  whileOpen(this, _showDeleteBottomSheet(id, std::move(callback)));
}

QCoro::Task<> BaseUpdateChangeDateState::_showDeleteBottomSheet(qint64 id, std::function<void()> callback) {
  auto asking = pageAsk(this, QString(), deleteQuestion());
  if (!co_await asking) co_return;
  // The store of the session: the record belongs to the store being worked in.
  const qint64 storeId = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  Json form = Json::object();
  form["id"] = id;
  form["storeid"] = storeId;
  auto deleting = pageRequest<Json>(deleteUrl(), std::move(form));
  const auto result = co_await deleting;
  if (!result) co_return;  // the failure is shown; the page stays in viewing mode
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  const bool open = co_await tip;
  if (callback) callback();  // the record is gone, whether or not the page still is
  if (open) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

void BaseUpdateChangeDateState::dispose() {
  RequestingPage::dispose();
  for (const auto& e : controllerMap_)
    if (e.second) e.second->dispose();
  HotKeys::unregisterHotKeys(hotKeys);
  keysRegistered_ = false;
  hotKeys.clear();
  if (guarded_) {
    if (Navigator* nav = Navigator::of(this)) nav->removePopGuard(this);
    guarded_ = false;
  }
}

}  // namespace tallora
