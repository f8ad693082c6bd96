#pragma once

// Card grades and their price tables per service and per goods item ("api/grade/*").

namespace tallora::standin {

class StoreRoutes;
void registerGradeApi(StoreRoutes& routes);

}  // namespace tallora::standin
