#pragma once

// The store's announcements ("api/announcement/*"): every member reads them; a manager or the
// boss holding the announcement right publishes, edits and deletes them, one or all of the
// caller's store ("deleteall").

namespace tallora::standin {

class StoreRoutes;
void registerAnnouncementApi(StoreRoutes& routes);

}  // namespace tallora::standin
