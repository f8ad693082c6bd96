/*
 * Checks the full-screen picture viewer that DialogSelectUtils::showImageDialog opens: paging,
 * tapping, zooming, and which image strings it will load. Each test opens the dialog on a fresh
 * window, fetches the viewer with topContent and drives it by keys, clicks or direct calls.
 * Pictures come from bundled assets, a temporary folder or a fake web server. Paths on disk also
 * depend on the process-wide PickedFiles list, so the tests that use it hold a PickedScope.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "support/fake_http_server.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/photo_dialog.h"
#include "ui/widgets/selection_fixture.h"
#include "ui/widgets/semantics.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Encodes in memory, so the fake server can send a picture that has no file behind it. The buffer
// writes straight into out, which is therefore declared first and outlives it.
QByteArray pngBytes(QColor c) {
  QImage img(8, 6, QImage::Format_ARGB32);
  img.fill(c);
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return out;
}

QString writePng(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QImage img(8, 6, QImage::Format_ARGB32);
  img.fill(Qt::red);
  img.save(path, "PNG");
  return path;
}

// Picked files are remembered for the process; each test starts without any.
struct PickedScope {
  PickedScope() { PickedFiles::clear(); }
  ~PickedScope() { PickedFiles::clear(); }
};

}  // namespace

TEST(PhotoViewer, TurnsToTheThirdAndHandsItBack) {
  TestWindow w;
  PickedScope picked;
  QTemporaryDir dir;
  const QString photo = writePng(dir, "证明.png");
  // Without this grant the path would be refused, as the next test shows for a file nobody picked.
  PickedFiles::grant(photo);
  const QStringList images{"assets/images/none.png", "assets/images/icon_close.png", photo};
  QStringList tapped;
  // Starts at -1 so that a callback that never ran cannot pass for one that found 0 dialogs open.
  int openWhenTapped = -1;
  DialogSelectUtils::showImageDialog(w.window.get(), images, [&](const QString& image) {
    tapped << image;
    openWhenTapped = w.dialogCount();
  });
  auto* v = topContent<ShowImageWidget>(w);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->titleLabel()->text(), "1/3");
  EXPECT_EQ(v->titleLabel()->textFormat(), Qt::PlainText);
  EXPECT_EQ(v->backButton()->accessibleName(), "返回");
  // The keys below are sent without naming a widget, so the gallery must have the focus first.
  ASSERT_TRUE(waitFor([&] { return v->gallery()->hasFocus(); }, 3000));
  pressKey(Qt::Key_Right);
  pressKey(Qt::Key_Right);
  pressKey(Qt::Key_Right);  // stops at the end
  EXPECT_EQ(v->currentIndex(), 2);
  EXPECT_EQ(v->titleLabel()->text(), "3/3");
  EXPECT_TRUE(v->page(2)->showsPicture());

  // A press and release without a drag is a tap.
  QTest::mouseClick(v->gallery(), Qt::LeftButton, {}, v->gallery()->rect().center());
  EXPECT_EQ(tapped, QStringList{photo});
  EXPECT_EQ(openWhenTapped, 0);  // the viewer closed first
}

TEST(PhotoViewer, OnlyWebAddressesAssetsAndPickedFilesAreOpened) {
  TestWindow w;
  PickedScope picked;
  QTemporaryDir dir;
  const QString onDisk = writePng(dir, "server.png");  // exists, but nobody picked it
  FakeHttpServer server;
  // The delay of 200 ms keeps page 0 loading long enough for the isLoading check below to see it.
  server.on("photo.png", Reply::bytes(pngBytes(Qt::blue), "image/png").delayed(200));
  const QString web = server.baseUrl() + "photo.png";
  const QStringList images{web,
                           "assets/images/none.png",
                           onDisk,
                           "HTTP://" + web.mid(7),  // the scheme test is case-sensitive
                           "assets/../../etc/hosts",
                           "file://" + onDisk};
  DialogSelectUtils::showImageDialog(w.window.get(), images, [](const QString&) {});
  auto* v = topContent<ShowImageWidget>(w);
  ASSERT_TRUE(v);
  using S = ZoomImage::Source;
  // The path with ".." still counts as an asset, since its prefix decides the source, but the loop
  // below requires that it shows no picture.
  const S expected[] = {S::web, S::asset, S::refused, S::refused, S::asset, S::refused};
  for (int i = 0; i < images.size(); ++i) EXPECT_EQ(v->page(i)->source(), expected[i]) << i;
  EXPECT_TRUE(v->page(0)->isLoading());
  EXPECT_TRUE(v->page(1)->showsPicture());
  for (int i : {2, 3, 4, 5}) EXPECT_FALSE(v->page(i)->showsPicture()) << i;
  ASSERT_TRUE(waitFor([&] { return !v->page(0)->isLoading(); }, 5000));
  EXPECT_TRUE(v->page(0)->showsPicture());
  EXPECT_EQ(v->page(0)->picture().toImage().pixelColor(1, 1), QColor(Qt::blue));

  // Picked by this PC's picker, the same file opens.
  PickedFiles::grant(onDisk);
  // The grant counts from the moment it is made: the path that was refused above is now a file. It
  // covers that path and not the bare file name, so the relative one stays refused.
  EXPECT_EQ(ZoomImage::sourceOf(onDisk), S::file);
  EXPECT_EQ(ZoomImage::sourceOf("relative/" + QFileInfo(onDisk).fileName()), S::refused);
}

TEST(PhotoViewer, ZoomStaysBetweenFittedAndTwice) {
  TestWindow w;
  DialogSelectUtils::showImageDialog(w.window.get(), {"assets/images/none.png"}, [](const QString&) {});
  auto* v = topContent<ShowImageWidget>(w);
  ASSERT_TRUE(v && waitFor([&] { return v->gallery()->hasFocus(); }, 3000));
  // Six presses run past the limit in each direction, so the exact 2.0 and 1.0 show that the scale
  // is held at its bounds.
  for (int i = 0; i < 6; ++i) pressKey(Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(v->page(0)->scale(), 2.0);
  for (int i = 0; i < 6; ++i) pressKey(Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(v->page(0)->scale(), 1.0);
}

TEST(PhotoViewer, EmptyListShowsTitleAndBackArrowOnly) {
  TestWindow w;
  int taps = 0;
  DialogSelectUtils::showImageDialog(w.window.get(), {}, [&](const QString&) { ++taps; });
  auto* v = topContent<ShowImageWidget>(w);
  ASSERT_TRUE(v);
  // The title is the index plus one over the count, so index 0 of an empty list reads "1/0".
  EXPECT_EQ(v->titleLabel()->text(), "1/0");
  EXPECT_FALSE(v->page(0));
  // Called directly because there is no picture to click. With no image it neither closes the
  // dialog nor reports a tap.
  v->tapPicture();
  EXPECT_EQ(w.dialogCount(), 1);
  v->backButton()->click();
  EXPECT_TRUE(waitFor([&] { return w.dialogCount() == 0; }));
  EXPECT_EQ(taps, 0);
}
