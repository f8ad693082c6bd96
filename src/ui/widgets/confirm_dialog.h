#pragma once

// The yes/no (or several-button) question. Escape mode 1 makes Escape the confirming key
// and keeps the application's ESC chain silent while the question shows.

#include <QStringList>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace tallora {

class BaseDialog;
class ElasticDialogRoute;
class FocusText;

class ConfirmDialog : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::function<void()> onCancel;
    QString content;
    QString title;
    QStringList buttons;                 // when not empty: one button per text
    std::function<void(int)> btnsCallback;  // the position of the pressed button
    QString confirmText;
    QString cancelText;
    int escape = 0;  // 0 normal, 1 Escape confirms, other: Enter cancels
  };

  ConfirmDialog(std::function<void()> onConfirm, Options options, QWidget* parent = nullptr);
  ~ConfirmDialog() override;

  // Opens the question as a modal dialog that a click outside does not close.
  static ElasticDialogRoute* open(QWidget* context, std::function<void()> onConfirm,
                                  Options options);
  // Opens it and completes with true only when the user confirmed.
  static QCoro::Task<bool> ask(QWidget* context, Options options);

  BaseDialog* frame() const { return frame_; }
  FocusText* contentText() const { return text_; }
  int escapeMode() const { return options_.escape; }

  // While set (a question with escape mode 1 is showing) the application's ESC chain does
  // nothing: the question answers Escape itself.
  static bool escGuard();
  static void setEscGuard(bool on);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void closeThen(const std::function<void()>& fn);
  void closed();

  std::function<void()> onConfirm_;
  Options options_;
  BaseDialog* frame_ = nullptr;
  FocusText* text_ = nullptr;
  bool opened_ = false;
  bool guardRaised_ = false;
};

}  // namespace tallora
