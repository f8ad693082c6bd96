/*
 * Builds list rows and picture items directly, without a page or a server, and checks what they
 * show and how they react to a tap. A row gets its texts from the record in its options, and texts
 * given in the options take precedence, with emptiness treated differently per field. The focus
 * case shares KeyboardVisibilityManager's single instance with the rows: a text field is
 * registered there, and a row that has a tap handler takes the focus away before calling it.
 */
#include <QLabel>
#include <QLineEdit>

#include "list_fixture.h"
#include "ui/widgets/keyboard_visibility_manager.h"
#include "ui/widgets/load_image.h"

namespace tallora::test {
namespace {

Member tagged() {
  Member m = member(3, "张三");
  m.item_tag = "金卡";
  return m;
}

TEST(ListItem, TextsComeFromTheRecordUnlessGiven) {
  const Member m = tagged();
  struct Case {
    const char* name;
    BaseListItem::Options o;
    QString title, description, tag;
    int padding;
  };
  BaseListItem::Options fromRecord;
  fromRecord.item = &m;
  // An empty title counts as not given and falls back to the record's name, while an empty
  // description or tag is a choice of its own and hides the label.
  BaseListItem::Options emptyTitle = fromRecord;
  emptyTitle.title = "";
  BaseListItem::Options emptyDescription = fromRecord;
  emptyDescription.description = "";
  emptyDescription.tag = "";
  BaseListItem::Options given = fromRecord;
  given.title = "李四";
  given.description = "新描述";
  given.tag = "银卡";
  BaseListItem::Options none;
  // The padding follows the description: 6 when one is shown, 12 when there is none. With the
  // fixed 4 the top margin is therefore 10 or 16.
  Case cases[] = {
      {"record", fromRecord, "张三", "13800000003", "金卡", 6},
      {"empty title falls back", emptyTitle, "张三", "13800000003", "金卡", 6},
      {"empty description and tag stay empty", emptyDescription, "张三", "", "", 12},
      {"given", given, "李四", "新描述", "银卡", 6},
      {"nothing", none, "", "", "", 12},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    BaseListItem row(k.o);
    row.resize(360, 80);
    row.show();
    EXPECT_EQ(row.title(), k.title);
    EXPECT_EQ(row.titleLabel()->text(), k.title);
    EXPECT_EQ(row.description(), k.description);
    EXPECT_EQ(row.descriptionLabel()->isVisible(), !k.description.isEmpty());
    EXPECT_EQ(row.tag(), k.tag);
    EXPECT_EQ(row.tagLabel()->isVisible(), !k.tag.isEmpty());
    EXPECT_EQ(row.verticalPadding(), k.padding);
    EXPECT_EQ(row.layout()->contentsMargins().top(), 4 + k.padding);
  }
  // The row keeps its own copy of the record.
  BaseListItem row(fromRecord);
  ASSERT_TRUE(row.item());
  EXPECT_EQ(row.item()->getItem(), "张三");
  // Same text at a different address: the row does not point at the caller's record.
  EXPECT_NE(row.item(), static_cast<const BaseItemEntity*>(&m));
  EXPECT_TRUE(row.accessibleName().startsWith("张三，13800000003"));
  row.setTitle("王五");
  row.setDescription("");
  EXPECT_EQ(row.titleLabel()->text(), "王五");
  EXPECT_EQ(row.verticalPadding(), 12);
}

TEST(ListItem, LeadingPictureOrIconAndTheTap) {
  const Member m = tagged();
  BaseListItem::Options o;
  o.item = &m;
  o.showImg = true;
  // A search field that was being typed into.
  QWidget window;
  auto* field = new QLineEdit(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  int taps = 0;
  o.onTapMenu = [&] {
    EXPECT_FALSE(field->hasFocus()) << "the field gives up its focus first";
    ++taps;
  };
  {
    BaseListItem row(o);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // The row finds the field to unfocus through this registration, so it has to come before the
    // click.
    KeyboardVisibilityManager::instance().setFocusNode(field);
    auto* icon = qobject_cast<ListItemIconView*>(row.leading());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->icon(), ListItemIcon::accessTime);
    EXPECT_EQ(icon->sizeHint(), QSize(20, 20));
    EXPECT_TRUE(icon->accessibleName().isEmpty());
    row.click();
    EXPECT_EQ(taps, 1);
    // Space on the row counts as a tap too, taking the counter from 1 to 2.
    QTest::keyClick(&row, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
  }
  // With showImg still set, giving an icon path turns the leading widget from the clock icon into
  // a LoadImage on that path.
  o.icon = "none";
  o.iconSize = 32;
  {
    BaseListItem row(o);
    auto* img = qobject_cast<LoadImage*>(row.leading());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->imageUrl(), "none");
  }
  // Without a tap handler a tap does nothing, and the row takes no focus.
  BaseListItem::Options plain;
  plain.item = &m;
  BaseListItem row(plain);
  field->setFocus();
  KeyboardVisibilityManager::instance().setFocusNode(field);
  row.click();
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(row.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(row.leading(), nullptr);
  // The manager outlives this test and the field does not, so the registration is taken back here.
  KeyboardVisibilityManager::instance().setFocusNode(nullptr);
}

TEST(ListItem, ColoursFollowTheRowOrTheTheme) {
  const Member m = tagged();
  BaseListItem::Options o;
  o.item = &m;
  BaseListItem themed(o);
  EXPECT_EQ(themed.titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(themed.descriptionLabel()->palette().color(QPalette::WindowText), argb(0x8A000000));
  o.textColor = QColor(Qt::red);
  BaseListItem red(o);
  for (QLabel* l : {red.titleLabel(), red.subtitleLabel(), red.descriptionLabel(), red.tagLabel()})
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(ImageItem, AnEmptyPathShowsThePlaceholderAndStillTaps) {
  int taps = 0;
  BaseImageItem item("营业执照未上传，点击上传", "", [&] { ++taps; });
  item.resize(400, 200);
  item.show();
  EXPECT_EQ(item.height(), 200);
  EXPECT_EQ(item.accessibleName(), "营业执照未上传，点击上传");
  ASSERT_TRUE(item.image());
  EXPECT_TRUE(item.image()->showsPlaceholder());
  item.click();
  EXPECT_EQ(taps, 1);
  // A file that is not there shows the placeholder as well.
  BaseImageItem missing("营业执照已上传", "/nonexistent/licence.png", {});
  // The placeholder is already there right after construction, without showing the item. The click
  // that follows runs with an empty handler and must simply do nothing.
  EXPECT_TRUE(missing.image()->showsPlaceholder());
  missing.click();
}

}  // namespace
}  // namespace tallora::test
