#include "ui/pages/common_view/image_page.h"

#include <QUrl>
#include <QVBoxLayout>

#include "core/enums/others.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/photo_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

QString textOf(const std::any& value) {
  if (const auto* s = std::any_cast<QString>(&value)) return *s;
  if (const auto* j = std::any_cast<Json>(&value); j && j->is_string()) return toQString(j->get<std::string>());
  return QString();
}

}  // namespace

ImagePage::ImagePage(ImageShowRoute route, QWidget* parent) : BasePage(parent), action_(route.action) {
  const ObjectItemEntity& entity = route.picture;
  title_ = entity.item.value_or(QString());
  if (title_.isEmpty()) title_ = QStringLiteral("查看图片");
  folder_ = entity.item.value_or(QStringLiteral("照片"));
  fileName_ = entity.description.value_or(QStringLiteral("1"));
  path_ = textOf(entity.entity);

  picture_ = new PictureBox();
  picture_->setBoxSize(-1, 350);
  picture_->setFit(BoxFit::cover);
  picture_->setAutoFillBackground(true);
  QPalette pal = picture_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  picture_->setPalette(pal);
  picture_->setFocusPolicy(Qt::StrongFocus);
  picture_->setAccessibleName(QStringLiteral("图片"));

  button_ = new MyButton(editing() ? QStringLiteral("保存") : QStringLiteral("下载图片"));
  button_->setMinWidth(MyButton::kFullWidth);
  button_->setMinHeight(48);
  button_->setOnPressed([this] { editing() ? save() : download(); });

  auto* body = new QWidget();
  auto* bl = new QVBoxLayout(body);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->addWidget(picture_);
  bl->addStretch(1);
  bl->addWidget(button_);

  MyAppBar::Options bar;
  bar.title = title_;
  if (editing()) {
    bar.actionName = QStringLiteral("菜单");
    bar.onPressed = [this] { onTapMenu(); };
  }
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
  showPicture();
}

BasePresenter* ImagePage::createPresenter() { return new BasePagePresenter(); }

void ImagePage::showPicture() {
  picture_->setPicture(QPixmap());
  if (path_.isEmpty() || path_ == QLatin1String("empty")) return;
  // The viewer's loader decides what may be opened; a failure shows nothing here.
  auto* loader = new ZoomImage(path_, this);
  loader->hide();
  QPointer<PictureBox> box(picture_);
  const QString wanted = path_;
  const auto take = [this, box, loader, wanted] {
    if (box && wanted == path_ && loader->showsPicture()) box->setPicture(loader->picture());
    loader->deleteLater();
  };
  if (loader->isLoading())
    connect(loader, &ZoomImage::loaded, this, take);
  else
    take();
}

void ImagePage::setPath(const QString& path) {
  path_ = path;
  showPicture();
}

void ImagePage::onTapMenu() {
  QList<ObjectItemEntity> rows;
  ObjectItemEntity change(std::nullopt, QStringLiteral("修改"));
  change.entity = qint64(0);
  ObjectItemEntity remove(std::nullopt, QStringLiteral("删除"));
  remove.entity = qint64(1);
  rows << change << remove;
  QPointer<ImagePage> self(this);
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("操作菜单"), rows,
                                                  [self](std::optional<qint64> choice) {
                                                    if (!self || !choice) return;
                                                    if (*choice == 0) {
                                                      ImagePicker::pickImage(self, [self](const QString& path) {
                                                        if (self) self->setPath(path);
                                                      });
                                                    } else {
                                                      NavigatorUtils::goBackWithParams(
                                                          self, QVariant::fromValue(OperationType::DELETE));
                                                    }
                                                  });
}

void ImagePage::save() { NavigatorUtils::goBackWithParams(this, path_); }

void ImagePage::download() {
  // The file is written at once: the callbacks run inside this call.
  Utils::saveCapturePng2File(
      picture_, folder_ + QLatin1Char('/') + fileName_ + QStringLiteral(".png"),
      [this](const QString& path) {
        Utils::showConfirmDialog(this, QStringLiteral("温馨提示"), QStringLiteral("保存成功，是否打开文件？"),
                                 [path] { UrlLauncher::instance().openUrl(QUrl::fromLocalFile(path).toString()); });
      },
      [] { Toast::show(QStringLiteral("保存失败！")); });
}

}  // namespace tallora
