#pragma once

// The shape of the catalogue's price editors: a title, one labelled field per card type (or
// per value), all read-only while viewing, and a "保存" button (also Ctrl+S) that hands the
// values back to the opener. Nothing is sent: the opener saves them with its own record.
//
// A page derives, answers its fields (`fieldSpecs`, read when the page starts and again at
// `rebuildFields`) and its save (`savePrices`), which reads the fields and closes the page
// with its result:
//
//   class GoodsPricesPage : public PriceFieldsPage {
//     QList<PriceFieldSpec> fieldSpecs() const override;      // "grade_12" → 58 …
//     void savePrices() override {                            // the values back
//       NavigatorUtils::goBackWithParams(this, QVariant::fromValue(read()));
//     }
//   };

#include <QList>
#include <QPointer>
#include <QString>

#include "core/utils/money.h"
#include "ui/framework/base_page.h"
#include "ui/widgets/text_edit_controller.h"

class QVBoxLayout;

namespace tallora {

class MyAppBar;
class MyButton;

// One field of the page.
struct PriceFieldSpec {
  QString key;  // "grade_" and the card type's id, or the value's name
  QString label;
  QString text;  // the starting text
  QString hint;
  KeyboardType keyboard = KeyboardType::decimal;
  int maxLength = 9;
  bool shown = true;  // a hidden field keeps its text and is read like the others
};

class PriceFieldsPage : public BasePage {
  Q_OBJECT
 public:
  // `title` without the "设置" that editing adds.
  PriceFieldsPage(QString title, bool viewing, QWidget* parent = nullptr);

  bool viewing() const { return viewing_; }
  // "单次价格设置"; the title alone while viewing, when it says "设置" itself ("设置价格") or
  // when the page keeps it plain.
  QString title() const;
  TextEditController* field(const QString& key) const;
  QList<TextEditController*> fields() const { return fields_; }
  // None while viewing.
  MyButton* saveButton() const { return save_; }
  // Ctrl+S saves as "保存" does; nothing while viewing.
  void keyCtrlS2SaveData() override;

  // A field's amount: 0 when empty or not a number.
  static Money moneyOf(const TextEditController* field);
  // A field's whole number: 0 when empty or not a number.
  static qint64 wholeOf(const TextEditController* field);
  // The card type id of a "grade_<id>" key (or any "<word>_<id>"); 0 when there is none.
  static qint64 idOfKey(const QString& key);

 protected:
  virtual QList<PriceFieldSpec> fieldSpecs() const = 0;
  // The title stays as given while editing too (set before the page starts).
  void keepPlainTitle() { plainTitle_ = true; }
  // "保存": reads the fields and closes the page with the result.
  virtual void savePrices() = 0;
  // An action of the title bar beside the title; empty: none.
  virtual QString actionName() const { return {}; }
  virtual void onAction() {}
  // Builds the fields again from fieldSpecs() (the values arrived later).
  void rebuildFields();

  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;

 private:
  QString title_;
  bool viewing_;
  bool plainTitle_ = false;
  QList<TextEditController*> fields_;
  QVBoxLayout* rows_ = nullptr;
  MyButton* save_ = nullptr;
};

}  // namespace tallora
