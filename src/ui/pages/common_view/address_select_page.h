#pragma once

// The address picker ("/AddressSelect"): a search bar, the list of found addresses and
// "确认选择地址". No address source is connected, so the list stays empty and the button
// says so.

#include <QWidget>

class QListWidget;

namespace tallora {

class MyButton;
class MySearchBar;

class AddressSelectPage : public QWidget {
  Q_OBJECT
 public:
  explicit AddressSelectPage(QWidget* parent = nullptr);

  MySearchBar* searchBar() const { return search_; }
  MyButton* confirmButton() const { return confirm_; }
  int selected() const { return selected_; }
  int rowCount() const;
  void confirm();

 private:
  MySearchBar* search_ = nullptr;
  QListWidget* list_ = nullptr;
  MyButton* confirm_ = nullptr;
  int selected_ = 0;
};

}  // namespace tallora
