#pragma once

// "/signatureMain" ("短信签名审核"): the state of the chain's SMS signature application, and
// the application itself (the signature, the business licence and both sides of the legal
// person's identity card). Editable while there is none or after a refusal; a waiting or
// approved application is shown only, without "保存", so that nothing is resubmitted.
// A photo is uploaded as soon as it is picked; a save closes the page with true.

#include <QPointer>
#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/entity/zelra/signature_info_entity.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/widgets/text_edit_controller.h"

namespace tallora {

class KeyedRows;

class SignatureEditPage : public BasePage {
  Q_OBJECT
 public:
  explicit SignatureEditPage(QWidget* parent = nullptr);
  ~SignatureEditPage() override;

  // The state's words: "未设置", "待审核", "审核通过", "审核未通过".
  static QString signatureState(const SignatureInfoEntity& info);
  // The upload name of photo kind k (0 licence, 1 card front, 2 card back) picked from
  // `path` at `seconds`: "signature_<account>_<k>_<seconds>" + the file name's extension.
  static QString uploadName(qint64 accountId, int kind, qint64 seconds, const QString& path);

  const SignatureInfoEntity& info() const { return info_; }
  bool isEdit() const;
  TextEditController* signatureField() const { return signature_; }
  // The keys of the rows shown, in order.
  QStringList rowKeys() const { return shown_; }

  // The session's record again, and the rows.
  void initView();
  // A photo row: the viewer, the menu, or a pick, as the state allows.
  void onTapEdit(int kind);
  // The picked file checked and uploaded as photo `kind`.
  QCoro::Task<> uploadImage(int kind, QString path);
  QCoro::Task<> saveOrUpdate();
  void keyCtrlS2SaveData() override;

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  void loadInfo();
  void redraw();
  QString photo(int kind) const;
  void setPhoto(int kind, const QString& address);
  void pickImage(int kind);
  QCoro::Task<> refresh();

  SignatureInfoEntity info_;
  QPointer<TextEditController> signature_;
  std::unique_ptr<KeyedRows> rows_;
  QStringList shown_;
  bool saving_ = false;
};

}  // namespace tallora
