/*
 * Runs an option page from loading to leaving. initState() sets up the frame, has the page load
 * its values and create its rows, then calls build(), which refreshes the row texts and places the
 * rows the page asks for. The row helpers write through pointers into the page's own values and
 * call build() again, sending nothing. A save compares those values with the cached options, posts
 * the ones that differ and updates the cache after acceptance. ESC and pop attempts go through
 * onPop(), which runs the same comparison first and asks when something differs.
 */
#include "ui/pages/setting/setting_base_mixin.h"

#include <QVBoxLayout>

#include "core/endpoints/store_endpoints.h"
#include "core/entity/object_item.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/hot_keys.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

// ---- SettingItem ----

SettingItem::SettingItem(QWidget* control_, std::vector<std::optional<SettingItem>> childs_)
    : title(titleOf(control_)), control(control_), childs(std::move(childs_)) {}

// The first type that matches gives the title, so a subclass of ClickMultipleItem is found through
// its base. A null control matches none and yields an empty title.
QString SettingItem::titleOf(const QWidget* control) {
  if (auto* t = qobject_cast<const TextFieldItem*>(control)) return t->controller() ? t->controller()->title() : QString();
  if (auto* c = qobject_cast<const CheckBoxButton*>(control)) return c->title();
  if (auto* d = qobject_cast<const DrawerItem*>(control)) return d->title();
  if (auto* m = qobject_cast<const ClickMultipleItem*>(control)) return m->title();
  if (auto* c = qobject_cast<const ClickItem*>(control)) return c->title();
  return QString();
}

// ---- OptionChanges ----

namespace {

QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

StoreOption optionOf(const QString& key, const QString& value, std::optional<qint64> cloudId) {
  StoreOption o;
  o.key = key;
  o.value = value;
  o.cloudId = cloudId;
  return o;
}

qint64 currentCloudId() { return GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0; }

}  // namespace

// The comparison is on text, so cached must be spelled the way value is: "5" against "05" would
// count as a change.
void OptionChanges::storeIfChanged(ZELKIOption option, const QString& value, const QString& cached) {
  if (value != cached) store_.append(optionOf(zelkiOptionKey(option), value, std::nullopt));
}

void OptionChanges::storeInt(ZELKIOption option, qint64 value) {
  storeIfChanged(option, QString::number(value),
                 QString::number(StoreOptionUtils::getOptionByKey(option).toLongLong()));
}

void OptionChanges::storeBool(ZELKIOption option, bool value) {
  storeIfChanged(option, boolText(value), boolText(StoreOptionUtils::getOptionByKey(option).toBool()));
}

void OptionChanges::storeText(ZELKIOption option, const QString& value) {
  storeIfChanged(option, value, StoreOptionUtils::getOptionByKey(option).toString());
}

void OptionChanges::bossInt(const QString& key, qint64 value, qint64 cached) {
  if (value != cached) boss_.append(optionOf(key, QString::number(value), currentCloudId()));
}

void OptionChanges::bossBool(const QString& key, bool value) {
  if (value != BossOptionUtils::getOptionBoolByKey(key)) boss_.append(optionOf(key, boolText(value), currentCloudId()));
}

// ---- the base ----

SettingBaseMixin::SettingBaseMixin(std::optional<QString> searchKey, QWidget* parent)
    : RequestingPage(parent), searchKey_(std::move(searchKey)) {
  // Owned by the page until the scaffold takes it, so that a page never shown frees it too.
  host_ = new QWidget(this);
  rowsLayout_ = new QVBoxLayout(host_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
}

// The registered interceptor captures this page, so it has to go before the page does. After
// dispose() escRemover_ is empty and nothing is left to do here.
SettingBaseMixin::~SettingBaseMixin() {
  if (escRemover_) escRemover_();
}

BasePresenter* SettingBaseMixin::createPresenter() { return new BasePagePresenter(); }

void SettingBaseMixin::keyCtrlS2SaveData() {
  if (!showSaveAction()) return;
  // The page comes in as a parameter because parameters are copied into the coroutine's frame. A
  // capture would live in the lambda object, which is gone once this function returns while the
  // save still runs.
  auto saving = [](SettingBaseMixin* page) -> QCoro::Task<> {
    auto s = page->saveOrUpdate(false);
    co_await s;
  };
  whileOpen(this, saving(this));
}

void SettingBaseMixin::initState() {
  RequestingPage::initState();
  // The interceptor is removed in the destructor.
  escRemover_ = HotKeys::registerEscInterceptor([this] { return interceptEsc(); });

  MyAppBar::Options bar;
  bar.title = title();
  bar.actionName = showSaveAction() ? QStringLiteral("保存") : QString();
  if (showSaveAction()) {
    bar.onPressed = [this] { keyCtrlS2SaveData(); };
  }
  appBar_ = new MyAppBar(bar);
  auto* scroll = new MyScrollView({host_});
  scroll->setObjectName(key());
  BaseScaffold::Options so;
  so.appBar = appBar_;
  so.onPopInvoked = [this](bool didPop) {
    auto leaving = [](SettingBaseMixin* page, bool popped) -> QCoro::Task<> {
      auto guard = page->onPop(popped);
      co_await guard;
    };
    whileOpen(this, leaving(this, didPop));
  };
  auto* scaffold = new BaseScaffold(scroll, so);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(scaffold);

  // The order matters: the row helpers used in initRows() read the loaded values when they create
  // check boxes and group headings, and build() places rows that must exist by then.
  initValues();
  initRows();
  build();
}

void SettingBaseMixin::dispose() {
  if (escRemover_) {
    escRemover_();
    escRemover_ = nullptr;
  }
  RequestingPage::dispose();
}

// Goes depth first, so a row is followed by its own sub-rows. A filtered row whose title lacks the
// search key drops its sub-rows too, even one whose own title would match. The match is
// case-sensitive.
void SettingBaseMixin::collect(const SettingItem& item, bool filtered, QList<QWidget*>& out) const {
  if (filtered && searchKey_ && !item.title.contains(*searchKey_)) return;
  if (item.control) out.append(item.control);
  // Sub-rows come and go with their row; the search does not filter them.
  for (const auto& child : item.childs)
    if (child) collect(*child, false, out);
}

QString SettingBaseMixin::choiceName(const QStringList& choices, qint64 index) {
  // The range is checked in 64 bits before the cast to int, so a huge stored number cannot wrap
  // round to a valid index.
  return index >= 0 && index < choices.size() ? choices[static_cast<int>(index)] : QString();
}

QString SettingBaseMixin::choiceText(const QStringList& choices, qint64 index, qint64 value) {
  return index >= 0 && index < choices.size() ? choices[static_cast<int>(index)] : QString::number(value);
}

// The tap handler and build() both keep the pointer, so it must point to something that lives as
// long as the row, such as a page member. The same holds for the value pointers of the other row
// helpers.
DrawerItem* SettingBaseMixin::addGroupRow(const QString& title, bool* open) {
  DrawerItem::Options o;
  o.showIcon = true;
  o.expanded = *open;
  auto* row = new DrawerItem(
      title,
      [this, open] {
        *open = !*open;
        build();
      },
      o, host_);
  groupRows_.append({row, open});
  return row;
}

// The offset is applied in both directions: with offset 1, picking entry 0 stores 1, and build()
// subtracts 1 to show entry 0 again. The tap handler takes its own copies because spec is moved
// into choiceRows_ at the end.
ClickMultipleItem* SettingBaseMixin::addChoiceRow(ChoiceRowSpec spec) {
  const QStringList choices = spec.choices;
  const QString dialogTitle = spec.dialogTitle;
  qint64* value = spec.value;
  const int offset = spec.offset;
  std::function<void()> changed = spec.changed;
  auto* row = new ClickMultipleItem(
      spec.title, QString(),
      [this, choices, dialogTitle, value, offset, changed] {
        showSettingChoice(this, choices, dialogTitle, [this, value, offset, changed](int index) {
          *value = index + offset;
          if (changed) changed();
          build();
        });
      },
      true, host_);
  choiceRows_.append({row, std::move(spec)});
  return row;
}

CheckBoxButton* SettingBaseMixin::addCheckRow(const QString& title, bool* value, std::function<void(bool)> then) {
  auto* row = new CheckBoxButton(
      title, *value,
      [this, value, then](bool v) {
        *value = v;
        if (then) then(v);
        build();
      },
      {}, host_);
  checkRows_.append({row, [value] { return *value; }});
  return row;
}

// The test for "checked" may be wider than the value that checking stores. With on = 1 and an isOn
// that accepts any nonzero number, a stored 2 shows as checked and stays 2 until tapped; clearing
// gives 0 and checking again gives 1.
CheckBoxButton* SettingBaseMixin::addNumberCheckRow(const QString& title, qint64* value, qint64 on,
                                                    std::function<bool(qint64)> isOn, std::function<void(bool)> then) {
  if (!isOn) isOn = [on](qint64 v) { return v == on; };
  auto* row = new CheckBoxButton(
      title, isOn(*value),
      [this, value, on, then](bool v) {
        *value = v ? on : 0;
        if (then) then(v);
        build();
      },
      {}, host_);
  checkRows_.append({row, [value, isOn] { return isOn(*value); }});
  return row;
}

ClickMultipleItem* SettingBaseMixin::addValueRow(const QString& title, std::function<QString()> text,
                                                 std::function<void()> onTap) {
  auto* row = new ClickMultipleItem(title, QString(), std::move(onTap), true, host_);
  textRows_.append({row, std::move(text)});
  return row;
}

ClickMultipleItem* SettingBaseMixin::addNumberRow(const QString& title, qint64* value, const QString& unit,
                                                  int maxChars) {
  const QString dialogTitle = title.endsWith(u':') ? title.chopped(1) : title;
  return addValueRow(
      title, [value, unit]() -> QString { return QString::number(*value) + unit; },
      [this, dialogTitle, value, maxChars] {
        InputDialogOptions o;
        o.keyboardType = KeyboardType::number;
        o.max = maxChars;
        o.value = QString::number(*value);
        Utils::showInputDialog(
            this,
            [this, value](const QString& t) {
              bool ok = false;
              // Empty text, text that is not a whole number and a number beyond 64 bits all leave
              // ok false, and the old value stays.
              const qint64 v = t.trimmed().toLongLong(&ok);
              if (ok) *value = v;
              build();
            },
            dialogTitle, o);
      });
}

ClickMultipleItem* SettingBaseMixin::addTextRow(const QString& title, const QString& dialogTitle, QString* value,
                                                int max, int min, std::function<QString()> text) {
  if (!text) text = [value] { return *value; };
  return addValueRow(title, std::move(text), [this, dialogTitle, value, max, min] {
    InputDialogOptions o;
    o.max = max;
    o.min = min;
    o.value = *value;
    Utils::showInputDialog(
        this,
        [this, value](const QString& t) {
          *value = t;
          build();
        },
        dialogTitle, o);
  });
}

// Hidden rows are refreshed as well, so a row that comes back is already current when placeRows()
// shows it.
void SettingBaseMixin::build() {
  // The spec's own text wins if there is one. Otherwise, with two choices, offset 1 and a stored
  // 3, the index is 2, outside the list, and the row shows "3".
  for (const ChoiceRow& c : choiceRows_)
    c.row->setSubTitle(c.spec.text ? c.spec.text()
                                   : choiceText(c.spec.choices, *c.spec.value - c.spec.offset, *c.spec.value));
  for (const CheckRow& c : checkRows_) c.row->setValue(c.checked());
  for (const TextRow& t : textRows_) t.row->setSubTitle(t.text());
  for (const GroupRow& g : groupRows_) g.row->setExpanded(*g.open);
  QList<QWidget*> rows;
  for (const auto& item : buildItems())
    if (item) collect(*item, true, rows);
  placeRows(rows);
}

// Sorts the shown rows to the front of the layout and leaves the others hidden behind them. From A
// B C D, asking for A C D moves C, then D, giving A C D B with B hidden; asking for all four again
// moves just B back. A control may appear in rows once, as a second mention would pull it from its
// first place.
void SettingBaseMixin::placeRows(const QList<QWidget*>& rows) {
  // Rows keep their relative order, so a row moves only when one before it came or went.
  for (int i = 0; i < rows.size(); ++i) {
    QWidget* w = rows[i];
    QLayoutItem* at = rowsLayout_->itemAt(i);
    // On the first build the layout is still empty, so at is null and the row is simply inserted;
    // removeWidget() does nothing for a widget the layout does not hold.
    if (!at || at->widget() != w) {
      rowsLayout_->removeWidget(w);
      rowsLayout_->insertWidget(i, w);
    }
    w->setVisible(true);
  }
  for (int i = static_cast<int>(rows.size()); i < rowsLayout_->count(); ++i)
    if (QWidget* w = rowsLayout_->itemAt(i)->widget()) w->setVisible(false);
  // Controls the page made but never showed stay hidden at the end.
  for (QWidget* w : host_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Direct children alone are listed, so widgets inside a row are left as they are. A child that
    // is neither laid out nor hidden would appear at the host's top left corner together with the
    // page.
    if (rowsLayout_->indexOf(w) >= 0) continue;
    rowsLayout_->addWidget(w);
    w->setVisible(false);
  }
}

QList<QWidget*> SettingBaseMixin::shownRows() const {
  QList<QWidget*> out;
  for (int i = 0; i < rowsLayout_->count(); ++i) {
    QWidget* w = rowsLayout_->itemAt(i)->widget();
    // isHidden() tells whether the row itself was hidden, so the answer also holds while the whole
    // page is off screen; isVisible() would not.
    if (w && !w->isHidden()) out.append(w);
  }
  return out;
}

// A pop that already happened needs no guard, and leaving_ turns away a second request while the
// first still compares or asks, so a second dialog does not open.
QCoro::Task<bool> SettingBaseMixin::onPop(bool didPop) {
  if (didPop || leaving_) co_return true;
  leaving_ = true;
  // The page may be deleted during any of the waits below, so self is tested after each before a
  // member is touched.
  QPointer<SettingBaseMixin> self(this);
  auto checking = saveOrUpdate(true);
  const bool changed = co_await checking;
  if (!self) co_return true;
  if (changed) {
    auto asking = Utils::showConfirmDialogAwait(this, QString(), QStringLiteral("检测到存在设置项被修改，是否需要保存？"));
    const bool save = co_await asking;
    if (!self) co_return true;
    if (save) {
      auto saving = saveOrUpdate(false);
      co_await saving;
      // After a refused save the page is still open, and the cleared flag lets the user try to
      // leave again.
      if (self) self->leaving_ = false;
      co_return true;
    }
  }
  leaving_ = false;
  NavigatorUtils::goBack(this);
  co_return true;
}

bool SettingBaseMixin::interceptEsc() {
  Navigator* nav = Navigator::of(this);
  if (!nav || !nav->entryOf(this)) return false;  // the page has left the stack
  if (Utils::isTop(this)) {
    auto leaving = [](SettingBaseMixin* page) -> QCoro::Task<> {
      auto guard = page->onPop(false);
      co_await guard;
    };
    whileOpen(this, leaving(this));
    return true;
  }
  // A dialog or another page lies over this one: that one closes.
  nav->maybePop();
  return true;
}

QCoro::Task<bool> SettingBaseMixin::postOptions(QString url, QList<StoreOption> options) {
  Json list = Json::array();
  for (const StoreOption& o : options) list.push_back(o.toJson());
  Json params = Json::object();
  params["option"] = dumpJson(list);
  auto posting = pageRequest<Json>(std::move(url), std::move(params));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  co_return r.ok();
}

// The result answers the check alone. A save returns false whether or not it succeeded, so success
// cannot be read from it.
QCoro::Task<bool> SettingBaseMixin::saveChanges(OptionChanges changes, bool check) {
  if (check) co_return !changes.isEmpty();
  auto sending = sendChanges(std::move(changes));
  // With nothing changed no request goes out and the result is true, so the user still gets the
  // tip and the page closes.
  const bool allSaved = co_await sending;  // false for a page closed meanwhile
  if (allSaved) {
    auto tip = showSaved();
    co_await tip;
  }
  co_return false;
}

QCoro::Task<bool> SettingBaseMixin::sendChanges(OptionChanges changes) {
  QPointer<SettingBaseMixin> self(this);
  bool allSaved = true;
  if (!changes.store().isEmpty()) {
    auto posting = postOptions(endpoints::kStoreSetoptions.url(), changes.store());
    const bool ok = co_await posting;
    if (!self) co_return false;
    // The cache changes after acceptance and not before, so refused options still differ at the
    // next comparison. If the store list is refused and the operator list accepted, a retry sends
    // just the store list.
    if (ok) StoreOptionUtils::saveOptions(changes.store());
    allSaved = allSaved && ok;
  }
  // The operator options go also after a refused store save.
  if (!changes.boss().isEmpty()) {
    auto posting = postOptions(endpoints::kOpSetoptions.url(), changes.boss());
    const bool ok = co_await posting;
    if (!self) co_return false;
    if (ok) BossOptionUtils::saveOptions(changes.boss());
    allSaved = allSaved && ok;
  }
  co_return allSaved;
}

QCoro::Task<> SettingBaseMixin::showSaved() {
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

void showSettingChoice(QWidget* context, const QStringList& choices, const QString& title,
                       std::function<void(int index)> onChosen) {
  QList<ObjectItemEntity> items;
  for (int i = 0; i < choices.size(); ++i) items.append(ObjectItemEntity(i, choices[i]));
  DialogSelectUtils::showListSelectWithItemDialog(context, title, items,
                                                  [onChosen](const ObjectItemEntity& item) {
                                                    // The id is the list index set above; an item
                                                    // without one is ignored.
                                                    if (onChosen && item.id) onChosen(static_cast<int>(*item.id));
                                                  });
}

}  // namespace tallora
