#pragma once

// The footer of the report and data-search lists that the server can build as a workbook:
// a strip 50 high with one full-width button "数据导出". What it exports is the page's.

#include <QWidget>
#include <functional>

namespace tallora {

class MyButton;

class ExportFooter : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 50;
  explicit ExportFooter(std::function<void()> onExport, QWidget* parent = nullptr);
  MyButton* button() const { return button_; }

 private:
  MyButton* button_ = nullptr;
};

}  // namespace tallora
