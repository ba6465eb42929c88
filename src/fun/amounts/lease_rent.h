#pragma once
// The rent terms of a lease: monthly rent, rent per unit of area and contract total worked out
// from one another over the area the system's rent basis names. Decimal throughout; where a
// result is rounded it is to 2 decimals, half away from zero.

#include "runtime/core/Decimal.h"

#include <optional>

namespace vq {

// The rent basis tb_gy_xtcsb.fdn_zd3 read afresh: 0 without a parameter row or when the read
// fails; -1 for a value that names no basis (not a whole number), none for a null.
std::optional<long long> rent_basis();

// The area a basis relates rent and unit price over: gross for 0 and 1, inner for 2, usable
// for 3; 0 for any other basis.
Decimal rent_area(long long basis, const Decimal &gross, const Decimal &inner, const Decimal &usable);

// The rent a unit price gives, unrounded: the column that holds it applies its own scale.
Decimal rent_from_price(const Decimal &price, const Decimal &area);
// The unit price a rent gives; none over an area of 0 or less (the price stays as it is).
std::optional<Decimal> price_from_rent(const Decimal &rent, const Decimal &area);
// Rent times the whole months of the term.
Decimal contract_total(const Decimal &rent, const Decimal &months);
// The rent a total gives over the term; none for a term of 0 or less.
std::optional<Decimal> rent_from_total(const Decimal &total, const Decimal &months);
// The unit price a total gives, rounded once at the end (not from the rounded rent); 0 when the
// term or the area is 0 or less.
Decimal price_from_total(const Decimal &total, const Decimal &months, const Decimal &area);

} // namespace vq
