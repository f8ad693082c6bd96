#pragma once

// "快捷搜索": finds one of the client's functions, or one store setting, by a word of its
// title or the pinyin initials of the title, and opens it. Nothing is asked of the server.

#include <QList>
#include <QString>

#include "core/enums/functions.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/mvp_views.h"

class QVBoxLayout;

namespace tallora {

class ClickItem;
class TextEditController;
class TextFieldItem;

// One row of the result.
struct FunctionsItem {
  QString title;
  QString route;
  QString initials;  // empty for a setting
  int kind = 0;      // 0 function, 1 setting
  bool operator==(const FunctionsItem&) const = default;
};

class QuickIview : public IMvpView {
 public:
  virtual void setItems(const QList<FunctionsItem>& list) = 0;
};

class QuickSearchMainPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // Reads the settings flag; builds the catalogue after the first frame.
  void initState() override;
  // The catalogue the user may open, shown whole.
  void request();
  // The rows matching the text: functions, then (with a text and the settings right) settings.
  void search(const QString& text);

  const QList<FunctionsItem>& catalogue() const { return catalogue_; }
  bool settingsShown() const { return settings_; }

 private:
  QList<Functions> functions_;
  QList<FunctionsItem> catalogue_;
  bool settings_ = false;
};

class QuickSearchMainPage : public BasePage, public QuickIview {
  Q_OBJECT
 public:
  explicit QuickSearchMainPage(QWidget* parent = nullptr);

  void setItems(const QList<FunctionsItem>& list) override;
  void showProgress() override { BasePage::showProgress(); }
  void closeProgress() override { BasePage::closeProgress(); }

  const QList<FunctionsItem>& items() const { return items_; }
  TextFieldItem* searchField() const { return field_; }
  TextEditController* searchController() const { return search_; }
  const QList<ClickItem*>& rows() const { return rows_; }
  // What a tap on a row does.
  void open(const FunctionsItem& item);

 protected:
  void dispose() override;
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  QList<FunctionsItem> items_;
  TextEditController* search_ = nullptr;
  TextFieldItem* field_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  QList<ClickItem*> rows_;
};

}  // namespace tallora
