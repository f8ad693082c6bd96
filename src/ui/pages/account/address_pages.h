#pragma once

// The address page ("/selectAddress", "地址选择": the area and the detail address, geocoded
// when asked) and the area picker ("/selectAddressPcc": one page per level, province, city,
// county, town). Each works on its own copy of the address and closes with it.

#include <QPointer>
#include <functional>
#include <qcoro/qcorotask.h>

#include "core/entity/address_info.h"
#include "core/entity/object_item.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/base_page.h"
#include "ui/pages/account/account_routes.h"

namespace tallora {

class ClickMultipleItem;
class TextEditController;
class TextFieldItem;

class SelectAddressPage : public BasePage {
  Q_OBJECT
 public:
  explicit SelectAddressPage(SelectAddressRoute route, QWidget* parent = nullptr);

  const AddressInfo& address() const { return address_; }
  QString areaText() const { return area_; }
  ClickMultipleItem* areaRow() const { return areaRow_; }
  TextEditController* detail() const { return detail_; }

  // The area picker's result becomes the working address.
  void setArea(const AddressInfo& chosen);
  void onTapArea();
  void onConfirm();
  QCoro::Task<> requestGeocodeInfo(QString detail);

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  void refresh();

  AddressInfo address_;
  bool geocode_;
  QString area_;
  bool busy_ = false;
  TextEditController* detail_ = nullptr;
  ClickMultipleItem* areaRow_ = nullptr;
};

class SelectAddressPccPresenter
    : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, ObjectItemEntity> {
  Q_OBJECT
 public:
  SelectAddressPccPresenter(qint64 type, qint64 id, std::function<void()> onEmpty)
      : type_(type), id_(id), onEmpty_(std::move(onEmpty)) {}
  void requestData(int page) override;

 private:
  QCoro::Task<> load();
  qint64 type_;
  qint64 id_;
  std::function<void()> onEmpty_;
};

class SelectAddressPccPage : public BaseMainPageState<ObjectItemEntity> {
  Q_OBJECT
 public:
  explicit SelectAddressPccPage(SelectAddressPccRoute route, QWidget* parent = nullptr);

  const AddressInfo& address() const { return address_; }
  QString getTitle() override;
  QString getMenuTitle() override { return {}; }
  bool isRefreshEnabled() override { return false; }
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const ObjectItemEntity& row, int index) override;
  // No (more) areas: the walk ends here with the address as filled so far.
  void onEmptyData();

 protected:
  BasePresenter* createPresenter() override;

 private:
  AddressInfo address_;
  qint64 type_;
  qint64 id_;
};

namespace address_pages {
// The working copy of an address, through its JSON form.
AddressInfo copyOf(const AddressInfo& a);
// "选择省份", "选择城市", "选择区县", else "选择乡镇".
QString levelTitle(qint64 type);
// The address with the area's name at the level of `type`.
AddressInfo withLevel(AddressInfo a, qint64 type, const QString& name);
}  // namespace address_pages

}  // namespace tallora
