#include "lib/api/account/attachment_api.h"

#include <QRegularExpression>

#include "core/endpoints/account/auth_endpoints.h"
#include "lib/api/call.h"
#include "lib/api/routes.h"

namespace tallora::standin {

namespace {

constexpr qint64 kMaxAttachmentBytes = 5 * 1024 * 1024;
// An internal module (its name can match no endpoint's module): the uploaded pictures.
const QString kAttachmentModule = QStringLiteral("_attachment");

// Stores the sent file under a name of the server's own: the sent name never reaches a
// path or an address.
Json uploadPicture(AccountCall& c) {
  if (!c.session) return notLoggedInEnvelope();
  const FormField* file = nullptr;
  for (const FormField& f : c.form().fields())
    if (f.name == QLatin1String("file") && f.isFile) {
      file = &f;
      break;
    }
  if (!file) return missingField(QStringLiteral("缺少图片文件"));
  if (file->value.size() > kMaxAttachmentBytes) return badRequest(QStringLiteral("图片大小不能超过5兆"));
  const QString format = pictureFormatOf(file->value);
  if (format.isEmpty()) return badRequest(QStringLiteral("请上传图片文件"));
  qint64 id = 0;
  c.ctx.db.transaction([&] {
    const Json stored = c.ctx.records.create(
        kAttachmentModule, 0, 0,
        Json{{"format", toStd(format)},
             {"accountId", c.session->accountId},
             {"bytes", file->value.toBase64().toStdString()}});
    id = stored.value("id", Json(0)).get<qint64>();
  });
  Json answer = okEnvelope(c.ctx.storeBaseUrl + QStringLiteral("attachment/picture_%1.%2").arg(id).arg(format));
  return answer;
}

}  // namespace

// Only what the client's pages may show is taken.
QString pictureFormatOf(const QByteArray& b) {
  if (b.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("png");
  if (b.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpeg");
  if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return QStringLiteral("gif");
  if (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") return QStringLiteral("webp");
  if (b.startsWith("BM")) return QStringLiteral("bmp");
  return {};
}

void registerAttachmentApi(AccountRoutes& routes) { routes.add(endpoints::account::kAttachmentUpload, uploadPicture); }

std::optional<ServedPicture> servedPicture(StandinContext& ctx, const QString& name) {
  static const QRegularExpression re(QStringLiteral("^picture_([0-9]{1,15})\\.([a-z]+)$"));
  const auto m = re.match(name);
  if (!m.hasMatch()) return std::nullopt;
  const auto row = ctx.records.get(kAttachmentModule, m.captured(1).toLongLong());
  if (!row || QString::fromStdString(row->json.value("format", std::string())) != m.captured(2)) return std::nullopt;
  const QString format = m.captured(2);
  return ServedPicture{QByteArrayLiteral("image/") + format.toLatin1(),
                       QByteArray::fromBase64(QByteArray::fromStdString(row->json.value("bytes", std::string())))};
}

}  // namespace tallora::standin
