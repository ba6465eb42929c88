#pragma once
// What a review does to the stock besides making the sheet final: called inside the review's own
// transaction, after the header is stored as reviewed, so that the sheet and its effect on the
// stock are committed or rolled back together. Nothing moves the stock from a sheet yet: the
// adjustment by each line's gain or loss goes here.

#include <QString>

namespace vq {

class Transaction;

// False fails the review, which is then rolled back whole.
bool postReviewedSheet(Transaction &trans, const QString &pdbm);

} // namespace vq
