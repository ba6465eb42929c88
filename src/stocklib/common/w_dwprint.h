#pragma once
// "打印": the print options of a report copy about to print. Opened with the DataStore; OK writes
// the page parity, collation, page range, copies and output file into its print settings with one
// Modify and closes with 1; 取消 closes with -1. It prints nothing itself.

#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

namespace vq::dw {
class DataStore;
}

namespace vq {

class w_dwprint : public ui::Window {
    Q_OBJECT
public:
    w_dwprint();

    ui::DropDownListBox *ddlb_range;
    ui::StaticText *st_4;
    ui::CommandButton *cb_printer;
    ui::CommandButton *cb_cancel;
    ui::CheckBox *cbx_collate;
    ui::CheckBox *cbx_print_to_file;
    ui::StaticText *st_3;
    ui::SingleLineEdit *sle_page_range;
    ui::RadioButton *rb_pages;
    ui::RadioButton *rb_current_page;
    ui::RadioButton *rb_all;
    ui::EditMask *em_copies;
    ui::StaticText *st_2;
    ui::SingleLineEdit *sle_printer;
    ui::StaticText *st_1;
    ui::CommandButton *cb_ok;
    ui::GroupBox *gb_1;

    dw::DataStore *idw_dw = nullptr;
    QString is_page_range = QStringLiteral("a");

    void wf_page_range(ui::RadioButton *rb);
    int wf_center();
    // The Modify command OK would apply now; empty when the file prompt was not confirmed.
    QString command(bool askFile);

private:
    void showPrinter();
    void ok();
};

} // namespace vq
