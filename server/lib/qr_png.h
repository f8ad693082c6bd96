#pragma once

// The pictures of QR codes the stand-in hands out (a member's WeChat binding code, a store's
// WeChat code): a text encoded with libqrencode and written as a black-and-white PNG.

#include <QByteArray>
#include <QString>

namespace tallora::standin {

// The PNG of the text's QR code, `scale` pixels per module with a quiet zone of four
// modules; empty when the text cannot be encoded.
QByteArray qrCodePng(const QString& text, int scale = 8);

// The picture named "customer_<id>.png" (the demo binding code of that member) or
// "store_<cloudId>.png" (the demo WeChat code of that chain's boss account); empty for any
// other name.
QByteArray qrPicture(const QString& name);

}  // namespace tallora::standin
