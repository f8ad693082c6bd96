#pragma once

// The technicians' turn queue ("api/queue2/*").

namespace tallora::standin {

class StoreRoutes;
void registerQueueApi(StoreRoutes& routes);

}  // namespace tallora::standin
