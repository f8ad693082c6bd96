#pragma once

// The store's rooms and beds ("RoomMain", "房间管理"): the list with the switches of rooms
// and beds; the room editor ("RoomEdit"), which keeps the beds in its own copy until the room
// is saved; the bed editor ("BedEdit"), which sends nothing; and the room's QR code
// ("RoomQr"), which the technicians scan and which can be saved as a PNG.

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/zelto/room_entity.h"
#include "platform/qr/qr_code.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/base_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/catalogue_cells.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

class RoomMainPresenter : public BaseListPagePresenter<ListIMvpView<RoomEntity>, RoomEntity> {
  Q_OBJECT
 public:
  using BaseListPagePresenter::BaseListPagePresenter;
  // The whole list replaces the session's rooms.
  void loadData(const std::optional<BaseEntity<RoomEntity>>& envelope) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::kRoomQuerylist.url(); }
  // All rooms at once: the session's room cache is this list.
  std::optional<Json> getBaseRequestParams() override { return Json{{"page", -1}}; }
};

class RoomMainPage : public BaseMainPageState<RoomEntity> {
  Q_OBJECT
 public:
  explicit RoomMainPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("房间管理"); }
  EditRoute getEditRoute() override { return RoomEditRoute{}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  const QList<ListColumn<RoomEntity>> cells_ = list_columns::shown(catalogue_cells::rooms());
  QWidget* createBuildItem(int index) override;
  // The menu: the switches of rooms and beds, "添加房间".
  void onTapAdd() override;

 protected:
  BasePresenter* createPresenter() override { return new RoomMainPresenter(); }
};

class RoomEditPage : public BaseUpdateChangeState<RoomEntity> {
  Q_OBJECT
 public:
  explicit RoomEditPage(RoomEditRoute route, QWidget* parent = nullptr);
  ~RoomEditPage() override;

  QString remark;
  QList<WorkBedEntity> beds;  // the editor's own copies

  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  QString pageTitle() const;
  void editRemark();
  void addBed();
  void openBed(int index);
  QCoro::Task<> saveOrUpdate();
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;

 protected:
  void initState() override;
  RoomEntity getItem() override { return room_; }
  PageMode getPageMode() override { return action_; }
  BaseUpdateChangeDateState::AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return endpoints::kRoomDelete.url(); }
  QString recordKind() const override { return QStringLiteral("房间"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  PageMode action_;
  RoomEntity room_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

class BedEditPage : public BaseUpdateChangeState<WorkBedEntity> {
  Q_OBJECT
 public:
  explicit BedEditPage(BedEditRoute route, QWidget* parent = nullptr);
  ~BedEditPage() override;

  QString remark;
  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  QString pageTitle() const;
  void editRemark();
  // The bed goes back with its name and remark; nothing is sent.
  void saveOrUpdate();
  // A stored bed goes back as deleted after the question; the room's save removes it.
  void onTapDeleteWithCallback(qint64 id, std::function<void()> callback = {}) override;
  bool menuHasDeleteAuth() const override { return true; }

 protected:
  void initState() override;
  WorkBedEntity getItem() override { return bed_; }
  PageMode getPageMode() override { return action_; }
  void onSaveOrUpdate() override { saveOrUpdate(); }
  QString deleteUrl() const override { return {}; }
  void onPageModeChanged() override { redraw(); }
  BasePresenter* createPresenter() override;

 private:
  void redraw();
  QCoro::Task<> askDelete();

  PageMode action_;
  WorkBedEntity bed_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
};

// The QR code of a room as painted: black modules on white, filling its square.
class QrCodeView : public QWidget {
  Q_OBJECT
 public:
  explicit QrCodeView(const QString& text, int side, QWidget* parent = nullptr);
  const std::optional<QrMatrix>& matrix() const { return matrix_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::optional<QrMatrix> matrix_;
};

class RoomQrPage : public RequestingPage {
  Q_OBJECT
 public:
  explicit RoomQrPage(RoomQrRoute route, QWidget* parent = nullptr);

  // "zelclient://" and the store, server and room ids as the technicians' pages read them.
  static QString qrText(qint64 storeId, qint64 serverId, qint64 roomId);
  const QString& text() const { return text_; }
  // "房间二维码/<name>.png", the name as one file-name part.
  QString relativePath() const;
  QrCodeView* codeView() const { return view_; }
  // Writes the PNG, then offers to open it.
  void saveOrUpdate();

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  QCoro::Task<> offerToOpen(QString path);

  RoomEntity room_;
  QString text_;
  QPointer<QrCodeView> view_;
};

}  // namespace tallora
