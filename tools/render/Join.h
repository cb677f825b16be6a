#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// Joins the shares of a split render. Each folder holds the pictures, index and manifest of
// one or more shares (index-K-of-N.csv, manifest-K-of-N.jsonl; a run not split counts as
// share 1 of 1). The join checks that the folders hold every share 1..N of one split exactly
// once, that each share is complete (its index, which a share writes last, is there) and
// that each file its index lists is in its manifest, and that no design is in two shares:
// together, every design exactly once. It then writes into out the joined index.csv, the
// indexes in share order, and the joined manifest.jsonl, both naming each picture by its
// path from out ("c14-t4-f04.png" when it lies in out itself), so that decorrender verify
// out checks the whole set. Where every share wrote its quotes (--quotes, QuoteList.h), the
// joined quotes.csv too, in share order; where only some did, nothing is written.
//
// ERenderError naming the first share or design that is missing, doubled or incomplete;
// nothing is written then. EFileError when a file cannot be read or written.
struct JoinResult {
    std::int64_t shares = 0;
    std::int64_t pictures = 0;
};
JoinResult JoinShares(const std::string& out, const std::vector<std::string>& folders);

}  // namespace render
