// A phone of linked mode, for trying the PC's side by hand: it sends one request to the
// relay under the demo store's identity and prints what comes back.
//
//   tallora_phone card                      a card number typed at the PC
//   tallora_phone password                  a member password typed at the PC
//   tallora_phone print consume|charge ID   a consumption or recharge receipt
//   tallora_phone print transfer IN OUT     a transfer's two receipts
//   tallora_phone speak TEXT                a text the PC speaks

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>

#include "core/socket/communication_item.h"
#include "core/socket/data_util.h"
#include "core/socket/frame_assembler.h"
#include "lib/seed.h"

using namespace tallora;

namespace {

void say(const QString& text) { std::printf("%s\n", text.toLocal8Bit().constData()); }

QByteArray identity() {
  QByteArray h(8, '\0');
  DataUtil::putIntValue(h, 0, static_cast<quint32>(standin::demo::kServerId));
  DataUtil::putIntValue(h, 4, static_cast<quint32>(standin::demo::kStoreId));
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tallora_phone"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("联动模式的手机端：向中转服务器发送一个请求并显示回答"));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("host"), QStringLiteral("中转服务器地址"), QStringLiteral("host"),
                    QStringLiteral("127.0.0.1")});
  parser.addOption({QStringLiteral("port"), QStringLiteral("中转服务器端口"), QStringLiteral("port"),
                    QStringLiteral("9111")});
  parser.addPositionalArgument(QStringLiteral("request"), QStringLiteral("card | password | print … | speak 文本"));
  parser.process(app);
  const QStringList args = parser.positionalArguments();

  CommunicationItem request;
  quint32 answer = 0;  // the frame that completes the request; 0: only a refusal comes back
  const QString kind = args.value(0);
  if (kind == QLatin1String("card")) {
    request = CommunicationItem(24, identity());
    answer = 39;
  } else if (kind == QLatin1String("password")) {
    request = CommunicationItem(26, identity());
    answer = 40;
  } else if (kind == QLatin1String("print") && args.size() >= 3) {
    Json map = {{"type", args[1].toStdString()}};
    if (args[1] == QLatin1String("transfer"))
      map = {{"type", "transfer"}, {"inId", args[2].toLongLong()}, {"outId", args.value(3).toLongLong()}};
    else
      map["id"] = args[2].toLongLong();
    request = CommunicationItem(28, CommunicationItem::jsonPayload(identity(), map));
  } else if (kind == QLatin1String("speak") && args.size() >= 2) {
    const Json map = {{"request", "speakTips"}, {"msg", args.mid(1).join(QLatin1Char(' ')).toStdString()}};
    request = CommunicationItem(50, CommunicationItem::jsonPayload(identity(), map));
  } else {
    parser.showHelp(2);
  }

  QTcpSocket socket;
  FrameAssembler assembler;
  int code = 0;
  QTimer quiet;  // print and speak have no answer: a refusal comes at once or not at all
  quiet.setSingleShot(true);
  QObject::connect(&quiet, &QTimer::timeout, &app, [&] {
    say(QStringLiteral("已发送"));
    app.exit(0);
  });
  QObject::connect(&socket, &QTcpSocket::connected, &app, [&] {
    socket.write(request.getFlattedBuffer());
    if (answer == 0) quiet.start(2000);
  });
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &app, [&] {
    say(QStringLiteral("连接失败: ") + socket.errorString());
    app.exit(1);
  });
  QObject::connect(&socket, &QTcpSocket::readyRead, &app, [&] {
    for (const auto& f : assembler.feed(socket.readAll())) {
      if (const auto error = f.getErrorInfo()) {
        say(toQString(error->value("message", std::string())));
        quiet.stop();
        app.exit(1);
        return;
      }
      if (f.command == 31 || f.command == 33) say(QStringLiteral("电脑端已打开输入框，等待输入…"));
      if (f.command == answer && answer == 39) {
        say(QStringLiteral("卡号: ") + f.parseStr());
        app.exit(0);
      } else if (f.command == answer) {
        // The password is the member's secret: only that it came, and its length.
        say(QStringLiteral("已收到密码（%1位）").arg(f.parseStr().size()));
        app.exit(0);
      }
    }
  });
  bool portOk = false;
  const quint16 port = static_cast<quint16>(parser.value(QStringLiteral("port")).toUInt(&portOk));
  if (!portOk) parser.showHelp(2);
  socket.connectToHost(parser.value(QStringLiteral("host")), port);
  code = app.exec();
  return code;
}
