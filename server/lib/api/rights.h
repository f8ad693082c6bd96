#pragma once

// Who may write what in a store: checked once per call in StoreApi::handle, before the
// endpoint runs, from the same tables the client uses to offer its pages.

#include <optional>

#include "core/entity/json.h"
#include "core/enums/role.h"
#include "lib/api/routes.h"

namespace tallora::standin {

struct Call;
struct Membership;
struct StandinContext;

// The role a member works in: the employee record's role, else the membership's.
RoleEnum memberRole(StandinContext& ctx, const Membership& m);

// Whether the member holds the right in its store, read as the client reads its rights: the
// employee's own map, else the role's, else every right of the role's family (0 switches a
// right off).
bool memberHolds(StandinContext& ctx, const Membership& m, AllAuth auth);

// Whether the member's role and rights open the client page (the function catalogue). The
// store-settings hub lists its option pages by their rights whatever their role scope, so
// those open by their rights alone.
bool pageAllowed(StandinContext& ctx, const Membership& m, Functions page);

// The 4003 answer when the member may not use the page ("无权使用“<title>”"); nothing when
// it may.
std::optional<Json> pageRefusal(StandinContext& ctx, const Membership& m, Functions page);

// The 4003 answer when the caller lacks the right ("无权进行“<title>”"); nothing when it holds it.
std::optional<Json> lacking(Call& c, AllAuth right);

// The 4003 answer when the caller may not make the call; nothing when it may. A write needs
// the page's roles and rights; a write to a store record needs them in that store; a role
// given to an employee needs the boss.
std::optional<Json> refusal(Call& c, const StoreEndpoint* endpoint);

}  // namespace tallora::standin
