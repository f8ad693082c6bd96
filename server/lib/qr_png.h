#pragma once

// The pictures of QR codes the stand-in hands out (the member's WeChat binding code): a
// text encoded with libqrencode and written as a black-and-white PNG.

#include <QByteArray>
#include <QString>

namespace tallora::standin {

// The PNG of the text's QR code, `scale` pixels per module with a quiet zone of four
// modules; empty when the text cannot be encoded.
QByteArray qrCodePng(const QString& text, int scale = 8);

// The picture named "customer_<id>.png": the demo binding code of that member; empty for
// any other name.
QByteArray memberQrPicture(const QString& name);

}  // namespace tallora::standin
