#pragma once

// The base of the store option pages: a title bar with "保存", one scrolling column of rows,
// the filter of a settings search, the leave guard that asks before unsaved changes are
// dropped, and the page's own ESC handling.
//
// A page creates its row controls once, on `rowsHost()`, and answers `buildItems()`
// with the rows its current values show (none for a hidden row). Every `build()` places the
// rows it was given in that order and hides the others, so a row keeps its widget, its
// focus and the reader's place while the page changes around it; hidden rows leave the Tab
// order with their widget.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/entity/zelto/store_option.h"
#include "core/enums/zelki_option.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/base_presenter.h"

class QVBoxLayout;

namespace tallora {

class CheckBoxButton;
class ClickMultipleItem;
class DrawerItem;
class MyAppBar;

// A row that shows the name of the current choice and opens the list of choices.
struct ChoiceRowSpec {
  QString title;
  QStringList choices;
  QString dialogTitle;
  qint64* value = nullptr;  // the page's value: the chosen index + offset
  int offset = 0;
  // The shown text when the index alone does not tell it; none: the choice's name ("" for
  // a value outside the list).
  std::function<QString()> text{};
  // Runs after the value changed, before the page builds again.
  std::function<void()> changed{};
};

// One row of an option page and the rows shown directly under it.
struct SettingItem {
  explicit SettingItem(QWidget* control, std::vector<std::optional<SettingItem>> childs = {});
  // The title the search filter compares: the wrapped control's title, "" for other widgets.
  QString title;
  QWidget* control = nullptr;
  std::vector<std::optional<SettingItem>> childs;

  static QString titleOf(const QWidget* control);
};

using SettingItems = QList<std::optional<SettingItem>>;

// The option values a save found changed, in the order the page compared them; a value is
// added only when it differs from the cache at that moment.
class OptionChanges {
 public:
  // Store options, compared with StoreOptionUtils::getOptionByKey.
  void storeInt(ZELKIOption option, qint64 value);
  void storeBool(ZELKIOption option, bool value);
  void storeText(ZELKIOption option, const QString& value);
  // A store option whose cached value the page reads through its own rule.
  void storeIfChanged(ZELKIOption option, const QString& value, const QString& cached);
  // Operator options; they carry the current store's cloudId (0 without a store).
  void bossInt(const QString& key, qint64 value, qint64 cached);
  void bossBool(const QString& key, bool value);

  const QList<StoreOption>& store() const { return store_; }
  const QList<StoreOption>& boss() const { return boss_; }
  bool isEmpty() const { return store_.isEmpty() && boss_.isEmpty(); }

 private:
  QList<StoreOption> store_;
  QList<StoreOption> boss_;
};

class SettingBaseMixin : public RequestingPage {
  Q_OBJECT
 public:
  explicit SettingBaseMixin(std::optional<QString> searchKey, QWidget* parent = nullptr);
  ~SettingBaseMixin() override;

  // What the page supplies.
  virtual QString title() const = 0;
  virtual QString key() const = 0;
  virtual SettingItems buildItems() = 0;
  // check true: whether any shown value differs from the stored one, nothing sent. check
  // false: stores and sends the changed ones, then "保存成功" and the page closes; false.
  virtual QCoro::Task<bool> saveOrUpdate(bool check = false) = 0;
  virtual bool showSaveAction() const { return true; }

  const std::optional<QString>& searchKey() const { return searchKey_; }

  // Asks the page for its rows and shows them (the page's values changed).
  void build();
  // Ctrl+S: the same save as "保存", on the pages that have it.
  void keyCtrlS2SaveData() override;
  // The leave guard; always true.
  QCoro::Task<bool> onPop(bool didPop);
  // The ESC interceptor: true when handled.
  bool interceptEsc();

  MyAppBar* appBar() const { return appBar_; }
  // The row controls now shown, top to bottom (sub-rows after their row).
  QList<QWidget*> shownRows() const;
  QWidget* rowsHost() const { return host_; }

 protected:
  // Starts the page: the frame, then the stored values (initValues), the rows (initRows)
  // and the first build.
  void initState() override;
  void dispose() override;
  BasePresenter* createPresenter() override;
  // Reads the stored values into the page.
  virtual void initValues() = 0;
  // Creates the page's row controls on rowsHost().
  virtual void initRows() = 0;

  // A group heading over the page's open flag: a tap flips it and builds again.
  DrawerItem* addGroupRow(const QString& title, bool* open);
  // Rows whose shown value the base brings up to date before every build. `then` runs after
  // the value changed, before the page builds again (a value that moves another).
  ClickMultipleItem* addChoiceRow(ChoiceRowSpec spec);
  CheckBoxButton* addCheckRow(const QString& title, bool* value, std::function<void(bool)> then = {});
  // A box over a whole number: checked while `isOn(value)` (none: while it equals `on`);
  // checking stores `on`, clearing 0. A value the user leaves alone stays as stored.
  CheckBoxButton* addNumberCheckRow(const QString& title, qint64* value, qint64 on = 1,
                                    std::function<bool(qint64)> isOn = {}, std::function<void(bool)> then = {});
  // A row that shows a whole number and its unit and opens the number input titled like the
  // row without its ":" (digits only, 1 to `maxChars` of them; 0 shows an empty field).
  ClickMultipleItem* addNumberRow(const QString& title, qint64* value, const QString& unit, int maxChars);
  // A row that shows `text()` and runs `onTap`.
  ClickMultipleItem* addValueRow(const QString& title, std::function<QString()> text, std::function<void()> onTap);
  // A row that shows a text and opens the text input (`max` characters, at least `min`).
  ClickMultipleItem* addTextRow(const QString& title, const QString& dialogTitle, QString* value, int max,
                                int min = 1, std::function<QString()> text = {});
  // The name of choice `index`; "" outside the list.
  static QString choiceName(const QStringList& choices, qint64 index);
  // A choice row's text: the name of choice `index`, or the stored number `value` when the
  // index lies outside the list (a value another client stored stays readable).
  static QString choiceText(const QStringList& choices, qint64 index, qint64 value);

  // The save of store and operator options: with check, whether there is a change; else the
  // store list to "api/store/setoptions.do" and the operator list to "api/op/setoptions.do"
  // (each cached once accepted), then "保存成功" when every request sent succeeded.
  QCoro::Task<bool> saveChanges(OptionChanges changes, bool check);
  // The requests of saveChanges without its tip: true when every request sent succeeded
  // (or none was needed). A refused store save still lets the operator options go.
  QCoro::Task<bool> sendChanges(OptionChanges changes);
  // "保存成功"; its closing closes the page.
  QCoro::Task<> showSaved();

 private:
  QCoro::Task<bool> postOptions(QString url, QList<StoreOption> options);
  void placeRows(const QList<QWidget*>& rows);
  void collect(const SettingItem& item, bool filtered, QList<QWidget*>& out) const;

  struct ChoiceRow {
    ClickMultipleItem* row;
    ChoiceRowSpec spec;
  };
  struct CheckRow {
    CheckBoxButton* row;
    std::function<bool()> checked;
  };
  struct GroupRow {
    DrawerItem* row;
    bool* open;
  };
  struct TextRow {
    ClickMultipleItem* row;
    std::function<QString()> text;
  };
  QList<ChoiceRow> choiceRows_;
  QList<CheckRow> checkRows_;
  QList<TextRow> textRows_;
  QList<GroupRow> groupRows_;
  std::optional<QString> searchKey_;
  std::function<void()> escRemover_;
  MyAppBar* appBar_ = nullptr;
  QWidget* host_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  bool leaving_ = false;
};

// The list choice of the option pages: one entry per text, carrying its index; the chosen
// index goes to `onChosen`.
void showSettingChoice(QWidget* context, const QStringList& choices, const QString& title,
                       std::function<void(int index)> onChosen);

}  // namespace tallora
