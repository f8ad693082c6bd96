#pragma once

// The job-title pages on the page-test kit: a boss of store 2 ("Tallora演示店") whose account
// also has store 3 ("Tallora二店"), the store's services 足疗 (1) and 推拿 (2).

#include <gtest/gtest.h>

#include <QApplication>

#include "core/entity/record_test_util.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/store.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "support/store_session.h"
#include "support/ui/page_kit.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

namespace tallora::test {

inline Store store(qint64 id, const char* name) {
  Store s;
  s.id = id;
  s.cloudId = 1;
  s.shopName = QString::fromUtf8(name);
  return s;
}

// The row of the page under that name (a key's part before "@"), as it shows.
template <class W = QWidget>
W* shownRow(QWidget* page, const QString& name) {
  for (W* w : page->findChildren<W*>())
    if (w->objectName().section(QLatin1Char('@'), 0, 0) == name && !w->isHidden()) return w;
  return nullptr;
}

class StaffPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::store = store(2, "Tallora演示店");
    GlobalInfo::stores = {store(2, "Tallora演示店"), store(3, "Tallora二店")};
    GlobalInfo::store_services = {service(1, "足疗"), service(2, "推拿")};
  }
};

}  // namespace tallora::test
