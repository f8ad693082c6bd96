#pragma once

// The last step of checkout: what is about to be charged, the member's card password and,
// with the member-recharge right, a shortcut to recharge the card. Opened through
// `Utils::showConsumeInputDialogAwait`.

#include <QWidget>
#include <functional>

namespace tallora {

class BaseDialog;
class BoxShadowState;
class FocusNode;
class FocusText;
class TextEditController;
class TextFieldItem;

class ConsumeConfirmDialog : public QWidget {
  Q_OBJECT
 public:
  ConsumeConfirmDialog(const QString& tips, bool recharge, qint64 customerId,
                       std::function<void(const QString&)> onConfirm, QWidget* parent = nullptr);
  ~ConsumeConfirmDialog() override;

  // Closes the dialog with the password, or asks for one.
  void confirm();

  // The recharge page of the member, opened above this dialog.
  static QString rechargeRoute(qint64 customerId);

  BaseDialog* frame() const { return frame_; }
  FocusText* tipsText() const { return tips_; }
  BoxShadowState* rechargeTile() const { return recharge_; }
  TextFieldItem* passwordRow() const { return row_; }
  TextEditController* passwordController() const { return passwd_; }
  FocusNode* focusNode() const { return focus_; }

 private:
  std::function<void(const QString&)> onConfirm_;
  qint64 customerId_;
  FocusNode* focus_ = nullptr;
  TextEditController* passwd_ = nullptr;
  BaseDialog* frame_ = nullptr;
  FocusText* tips_ = nullptr;
  BoxShadowState* recharge_ = nullptr;
  TextFieldItem* row_ = nullptr;
  bool closed_ = false;
};

}  // namespace tallora
