#pragma once

// The stand-in servers of a road test: started on free ports over a new database in a
// temporary folder of their own, and the client's account-server client pointed at them
// (the login page reaches them there first).

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "lib/standin_server.h"

namespace tallora::test {

class RoadStandin {
  QTemporaryDir dir_;  // made before the servers and removed after them

 public:
  // Starts the servers; false, with the reason, when they cannot start.
  bool start(QString* error) {
    if (!dir_.isValid()) {
      *error = QStringLiteral("no temporary folder");
      return false;
    }
    standin::StandinOptions options;
    options.dataPath = dir_.filePath(QStringLiteral("standin.sqlite"));
    options.httpPort = 0;
    options.relay = false;
    return server.start(options, error);
  }
  // Points the account-server client at the stand-in.
  void pointAccountClient() const {
    DioConfig c;
    c.baseZelraUrl = server.accountBaseUrl();
    c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
    configDio(c);
    DioUtils::zelraDio().refreshZELRA();
  }

  standin::StandinServer server;
};

}  // namespace tallora::test
