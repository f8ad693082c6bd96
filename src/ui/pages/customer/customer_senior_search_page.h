#pragma once

// "会员高级查询": up to thirteen conditions on the store's members, turned into one criteria
// text (customer_search::seniorCriteria). It sends nothing itself: opened from the member
// list it closes with the text as its result (a QString); opened with `search` it opens a
// new member list with the text in a CustomerSearchParams.

#include <QHash>
#include <QPointer>
#include <QString>
#include <optional>

#include "ui/framework/base_page.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/customer/customer_search.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {


class CustomerSeniorSearchPage : public BasePage {
  Q_OBJECT
 public:
  explicit CustomerSeniorSearchPage(CustomerSeniorSearchRoute route, QWidget* parent = nullptr);

  // "查询": builds the criteria and leaves the page.
  void onReport();
  // The criteria of what is chosen now.
  QString criteria() const;

  // The choices, as the dialogs set them (tests and the dialogs share these).
  void chooseGrade(std::optional<qint64> gradeId, const QString& name);
  void chooseSpecial(std::optional<CustomerSeniorSpecialType> t);
  void chooseGender(std::optional<Gender> g);
  void chooseVdate(std::optional<CustomerSeniorVdateType> t);
  void chooseBirthday(std::optional<CustomerSeniorBirthdayType> t);
  void chooseBirthdayDate(const QDate& date);
  void choosePoints(std::optional<InequalityType> t);
  void chooseWx(std::optional<CustomerSeniorWxBindType> t);

  TextEditController* field(const QString& key) const { return fields_.value(key); }
  TextFieldItem* fieldRow(const QString& key) const { return rows_.value(key); }
  ClickItem* choiceRow(const QString& title) const { return choices_.value(title); }
  bool searchMode() const { return search_; }

 protected:
  BasePresenter* createPresenter() override;
  void dispose() override;

 private:
  TextEditController* addField(const QString& key, const QString& label, int maxLength, int kind, bool shown);
  ClickItem* addChoice(const QString& title, const QString& empty, std::function<void()> onTap);
  void showDependent(const QString& key, bool shown, bool focus);
  template <class E>
  void pickEnum(const QString& title, const QString& empty, std::function<void(std::optional<E>)> onPick);

  bool search_;
  customer_search::SeniorConditions chosen_;
  QHash<QString, TextEditController*> fields_;
  QHash<QString, QPointer<TextFieldItem>> rows_;
  QHash<QString, QPointer<ClickItem>> choices_;
};

}  // namespace tallora
