/*
 * Builds two fixed documents, the help JSON and the privacy page, from raw literals compiled into
 * the program, so serving them reads no file and cannot fail.
 */
#include "lib/web_documents.h"

namespace tallora::standin {

QByteArray useInstructionsDocument() {
  // A few function topics; the member list's has no title of its own.
  return QByteArrayLiteral(R"({
  "characteristic": {"title": "系统特点", "text": "云端门店管理：会员、开单、结账、排钟与报表。"},
  "role": {"title": "角色说明", "text": "店主、店长、收银和员工各有自己的首页与权限。"},
  "customer": {"title": "会员", "text": "会员卡可充值、消费、转账，消费后可给会员发送短信和微信通知。"},
  "contact": {"title": "联系我们", "text": "演示环境：请联系系统管理员。"},
  "functions": {
    "title": "功能说明",
    "item": [
      {"title": "", "id": "CustomerMain", "text": "会员管理：按卡号、姓名、拼音首字母或电话查找会员；双击一行查看会员详情。"},
      {"title": "服务项目", "id": "serviceMain", "text": "服务项目管理：新增、修改服务的价格、时长和提成。"},
      {"title": "员工管理", "id": "EmployeeMain", "text": "员工管理：维护员工资料、职位和排钟顺序。"},
      {"title": "预约", "id": "ReservationMain", "text": ""}
    ]
  }
})");
}

QByteArray privacyPolicyPage() {
  // The doctype follows the opening bracket directly, so no blank line comes before it. The page
  // declares UTF-8, so these bytes must stay UTF-8 too.
  return QByteArrayLiteral(R"(<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><title>隐私政策</title></head>
<body>
<h1>隐私政策</h1>
<p>本演示环境只保存门店的演示数据，不收集个人信息。</p>
<p>会员的姓名、电话和消费记录只用于门店的日常经营，不向第三方提供。</p>
</body>
</html>
)");
}

}  // namespace tallora::standin
