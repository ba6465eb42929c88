#pragma once
// What the receipt windows (w_cw_sksj, w_cw_sksj1) and the receipt query w_cw_sjcx do alike: the
// header form's set-up and checks, and the print mode.

namespace vq {
namespace ui {
class DwControl;
} // namespace ui

// The header form's drop-downs (settlement ways "020", live currencies) and its one row.
void constructReceiptHeader(ui::DwControl *dw_2);

// The collection date as the save wants it ("日期输入非法，请检查！", "请输入收费日期！").
bool receiptDatesValid(ui::DwControl *dw_2);
// wf_check_save: the number, then the date.
bool receiptHeaderValid(ui::DwControl *dw_2);

// Prints the copy in the print mode of the parameters: "0", empty or no row sends the receipt
// printer its control bytes first; anything else, null included, prints the DataWindow itself.
void printReceiptCopy(ui::DwControl *dw_4);

} // namespace vq
