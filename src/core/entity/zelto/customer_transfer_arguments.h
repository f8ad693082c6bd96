#pragma once

// The argument of a member transfer ("/CustomerInfo?action=6") whose card password was
// already typed elsewhere, on the linked PC: the member, its target in `transCustomer`, and
// the digest of what was typed (empty when the member has no password). The transfer page
// then asks for no password and sends that digest, never the stored one.

#include <QString>

#include "core/entity/zelto/customer_entity.h"

namespace tallora {

struct CustomerTransferArguments {
  CustomerEntity member;
  QString passwordDigest;
};

}  // namespace tallora
