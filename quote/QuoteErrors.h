#pragma once

#include "platform/core/Exception.h"

// Product data or a quantity that cannot be priced: a decimal that is no number or too
// large, an unknown currency, a product that lacks what its unit needs (a box without its
// m², paint without its coverage), an amount past what 64 bits of minor units hold. The
// message names the value and what is wrong with it.
class EQuoteError : public Exception {
  public:
    using Exception::Exception;
};
