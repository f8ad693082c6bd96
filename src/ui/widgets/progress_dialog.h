#pragma once

// The loading box shown while the client waits for work the user must not interrupt.
// The code that opened it also closes it, through its handle.

#include <QWidget>

// DialogSelectUtils::showProgress opens it.
#include "ui/framework/dialog_select_utils.h"

class QLabel;

namespace tallora {

class ElasticDialogRoute;

class ProgressDialog : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressDialog(const QString& hintText, QWidget* parent = nullptr);
  QString hintText() const;
  void setHintText(const QString& text);
  QWidget* box() const { return box_; }

 private:
  QWidget* box_;
  QLabel* hint_;
};

}  // namespace tallora
