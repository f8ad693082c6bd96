#pragma once

// The program's modules: libraries beside the executable that hold what the program must not
// load at start (the web engine, the media player, the zip reader), each behind an interface
// of src/platform that links none of the client's code. A module is loaded when it is first
// needed and kept to the end of the program.

#include <QObject>
#include <QString>

namespace tallora::ProgramModule {

// The folder the modules are read from: beside the executable unless set.
QString folder();
// Reads them from `dir` instead (the tests: the build's modules); empty: beside the
// executable again.
void setFolder(const QString& dir);

// The root object of the module file `fileName` in `dir`, loaded once; null when it cannot
// be loaded (the reason is logged once).
QObject* load(const QString& fileName, const QString& dir);

// The module's interface, or null.
template <class Interface>
Interface* load(const QString& fileName, const QString& dir = folder()) {
  return qobject_cast<Interface*>(load(fileName, dir));
}

}  // namespace tallora::ProgramModule
