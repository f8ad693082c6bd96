// The local stand-in account, store and relay servers, for running and testing the client
// without the shop's own servers.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "lib/seed.h"
#include "lib/standin_server.h"

namespace {

// toUInt refuses text and negative numbers. The range check comes before the cast, which would
// otherwise turn 65536 into 0. Port 0 itself is accepted.
std::optional<quint16> portArg(const QCommandLineParser& parser, const QString& name) {
  bool ok = false;
  const uint v = parser.value(name).toUInt(&ok);
  if (!ok || v > 65535) return std::nullopt;
  return static_cast<quint16>(v);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tallora_standin"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Tallora 本地替身服务器（账号、店面与联动中转）"));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("port"), QStringLiteral("HTTP 端口（默认 18080）"), QStringLiteral("port"),
                    QStringLiteral("18080")});
  parser.addOption({QStringLiteral("relay-port"), QStringLiteral("联动中转端口（默认 9111）"),
                    QStringLiteral("port"), QStringLiteral("9111")});
  parser.addOption({QStringLiteral("data"), QStringLiteral("SQLite 数据文件（默认 standin.sqlite）"),
                    QStringLiteral("file"), QStringLiteral("standin.sqlite")});
  // Handles --help and unknown options by ending the program here, so the code below sees only
  // options that were parsed.
  parser.process(app);

  tallora::standin::StandinOptions options;
  const auto port = portArg(parser, QStringLiteral("port"));
  const auto relayPort = portArg(parser, QStringLiteral("relay-port"));
  if (!port || !relayPort) {
    std::fprintf(stderr, "端口须是 0 到 65535 之间的整数\n");
    // Exit code 2 marks wrong arguments; the failures further down, which come from the machine,
    // give 1.
    return 2;
  }
  options.httpPort = *port;
  options.relayPort = *relayPort;
  // A relative path is resolved against the working directory now, so the directory made below and
  // the path printed at the end are the same full path.
  options.dataPath = QFileInfo(parser.value(QStringLiteral("data"))).absoluteFilePath();
  if (!QDir().mkpath(QFileInfo(options.dataPath).absolutePath())) {
    std::fprintf(stderr, "无法创建数据目录：%s\n", qPrintable(QFileInfo(options.dataPath).absolutePath()));
    return 1;
  }

  // Lives on main's stack, so it serves until app.exec() returns and is destroyed before `app`.
  tallora::standin::StandinServer server;
  QString error;
  if (!server.start(options, &error)) {
    std::fprintf(stderr, "替身服务器启动失败：%s\n", qPrintable(error));
    return 1;
  }
  // The port is asked of the running server, not taken from the options. A 0 here means the relay
  // is not running; the other servers carry on and the summary says so.
  const QString relay = server.relayPort() ? QStringLiteral("127.0.0.1:%1").arg(server.relayPort())
                                            : QStringLiteral("未启动");
  std::printf("账号服务器: %s\n店面服务器: %s\n联动中转: %s\n数据文件: %s\n演示账号: %s (老板) 密码 %s\n",
              qPrintable(server.accountBaseUrl()), qPrintable(server.storeBaseUrl()),
              qPrintable(relay), qPrintable(options.dataPath),
              qPrintable(tallora::standin::demo::kBossLogin), qPrintable(tallora::standin::demo::kPassword));
  // With stdout redirected to a pipe or file the text would stay in the buffer, as exec() does not
  // return while the servers run.
  std::fflush(stdout);
  return app.exec();
}
