#pragma once
// The delete of a stored header-and-lines document (a stock document, a stock-taking sheet): one
// transaction that reads the approval flag again, runs the caller's further check and removes the
// lines, then the header. Told in a box when refused or failed.

#include <QString>

#include <functional>
#include <optional>

namespace vq {

struct StoredDocument {
    QString header, lines, keyColumn, key;
};

// True when the document is gone. `refusalNow` answers a refusal text to keep the document, an empty
// text to go on, or nothing when it could not tell (the delete fails).
bool deleteStoredDocument(const StoredDocument &d, const std::function<std::optional<QString>()> &refusalNow = {});

} // namespace vq
