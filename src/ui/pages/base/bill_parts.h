#pragma once

// Pieces that the pages of a bill share: the checkout of a member or walk-in customer
// ("/ConsumeEdit"), the once-card checkout ("/ConsumeOnceCardEdit") and the recharge pages.
// Each page keeps its own texts and rules; these hold only what is alike to the letter.

#include <QPointer>
#include <QScopeGuard>
#include <QString>
#include <functional>
#include <optional>

#include "core/entity/zelto/customer_entity.h"

class QWidget;

namespace tallora {

class ClickItem;
class MyButton;

// The member row and, beside it, the button that shows the member's WeChat QR code.
struct MemberLine {
  QWidget* line = nullptr;
  ClickItem* row = nullptr;
  MyButton* qr = nullptr;

  // `member` says whose code the button opens; `qrWidth` the dialog's widthSize.
  static MemberLine build(QWidget* page, const QString& title, std::function<void()> pick,
                          std::function<const std::optional<CustomerEntity>&()> member,
                          std::optional<double> qrWidth = std::nullopt);
  // The row's text; the button only for a member of this store who has not bound WeChat.
  void show(const QString& text, const std::optional<CustomerEntity>& member) const;
};

namespace bill_parts {

// A bill's time as the pages keep it: its text and its milliseconds.
struct BillTime {
  QString text;
  qint64 value = 0;
};

// The picker of a bill's time ("消费时间": this settlement month and the last); `chosen` runs
// unless the page has gone meanwhile.
void pickBillTime(QWidget* page, qint64 currentMs, std::function<void(BillTime)> chosen);
// The text page of a remark ("备注"); `done` runs with the text unless the page has gone.
void editRemark(QWidget* page, const QString& hint, const QString& current, std::function<void(QString)> done);

}  // namespace bill_parts

// A page's save that moves money: one at a time, and never again once the server took it.
class OneSave {
 public:
  // No save is running and none has been taken.
  bool open() const { return !running_ && !taken_; }
  bool running() const { return running_; }
  // The server took the bill: this page sends it no more.
  void taken() { taken_ = true; }

  // Marks a save as running until the returned guard ends, then redraws `page` (if it is
  // still there); `dismiss()` on the guard keeps it running.
  [[nodiscard]] auto start(QWidget* page, std::function<void()> redraw) {
    running_ = true;
    redraw();
    return qScopeGuard([this, p = QPointer<QWidget>(page), redraw = std::move(redraw)] {
      if (!p) return;
      running_ = false;
      redraw();
    });
  }
  // Ends a running save by hand (after a dismissed guard).
  void stop() { running_ = false; }

 private:
  bool running_ = false;
  bool taken_ = false;
};

}  // namespace tallora
