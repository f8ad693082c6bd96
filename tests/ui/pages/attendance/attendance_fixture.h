#pragma once

// The attendance pages against the scripted store server, signed in as the boss of store 2
// with three employees.

#include "core/entity/zelto/employee_item_entity.h"
#include "support/test_util.h"
#include "ui/pages/store_page_fixture.h"

namespace tallora::test {



inline EmployeeItemEntity staffMember(qint64 id, const char* name) {
  EmployeeItemEntity e;
  e.id = id;
  e.name = u(name);
  e.item = e.name;
  return e;
}

class AttendanceFixture : public StorePageFixture {
 protected:
  void SetUp() override {
    StorePageFixture::SetUp();
    GlobalInfo::employees = {staffMember(4, "刘芳"), staffMember(5, "陈静"), staffMember(7, "王磊")};
  }

  // Whether a page of class P is open.
  template <class P>
  static bool anyOpen() {
    for (QWidget* top : QApplication::topLevelWidgets())
      for (P* p : top->findChildren<P*>())
        if (p->mounted() && !p->disposed()) return true;
    return false;
  }
  // Waits until the page has closed.
  static bool gone(const QPointer<QWidget>& page) {
    return waitFor([&] {
      const auto* p = qobject_cast<const BaseHotKeyPage*>(page.data());
      return !p || p->disposed();
    });
  }

  // The requests to `path` once `n` of them came.
  QList<RecordedRequest> posted(const QString& path, int n = 1) {
    EXPECT_TRUE(waitFor([&] { return server.requestsTo(path).size() >= n; })) << path.toStdString();
    return server.requestsTo(path);
  }
};

}  // namespace tallora::test
