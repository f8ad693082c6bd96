#pragma once

// The base of the pages that edit a job title's working commission rules: the route's
// argument, one object shared with the title editor and every page between (title_save.h).
// None of them sends a request: "保存" (or Ctrl+S) writes what the page shows into the
// rules and returns them; back and ESC close the page without a result. Viewing (action 2)
// only shows; Ctrl+E turns it to editing.
//
// A page answers its title, its rows for the current state and its save; every change of
// state lays the rows out again (`redraw`) through KeyedRows, so that a row that stays
// keeps its widget and the focus.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/staff/title_save.h"

class QVBoxLayout;

namespace tallora {

class MyAppBar;
class MyButton;
class TextEditController;

class DeductRulesPage : public BaseUpdateChangeDateState {
  Q_OBJECT
 public:
  DeductRulesPage(PageMode action, DeductRules rules, QWidget* parent = nullptr);

  const DeductRules& rules() const { return rules_; }
  bool viewing() const { return pageMode == kViewing; }
  // Builds the rows again for the current state.
  void redraw();
  // What "保存" does.
  virtual void save() = 0;

  // A row with a title and a description that does nothing (a group header, or what the
  // page is about).
  static void headerRow(KeyedRows& rows, const QString& key, const QString& title,
                        const QString& description = QString());
  // "服务钟数详情" while viewing, else "服务钟数编辑".
  QString clockTitle() const;
  // A row with a title and a description that runs `onTap` (nothing while viewing, unless
  // `alsoViewing`); `onTap` reads the state when it runs.
  void tapRow(KeyedRows& rows, const QString& key, const QString& title, const QString& description,
              std::function<void()> onTap, bool alsoViewing = false);

 protected:
  // The title for the current mode.
  virtual QString pageTitle() const = 0;
  // The rows for the current state, top to bottom.
  virtual void buildRows(KeyedRows& rows) = 0;

  // The app bar, the rows and the "保存" button (hidden while viewing); once, at the end of
  // the page's initState.
  void buildPage();
  // Closes the page with the rules.
  void finish();
  // A decimal field without sign, enabled unless viewing.
  TextEditController* amountField(const QString& key, const QString& label, const QString& unit, const QString& text);

  BasePresenter* createPresenter() override;
  void loadItem() override {}
  Json itemJson() const override;
  std::optional<qint64> itemId() const override;
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  // Back closes the page, also while editing.
  bool isExit() const override { return false; }
  void onPageModeChanged() override;

 private:
  PageMode action_;
  DeductRules rules_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  QPointer<MyButton> save_;
};

// A rules page of six amount fields, one per assign type, and "保存".
struct DeductField {
  QString key;
  QString label;
  QString emptyMessage;  // the fixed-amount pages name the first empty field
  bool operator==(const DeductField&) const = default;
};

class DeductFieldsPage : public DeductRulesPage {
  Q_OBJECT
 public:
  DeductFieldsPage(PageMode action, DeductRules rules, QList<DeductField> fields, QString unit,
                   QString anyEmptyMessage = QString(), QWidget* parent = nullptr);

  TextEditController* field(const QString& key) const { return controller(key); }
  void save() override;

 protected:
  // The field's text at opening.
  virtual QString openingText(const DeductField& f) const = 0;
  // Writes the six checked texts, in field order, into the rules.
  virtual void store(const QStringList& texts) = 0;
  // Rows above the fields.
  virtual void leadingRows(KeyedRows& rows) { Q_UNUSED(rows); }
  void setUnit(const QString& unit);

  void initState() override;
  void buildRows(KeyedRows& rows) override;

  const QList<DeductField> fields_;

 private:
  QString unit_;
  QString anyEmptyMessage_;
};

// The six fields of a family of amounts, one per assign type in the types' order: the key is
// the family with the type's suffix, the label the type's name with `labelEnd`; with
// `messages` each names itself when empty ("轮钟不能为空，请补全").
QList<DeductField> assignFields(const char* family, const char* labelEnd, bool messages);
// The assign type of a field of such a list.
AssignType assignOf(const QList<DeductField>& fields, const DeductField& f);

// Whether a number field's text reads as a number ("" and "." do not).
bool readsAsNumber(const QString& text);

}  // namespace tallora
