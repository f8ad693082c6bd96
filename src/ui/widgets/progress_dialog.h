#pragma once

// The loading box shown while the client waits for work the user must not interrupt.
// The code that opened it also closes it, through its handle.

#include <QWidget>

class QLabel;

namespace tallora {

class ElasticDialogRoute;

class ProgressDialog : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressDialog(const QString& hintText, QWidget* parent = nullptr);
  // Opens a loading box that neither a click outside nor Escape closes; it returns at once.
  // Each call opens a new box, and each must be closed through its handle.
  static ElasticDialogRoute* open(QWidget* context, const QString& hintText = QStringLiteral("正在加载中"));
  QString hintText() const;
  void setHintText(const QString& text);
  QWidget* box() const { return box_; }

 private:
  QWidget* box_;
  QLabel* hint_;
};

}  // namespace tallora
