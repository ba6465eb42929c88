#pragma once
// Before a document sheet leaves the document it shows (a new one, another opened, the close).

#include <functional>

namespace vq::ui {
class DwControl;
}

namespace vq {

// The text still in the header's and the lines' fields first (a refused one keeps the document, with
// no question over it); then, while `needSave`, "需要保存当前数据吗？": Yes stores through `store`
// and goes on only when nothing is left to store; without the save right (`mayStore` false) it says
// so and keeps the document; No drops the changes. False when the sheet keeps the document.
bool leaveDocument(ui::DwControl *header, ui::DwControl *lines, bool &needSave, bool mayStore, const std::function<void()> &store);

} // namespace vq
