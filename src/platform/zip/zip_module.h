#pragma once

// The zip reader over QuaZip, in a module of its own (quazip/, loaded with the first
// archive): the program starts without QuaZip and the Qt 5 compatibility library it brings.
// The module links none of the client's code.

#include <QString>
#include <QtPlugin>
#include <functional>

#include "platform/zip/zip_extractor.h"

namespace tallora {

class ZipModule {
 public:
  virtual ~ZipModule() = default;
  // Unpacks as ZipExtractor::extract says; `target` names each entry's file (empty: the
  // entry is skipped as unsafe). Symbolic-link entries are skipped too.
  virtual ZipResult extract(const QString& zipPath, const std::function<QString(const QString& entryName)>& target) = 0;
};

// The module's reader itself, for a program that compiles it in (the fuzz target).
ZipResult extractWithQuaZip(const QString& zipPath, const std::function<QString(const QString& entryName)>& target);

}  // namespace tallora

#define TALLORA_ZIP_MODULE_IID "tallora.ZipModule/1"
Q_DECLARE_INTERFACE(tallora::ZipModule, TALLORA_ZIP_MODULE_IID)
