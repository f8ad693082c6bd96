/*
 * Shows a menu page whose rows come from its own getItems() and not from a request, and taps each
 * of them. A row carrying a route in its entity opens that route, caught by the fixture's
 * recorder, and the other rows are handed to onTapMenuCallback.
 */
#include "list_fixture.h"

namespace tallora::test {
namespace {

class SettingsMenuPage : public BaseManagerMainPageState {
 public:
  QList<ObjectItemEntity> called;
  QString getTitle() override { return QStringLiteral("设置"); }
  QList<ObjectItemEntity> getItems() override {
    // The route in `entity` sets this row apart, and its id is 0. The third row has no id at all
    // and still goes to the page.
    ObjectItemEntity route(0, QStringLiteral("员工管理"));
    route.entity = QStringLiteral("/EmployeeMain");
    return {route, ObjectItemEntity(7, QStringLiteral("打印设置")), ObjectItemEntity(std::nullopt, QStringLiteral("关于"))};
  }
  void onTapMenuCallback(const ObjectItemEntity& item) override { called << item; }
};

using MenuPage = ListPageTest;

TEST_F(MenuPage, RowsAreThePagesOwnMenuWithoutARequest) {
  w = std::make_unique<TestWindow>(QSize(400, 700));
  auto* p = new SettingsMenuPage();
  w->nav->pushPage(p);
  // At 400 pixels wide the page uses the phone list, whose row widgets are then reached by
  // position.
  ASSERT_TRUE(waitFor([&] { return p->phoneList() && p->phoneList()->itemCount() == 3; }));
  EXPECT_EQ(server.count(), 0);
  auto* first = qobject_cast<BaseListItem*>(p->phoneList()->scrollArea()->widget()->layout()->itemAt(0)->widget());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title(), "员工管理");
  auto* icon = qobject_cast<ListItemIconView*>(first->leading());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->icon(), ListItemIcon::circle);

  // The row without an id opens its route; the others go to the page.
  first->click();
  ASSERT_EQ(routes.opened.size(), 1);
  EXPECT_EQ(routes.opened[0].route, "/EmployeeMain");
  qobject_cast<BaseListItem*>(p->phoneList()->scrollArea()->widget()->layout()->itemAt(1)->widget())->click();
  qobject_cast<BaseListItem*>(p->phoneList()->scrollArea()->widget()->layout()->itemAt(2)->widget())->click();
  ASSERT_EQ(p->called.size(), 2);
  EXPECT_EQ(p->called[0].getItem(), "打印设置");
  EXPECT_EQ(p->called[1].getItem(), "关于");
  // Still one: the two rows handed to the page opened no route.
  EXPECT_EQ(routes.opened.size(), 1);
}

}  // namespace
}  // namespace tallora::test
