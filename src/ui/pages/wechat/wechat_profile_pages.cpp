/*
 * Builds the forms for the store's profile and for a technician's, and posts them. Each form
 * starts from a copy of the cached record, keeps edits in page members, and has redraw copy those
 * members into the rows. Sub-pages answer with a QVariant whose type is checked before its value
 * is taken. Saving checks the input, uploads newly picked pictures one by one, posts the resulting
 * addresses with the other fields, and updates GlobalInfo only after the server has accepted.
 * After an await the page is tested through a QPointer, since it may have been closed.
 */
#include "ui/pages/wechat/wechat_profile_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/staff_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/picked_picture.h"
#include "ui/framework/utils.h"
#include "ui/pages/account/account_routes.h"
#include "ui/pages/common_view/common_view_routes.h"
#include "ui/pages/wechat/wechat_pictures.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/wechat/wechat_store_form.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using wechat_pictures::isLocal;
using wechat_pictures::kNoPicture;
using wechat_pictures::uploadBaseName;

// The address to post for the picture value `value` over the stored one: a new local
// picture is uploaded (a failed or refused upload keeps the stored address), an unchanged
// one keeps it, none posts `none`.
QCoro::Task<QString> postedPicture(QPointer<RequestingPage> page, QString value, QString stored, const char* kind,
                                   QString none) {
  // The empty value is tested first, so a removed picture posts `none` even though an address is
  // still stored. The strings are parameters by value and live as long as the coroutine; `kind` is
  // a bare pointer, so it must outlive the upload, which the string literals passed here do.
  if (value.isEmpty()) co_return none;
  if (value != stored && isLocal(value) && page) {
    auto uploading = uploadPicture(*page, value, uploadBaseName(kind));
    const QString address = co_await uploading;
    if (!address.isEmpty()) co_return address;
  }
  co_return stored;
}

void openForResult(QWidget* context, const QString& route, const QVariant& arguments,
                   NavigatorUtils::ResultAction onResult) {
  NavigatorUtils::pushResult(context, route, std::move(onResult), arguments);
}

// The picture value travels in `entity`, and the two texts are only for display.
ObjectItemEntity pictureRow(const QString& item, const QString& description, const QString& value) {
  ObjectItemEntity row(0, item, description);
  row.entity = value;
  return row;
}

// Only the rows scroll: the save button sits below the scroll view, so it stays visible however
// long the form gets. The stretch of 1 gives the scroll view all the spare height. What comes back
// is the inner body, not the page.
QWidget* column(QWidget* page, const QString& title, const QList<QWidget*>& rows, MyButton* save) {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(12, 8, 12, 8);
  col->setSpacing(4);
  for (QWidget* w : rows) col->addWidget(w);
  col->addStretch(1);
  auto* outer = new QWidget();
  auto* v = new QVBoxLayout(outer);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new MyScrollView({body}), 1);
  v->addWidget(paddedBox(save, QMargins(16, 8, 16, 12)));
  MyAppBar::Options bar;
  bar.title = title;
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(outer, so));
  return body;
}

QLabel* plainLabel(const QString& text, bool bold = false) {
  auto* l = new QLabel(text);
  l->setWordWrap(true);
  Spoken::plain(l);
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

}  // namespace

// Turns the answer of the picture page into the new value. A deletion gives an empty string and a
// local path replaces the value; whatever else comes back, such as an empty result or an uploaded
// address, leaves the value as it was.
QString pictureAfterImagePage(const QString& value, const QVariant& result) {
  if (result.metaType() == QMetaType::fromType<OperationType>() && result.value<OperationType>() == OperationType::DELETE)
    return QString();
  // The exact type is compared because toString would also turn other types, a number for
  // instance, into text that then looks like a local path.
  if (result.metaType() == QMetaType::fromType<QString>()) {
    const QString path = result.toString();
    if (isLocal(path)) return path;
  }
  return value;
}

// ---- the shop profile ----

WeChatStoreSettingEditPage::WeChatStoreSettingEditPage(QWidget* parent) : BaseUpdateChangeState(parent) {
  setObjectName(QStringLiteral("WeChatStoreSettingEditPage"));
}

BasePresenter* WeChatStoreSettingEditPage::createPresenter() { return new BasePagePresenter(); }

// Returns a copy, so edits on the page cannot reach the cached store before a save succeeds.
// Without a store the form starts from an empty record.
Store WeChatStoreSettingEditPage::getItem() { return GlobalInfo::store ? *GlobalInfo::store : Store(); }

void WeChatStoreSettingEditPage::initState() {
  BaseUpdateChangeState::initState();
  // These four parts are gathered in one AddressInfo, because the location page takes and returns
  // them together.
  address.basic = item.location;
  address.address = item.mpAddress;
  address.lat = item.latitude;
  address.lng = item.longitude;
  // The marker "empty" stays the value (it is posted back as it came), but reads as no picture.
  iconValue = item.icon.value_or(QString());
  pictures = item.images.value_or(QList<QString>());
  while (pictures.size() < 5) pictures << QString();
  // After padding and cutting there are exactly five entries, one for each picture row: two stored
  // pictures become two plus three empty ones, and of seven the first five are shown.
  pictures = pictures.mid(0, 5);
  // A missing price leaves the field empty, so it does not look like a price of 0.
  const QString price = item.price ? doubleEx::toStrWithSuffix(item.price) : QString();
  initControllerMap({
      new TextEditController(QStringLiteral("name"), QStringLiteral("店名(必填)"),
                             {.maxLength = 50, .text = item.shopName.value_or(QString())}, this),
      new TextEditController(
          QStringLiteral("tel"), QStringLiteral("联系方式1(必填)"),
          {.keyboardType = KeyboardType::phone, .maxLength = 16, .text = item.tel.value_or(QString())}, this),
      new TextEditController(
          QStringLiteral("tel2"), QStringLiteral("联系方式2"),
          {.keyboardType = KeyboardType::phone, .maxLength = 16, .text = item.tel2.value_or(QString())}, this),
      new TextEditController(
          QStringLiteral("price"), QStringLiteral("人均消费"),
          {.endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal, .maxLength = 10, .text = price},
          this),
  });
  QList<QWidget*> rows;
  // These keys must match the names given to the controllers above, and saveOrUpdate looks the
  // texts up under them too.
  for (const char* key : {"name", "tel", "tel2", "price"}) rows << new TextFieldItem(controller(QString::fromLatin1(key)));
  locationRow_ = new ClickItem(QStringLiteral("地理位置信息(必填)"), QString(), [this] { selectLocation(); });
  iconRow_ = new ClickItem(QStringLiteral("店铺图标设置"), QString(), [this] { _settingIcon(); });
  rows << locationRow_ << iconRow_ << plainLabel(QStringLiteral("店铺轮播图"), true);
  for (int i = 0; i < 5; ++i) {
    // The index is captured by value, so each row keeps its own slot after the loop has moved on.
    auto* r = new ClickItem(QStringLiteral("图片%1").arg(i + 1), QString(), [this, i] { _settingImage(i); });
    slotRows_ << r;
    rows << r;
  }
  save_ = new MyButton(QStringLiteral("保存"));
  save_->setOnPressed([this] { onSaveOrUpdate(); });
  column(this, QStringLiteral("商户信息设置"), rows, save_);
  // Comes last because redraw uses the location, icon and picture rows, which must exist by then.
  redraw();
}

void WeChatStoreSettingEditPage::redraw() {
  locationRow_->setContent(address.basic.value_or(QString()) + address.address.value_or(QString()));
  iconRow_->setContent(wechat_pictures::stateText(iconValue));
  // value(i) gives an empty string for an index outside the list, which reads as no picture.
  for (int i = 0; i < slotRows_.size(); ++i) slotRows_[i]->setContent(wechat_pictures::stateText(pictures.value(i)));
}

void WeChatStoreSettingEditPage::selectLocation() {
  // The current address, with any unsaved change, is handed over, so a second visit goes on from
  // the first. A return without an AddressInfo leaves it untouched.
  pushRouteResult(this, SelectAddressRoute{.requestGeocode = true, .address = address}, [this](const QVariant& r) {
    if (r.metaType() != QMetaType::fromType<AddressInfo>()) return;
    address = r.value<AddressInfo>();
    redraw();
  });
}

void WeChatStoreSettingEditPage::applyPicture(int slot, const QVariant& result) {
  // A slot of -1 means the icon, and 0 to 4 the carousel pictures. A slot past the end of the list
  // changes nothing.
  if (slot < 0) iconValue = pictureAfterImagePage(iconValue, result);
  else if (slot < pictures.size()) pictures[slot] = pictureAfterImagePage(pictures[slot], result);
  redraw();
}

void WeChatStoreSettingEditPage::_settingIcon() {
  PushOptions o;
  o.arguments = QVariant::fromValue(
      pictureRow(QStringLiteral("店铺图标"), item.shopName.value_or(QStringLiteral("图标")), iconValue));
  openForResult(this, routeText(ImageShowRoute{.action = 1}), o.arguments,
                [this](const QVariant& r) { applyPicture(-1, r); });
}

void WeChatStoreSettingEditPage::_settingImage(int slot) {
  PushOptions o;
  // The description joins store id and place counted from 1: store 12 with slot 2 gives "12_图片3".
  o.arguments = QVariant::fromValue(pictureRow(
      QStringLiteral("店铺轮播图"), QStringLiteral("%1_图片%2").arg(item.id.value_or(0)).arg(slot + 1), pictures.value(slot)));
  openForResult(this, routeText(ImageShowRoute{.action = 1}), o.arguments,
                [this, slot](const QVariant& r) { applyPicture(slot, r); });
}

void WeChatStoreSettingEditPage::onSaveOrUpdate() {
  // The task is tied to the open page through whileOpen; the flag is tested here and again in
  // saveOrUpdate, which is public and can be called directly.
  if (!saving_) whileOpen(this, saveOrUpdate());
}

QCoro::Task<> WeChatStoreSettingEditPage::saveOrUpdate() {
  if (saving_) co_return;
  // The texts and the address are copied before the first await. What is typed during the uploads
  // is therefore not posted, and the same copy later goes into the cache, so the two agree.
  wechat_store::StoreSettingForm f;
  f.storeId = item.id.value_or(0);
  f.name = controller(QStringLiteral("name"))->getText();
  f.tel = controller(QStringLiteral("tel"))->getText();
  f.tel2 = controller(QStringLiteral("tel2"))->getText();
  f.price = controller(QStringLiteral("price"))->getText();
  f.address = address;
  // The check runs before saving_ is set and the progress is shown, so a refused form can be
  // corrected and saved again at once.
  if (const auto refused = wechat_store::check(f)) {
    Toast::show(*refused);
    co_return;
  }
  QPointer<WeChatStoreSettingEditPage> self(this);
  saving_ = true;
  showProgress();
  // One upload after the other, the icon first; the record goes after the last.
  QPointer<RequestingPage> uploader(this);
  auto icon = postedPicture(uploader, iconValue, item.icon.value_or(kNoPicture), "wechatshop", kNoPicture);
  const QString postedIcon = co_await icon;
  if (!self) co_return;
  // The list to post starts from the stored pictures, and only the slots that really changed are
  // overwritten. It is padded to five so that each index below exists, but it is not cut, so
  // stored entries beyond the fifth are posted back unchanged.
  QStringList images = item.images.value_or(QList<QString>());
  while (images.size() < 5) images << QString();
  for (int i = 0; i < 5; ++i) {
    const QString s = pictures.value(i);
    // An emptied slot stays in the list as an empty string, so the pictures after it keep their
    // places.
    if (s.isEmpty()) {
      images[i] = QString();
      continue;
    }
    // Only a newly picked local file is uploaded. With slot 0 unchanged and slot 1 set to a local
    // path, slot 0 is skipped with its stored address and just slot 1 is sent.
    if (s == images[i] || !isLocal(s)) continue;
    auto uploading = uploadPicture(*this, s, uploadBaseName("wechatimage"));
    const QString address = co_await uploading;
    if (!self) co_return;
    // An empty address means the upload gave nothing; the stored picture then stays and the save
    // goes on.
    if (!address.isEmpty()) images[i] = address;
  }
  closeProgress();
  auto posting = pageRequest<Json>(endpoints::kStoreUpdate.url(), wechat_store::form(f, postedIcon, images));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!self) co_return;
  // Reset before the result is looked at, so the page can be saved again after a refusal.
  saving_ = false;
  if (!r) co_return;
  // The cache receives the values that were posted, so the next opening of the form shows them
  // without a new load.
  if (GlobalInfo::store) wechat_store::keepIn(*GlobalInfo::store, f, postedIcon, images);
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("更新成功"));
  co_await tip;
  if (self) NavigatorUtils::goBack(self);
}

// ---- the technician profile ----

WeChatEmployeeSettingEditPage::WeChatEmployeeSettingEditPage(QWidget* parent) : BaseUpdateChangeState(parent) {
  setObjectName(QStringLiteral("WeChatEmployeeSettingEditPage"));
}

BasePresenter* WeChatEmployeeSettingEditPage::createPresenter() { return new BasePagePresenter(); }

// The form opens on the first cached technician. With no technicians the record is empty and its
// id counts as 0, which saveOrUpdate refuses.
EmployeeItemEntity WeChatEmployeeSettingEditPage::getItem() {
  return GlobalInfo::employees.isEmpty() ? EmployeeItemEntity() : GlobalInfo::employees.first();
}

void WeChatEmployeeSettingEditPage::initState() {
  BaseUpdateChangeState::initState();
  // Wraps a member function into a callback without arguments. `act` and `this` are copied into
  // the inner lambda, which outlives this call.
  const auto tapping = [this](void (WeChatEmployeeSettingEditPage::*act)()) { return [this, act] { (this->*act)(); }; };
  employeeRow_ = new ClickItem(QStringLiteral("员工"), QString(), tapping(&WeChatEmployeeSettingEditPage::_selectEmployee));
  servicesRow_ = new ClickItem(QStringLiteral("员工可预约服务项目"), QStringLiteral("点击设置"),
                               tapping(&WeChatEmployeeSettingEditPage::_settingSubscribeService));
  tagsRow_ = new ClickItem(QStringLiteral("员工标签(微信网页中显示于技师头像下方)"), QString(),
                           tapping(&WeChatEmployeeSettingEditPage::_settingTags));
  iconRow_ = new ClickItem(QStringLiteral("技师头像"), QString(), tapping(&WeChatEmployeeSettingEditPage::_settingIcon));
  noteRow_ = new ClickMultipleItem(QStringLiteral("员工描述"), QString(), tapping(&WeChatEmployeeSettingEditPage::editNote));
  // Has to run before the column is built, since it creates the "allowMoreMinute" controller that
  // the text field below asks for.
  initData();
  save_ = new MyButton(QStringLiteral("提交"));
  save_->setOnPressed([this] { onSaveOrUpdate(); });
  column(this, QStringLiteral("技师信息设置"),
         {employeeRow_, servicesRow_, tagsRow_,
          plainLabel(QStringLiteral(
              "技师因预约导致的加班时长设置说明：本设置默认为0，假设一个技师的上班时间为早上8点到晚上8点，这个时候用户预约该技师一个小时的服务时，用户可以选择的时间范围就是早上8点到晚上7点。如果本设置为30分钟时，用户的可选时间段就会调整为早上8点到晚上7点半。")),
          new TextFieldItem(controller(QStringLiteral("allowMoreMinute"))), iconRow_, noteRow_},
         save_);
  redraw();
}

void WeChatEmployeeSettingEditPage::initData() {
  employeeId = item.id.value_or(0);
  // The services are stored as JSON text, "[3,8]" for instance. Where no list can be read from it,
  // the technician starts with no service selected.
  bindServices = StringEx::json2ListInt(item.bindServices).value_or(QList<qint64>());
  tags = item.tag.value_or(QString()).split(QLatin1Char(','));
  note = item.note.value_or(QString());
  iconValue = item.icon.value_or(QString());
  initControllerMap({new TextEditController(
      QStringLiteral("allowMoreMinute"), QStringLiteral("允许预约导致的加班时长(分钟)"),
      {.keyboardType = KeyboardType::number, .maxLength = 10, .text = QString::number(item.allowMoreMinute.value_or(0))},
      this)});
}

void WeChatEmployeeSettingEditPage::redraw() {
  employeeRow_->setContent(item.item.value_or(QString()));
  const QString tagText = tags.join(QLatin1Char(','));
  tagsRow_->setContent(tagText.isEmpty() ? QStringLiteral("点击设置") : tagText);
  iconRow_->setContent(wechat_pictures::stateText(iconValue));
  noteRow_->setSubTitle(note);
}

// Loads the members anew from `e`, so unsaved edits to the technician shown before are dropped.
void WeChatEmployeeSettingEditPage::setEmployee(const EmployeeItemEntity& e) {
  const QString minutes = QString::number(e.allowMoreMinute.value_or(0));
  item = e;
  initData();
  // The field row keeps its controller; the new technician's value goes into it.
  if (auto* c = controller(QStringLiteral("allowMoreMinute"))) c->setText(minutes);
  redraw();
}

void WeChatEmployeeSettingEditPage::_selectEmployee() {
  DialogSelectUtils::showServiceEmployeeSelectDialog(false, QStringLiteral("员工选择"), this,
                                                     [this](std::optional<EmployeeItemEntity> e) {
                                                       // Without a chosen technician the optional is empty,
                                                       // and the form keeps the current one.
                                                       if (e) setEmployee(*e);
                                                     });
}

void WeChatEmployeeSettingEditPage::_settingSubscribeService() {
  // No redraw follows, because the services row shows a fixed text and not the selection.
  pushRouteResult(this, WechatEmployeeServiceSubscribeRoute{.services = bindServices}, [this](const QVariant& r) {
    if (r.metaType() == QMetaType::fromType<QList<qint64>>()) bindServices = r.value<QList<qint64>>();
  });
}

void WeChatEmployeeSettingEditPage::_settingTags() {
  pushRouteResult(this, WechatEmployeeTagsRoute{.tags = tags}, [this](const QVariant& r) {
    if (r.metaType() != QMetaType::fromType<QStringList>()) return;
    tags = r.value<QStringList>();
    redraw();
  });
}

void WeChatEmployeeSettingEditPage::_settingIcon() {
  PushOptions o;
  o.arguments = QVariant::fromValue(pictureRow(QStringLiteral("技师头像"), item.name.value_or(QString()), iconValue));
  openForResult(this, routeText(ImageShowRoute{.action = 1}), o.arguments, [this](const QVariant& r) {
    // The new picture is only remembered here; the upload waits for saveOrUpdate, so leaving the
    // page without saving uploads nothing.
    iconValue = pictureAfterImagePage(iconValue, r);
    redraw();
  });
}

void WeChatEmployeeSettingEditPage::editNote() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("员工描述"), QStringLiteral("请填写员工描述"), note,
                                  [this](const QVariant& r) {
                                    // A returned empty string counts as an answer and clears the
                                    // note; a result of another type keeps it.
                                    if (r.metaType() != QMetaType::fromType<QString>()) return;
                                    note = r.toString();
                                    redraw();
                                  });
}

void WeChatEmployeeSettingEditPage::onSaveOrUpdate() {
  if (!saving_) whileOpen(this, saveOrUpdate());
}

QCoro::Task<> WeChatEmployeeSettingEditPage::saveOrUpdate() {
  if (saving_) co_return;
  // Stops before anything is uploaded or posted when no technician is loaded, as the update is
  // addressed by this id.
  if (employeeId <= 0) {
    Toast::show(QStringLiteral("请选择员工"));
    co_return;
  }
  QPointer<WeChatEmployeeSettingEditPage> self(this);
  saving_ = true;
  QPointer<RequestingPage> uploader(this);
  // The stored icon is the fallback if the upload fails. A technician without an icon has an empty
  // value here, and the marker is posted for it.
  auto icon = postedPicture(uploader, iconValue, item.icon.value_or(kNoPicture), "wechatemployee", kNoPicture);
  const QString postedIcon = co_await icon;
  if (!self) co_return;
  // Starting from an explicit array makes an empty selection dump as "[]"; a default Json would
  // dump as "null". The ids 3 and 8 become the text "[3,8]", the form that initData reads back.
  Json ids = Json::array();
  for (qint64 id : bindServices) ids.push_back(id);
  const QString bind = QString::fromStdString(ids.dump());
  const QString tagText = tags.join(QLatin1Char(','));
  // An empty field, or text that is no whole number, posts 0, which means no extra time.
  const qint64 minutes = controller(QStringLiteral("allowMoreMinute"))->getText().trimmed().toLongLong();
  // An empty list goes as one blank, which the server keeps as no tags.
  const QString postedTags = tags.isEmpty() ? QStringLiteral(" ") : tagText;
  auto posting = pageRequest<Json>(endpoints::kEmployeeUpdate.url(),
                                   Json{{"bindServiceIds", toStd(bind)},
                                        {"icon", toStd(postedIcon)},
                                        {"id", employeeId},
                                        {"allowMoreMinute", minutes},
                                        {"tags", toStd(postedTags)},
                                        {"note", toStd(note)}});
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!self) co_return;
  saving_ = false;
  if (!r) co_return;
  // The accepted values go into `item` first, so that the whole record can replace the cached one
  // below. The tags are kept as the joined text, not as the blank that may have been posted for an
  // empty list.
  item.bindServices = bind;
  item.icon = postedIcon;
  item.allowMoreMinute = minutes;
  item.tag = tagText;
  item.note = note;
  // The loop variable is a reference, so the assignment changes the cached list itself. The entry
  // is found by id, since the chosen technician need not be the first one.
  for (EmployeeItemEntity& e : GlobalInfo::employees)
    if (e.id.value_or(0) == employeeId) e = item;
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("更新成功"));
  co_await tip;
  // The tip can outlive the page, so the page is tested once more before going back.
  if (self) NavigatorUtils::goBack(self);
}

}  // namespace tallora
