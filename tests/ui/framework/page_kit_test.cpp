// The kit's absence checks look at once instead of waiting out a deadline: what work already
// queued brings must still be caught.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>

#include "support/ui/page_kit.h"
#include "ui/widgets/toast.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class PageKitTest : public PageTest {};

void showLater(const char* text) { Toast::show(QString::fromUtf8(text)); }

TEST_F(PageKitTest, AnAbsenceCheckCatchesAToastThatQueuedWorkShows) {
  const struct {
    const char* what;
    std::function<void()> queue;
  } cases[] = {
      {"a zero-time timer", [] { QTimer::singleShot(0, [] { showLater("零时"); }); }},
      {"a posted call that starts a zero-time timer",
       [] {
         QMetaObject::invokeMethod(
             qApp, [] { QTimer::singleShot(0, [] { showLater("零时"); }); }, Qt::QueuedConnection);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.queue();
    EXPECT_NONFATAL_FAILURE(expectNoToast(), "a toast showed: 零时");
    expectNoToast();  // the one caught was closed
  }
}

}  // namespace
