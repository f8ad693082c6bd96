#pragma once

// Bills and goods sales deleted from the checkout ("api/consume/delete", "api/expense/deletesell").

namespace tallora::standin {

class StoreRoutes;
void registerConsumeApi(StoreRoutes& routes);

}  // namespace tallora::standin
