/*
 * Edits a carousel with a fixed number of picture slots, where position carries the meaning.
 * `load` turns the server's list into one row per slot and remembers the addresses in `stored`.
 * The page changes only its rows, to a local path or to empty text. On a save the presenter
 * compares rows with `stored` slot by slot, uploads new files one after another and posts the
 * whole list. `loaded` ties the two together: without a successful load no save starts.
 */
#include "ui/pages/wechat/wechat_wheel_page.h"

#include "core/endpoints/wechat_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/picked_picture.h"
#include "ui/framework/utils.h"
#include "ui/pages/wechat/wechat_pictures.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_wait.h"

namespace tallora {

// One answer holds the whole carousel, so the page number has no use.
void MpWheelPagePresenter::requestData(int page) {
  Q_UNUSED(page);
  whileOpen(viewAs<BasePage>(), load());
}

QCoro::Task<> MpWheelPagePresenter::load() {
  // Both are reset before the request, so a reload that fails cannot leave the addresses of an
  // earlier one open to saving.
  stored.clear();
  loaded = false;
  const qint64 boss = GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0;
  auto asking = pageRequest<Json>(endpoints::kMphQueryWheel.url(), Json{{"bossid", boss}});
  const NetResult<BaseEntity<Json>> answer = co_await asking;
  if (!answer) co_return;  // shown, or the page closed; the list stays empty and "保存" posts nothing
  const std::optional<Json>& list = answer.value().object;
  QList<ObjectItemEntity> rows;
  // The row count does not depend on the answer: two addresses fill rows 0 and 1 and the other
  // slots stay empty. A missing list, a short one or an entry that is not a string also gives
  // empty slots.
  for (int i = 0; i < kSlots; ++i) {
    QString url;
    if (list && list->is_array() && i < int(list->size()) && (*list)[i].is_string())
      url = QString::fromStdString((*list)[i].get<std::string>());
    // Grows together with `rows`, so one index names the same slot in both.
    stored << url;
    rows.append(ObjectItemEntity(i, url));
  }
  loaded = true;
  BaseEntity<ObjectItemEntity> e;
  e.code = 200;
  e.result = QString();
  e.items = rows;
  loadData(e);
}

// Works on a copy of the stored addresses. With a and b stored and a third slot empty, the
// pictures a, empty and a new file give a, empty and the new address.
QCoro::Task<bool> MpWheelPagePresenter::save(QStringList pictures) {
  QPointer<MpWheelPagePresenter> self(this);
  QStringList urls = stored;
  while (urls.size() < pictures.size()) urls << QString();
  for (int i = 0; i < pictures.size(); ++i) {
    const QString s = pictures[i];
    if (s.isEmpty()) {
      urls[i] = QString();
      continue;
    }
    // An unchanged picture, or one that is not a local file, leaves the slot's stored address in
    // place without an upload.
    if (s == urls[i] || !wechat_pictures::isLocal(s)) continue;
    auto uploading = uploadPicture(*this, s, wechat_pictures::uploadBaseName("wechawheel"));
    const QString address = co_await uploading;
    if (!self) co_return false;
    // A failed upload returns an empty address. The slot then keeps what was stored, and the
    // remaining slots are still processed.
    if (!address.isEmpty()) urls[i] = address;
  }
  // Empty slots are posted too, since dropping them would move later pictures forward.
  Json list = Json::array();
  for (const QString& u : urls) list.push_back(u.toStdString());
  auto posting = pageRequest<Json>(endpoints::kMpCreateWheel.url(), Json{{"urls", list.dump()}});
  const NetResult<BaseEntity<Json>> done = co_await posting;
  // No member is used after this wait, so `self` needs no further check. A failed request gives
  // false.
  co_return bool(done);
}

WechatMpWheelMainPage::WechatMpWheelMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("WechatMpWheelMainPage"));
}

// Keeps empty rows, because `save` matches the pictures with the stored addresses by index.
QStringList WechatMpWheelMainPage::pictures() const {
  QStringList out;
  for (int i = 0; i < provider.size(); ++i) out << provider.at(i)->item.value_or(QString());
  return out;
}

QWidget* WechatMpWheelMainPage::createBuildItem(int index) {
  const ObjectItemEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  // Shown counting from 1, so index 0 reads "图片1".
  o.title = QStringLiteral("图片") + QString::number(index + 1);
  const QString v = r->item.value_or(QString());
  o.description = wechat_pictures::stateText(v);
  o.tag = QString();
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

QWidget* WechatMpWheelMainPage::buildFooter() {
  save_ = new MyButton(QStringLiteral("保存"));
  save_->setOnPressed([this] { whileOpen(this, saveOrUpdate()); });
  return paddedBox(save_, QMargins(16, 8, 16, 12));
}

void WechatMpWheelMainPage::onTapEdit(const ObjectItemEntity& item, int index) {
  const bool empty = item.item.value_or(QString()).isEmpty();
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, empty ? QStringLiteral("添加") : QStringLiteral("编辑")),
                               ObjectItemEntity(1, QStringLiteral("删除"))};
  // The entity is what the callback receives: 0 picks a file for the slot, 1 asks about removal.
  rows[0].entity = qint64(0);
  rows[1].entity = qint64(1);
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("操作菜单"), rows, [this, index](std::optional<qint64> v) {
    if (!v) return;
    if (*v == 1) {
      whileOpen(this, removePicture(index));
      return;
    }
    // The file dialog belongs to the window: its answer may come after the page closed.
    QPointer<WechatMpWheelMainPage> self(this);
    ImagePicker::pickImage(this, [self, index](const QString& path) {
      if (self) self->setPicture(index, path);
    });
  });
}

void WechatMpWheelMainPage::setPicture(int index, const QString& value) {
  // The choice can arrive long after the tap, so the row and the list are checked again. `stored`
  // stays unchanged, which lets a save notice the difference.
  if (!rowAt(index) || !provider.items) return;
  ObjectItemEntity changed = *rowAt(index);
  changed.item = value;
  provider.items->replace(index, changed);
}

QCoro::Task<> WechatMpWheelMainPage::removePicture(int index) {
  auto asking = pageAsk(this, QString(), deleteQuestion(QStringLiteral("图片")));
  if (!co_await asking) co_return;
  Toast::show(QStringLiteral("已删除！"));
  // The slot is emptied, not taken out of the list, so the other pictures keep their positions.
  setPicture(index, QString());
}

QCoro::Task<> WechatMpWheelMainPage::saveOrUpdate() {
  auto* p = presenterAs<MpWheelPagePresenter>();
  // Only over a loaded carousel: five empty rows must never clear the stored one.
  if (!p || !p->loaded || saving_) co_return;
  QPointer<WechatMpWheelMainPage> self(this);  // a failed upload gives no address either
  // Set before the wait, because uploads can take a while and a second press must not start a
  // parallel save.
  saving_ = true;
  auto saving = p->save(pictures());
  const bool done = co_await saving;
  if (!self) co_return;
  // Released on success and failure alike; after a failure the page stays open with its rows for
  // another try.
  saving_ = false;
  if (!done) co_return;
  auto tip = pageTip(this, QStringLiteral("保存成功！"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

}  // namespace tallora
