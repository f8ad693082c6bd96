#pragma once

// The consent to the updated privacy policy, asked before login.

#include <QLabel>
#include <functional>

namespace tallora {

class BaseDialog;
class MyButton;

class UmentAgreeDialog : public QWidget {
  Q_OBJECT
 public:
  explicit UmentAgreeDialog(std::function<void()> onAgree, QWidget* parent = nullptr);

  // The consent step: closes the dialog, stores the consent, runs the agree action.
  void onPress();

  // How the privacy-policy page is opened (the navigation installs it).
  static void setPrivacyPolicyOpener(std::function<void(QWidget* context)> opener);

  BaseDialog* frame() const { return frame_; }
  QLabel* policyText() const { return text_; }
  MyButton* agreeButton() const { return agree_; }
  MyButton* refuseButton() const { return refuse_; }
  // The five runs read as one text.
  static QString spokenText();

 private:
  std::function<void()> onAgree_;
  BaseDialog* frame_ = nullptr;
  QLabel* text_ = nullptr;
  MyButton* agree_ = nullptr;
  MyButton* refuse_ = nullptr;
};

}  // namespace tallora
