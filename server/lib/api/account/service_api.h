#pragma once

// The help menu's service endpoints of the account server: the update check and the update
// log ("api/update/checkupdate", "api/update/querylist"), the system notices
// ("api/notice/querysysnoticelist"), the feedback topics of the caller's account
// ("api/feedback/querysummarylist", "querylist", "create") and the contact rows
// ("api/contractme/querylist").

#include <QString>

namespace tallora::standin {

class AccountRoutes;
struct StandinContext;

void registerAccountServiceApi(AccountRoutes& routes);

// A feedback message of `accountId` (a question, or with `reply` an answer of the service
// desk) in the topic `topicId`; 0 opens a new topic. Returns the message's id.
qint64 addFeedback(StandinContext& ctx, qint64 accountId, qint64 topicId, const QString& name, const QString& content,
                   bool reply, qint64 cdate);

}  // namespace tallora::standin
