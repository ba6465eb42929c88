#pragma once
// "收款收据" for a refund: an issued receipt found by its printed number and shown in the receipt
// template's display layout, refunded on the date typed (refund_post.h), and the refund receipt
// printed in the template's print layout. Opened as a response window with the receipt number
// (or the empty text); closes with "确定" once a refund was posted, else the empty text.

#include "runtime/ui/wroot_sheet.h"

namespace vq {
namespace ui {
class CommandButton;
class DwControl;
class EditMask;
class SingleLineEdit;
class StaticText;
} // namespace ui

class w_cw_tf : public ui::wroot_sheet {
public:
    w_cw_tf();

    bool ib_tf = false;        // a refund was posted here
    bool ib_sj = false;        // the sample in use is a built-in one
    QString is_yzmc;           // the sample in use of the receipt template
    QString is_fds_skslh;      // the refund receipt's serial

    ui::DwControl *dw_4 = nullptr;   // lines of the refund
    ui::CommandButton *cb_3 = nullptr;
    ui::SingleLineEdit *sle_1 = nullptr;
    ui::StaticText *st_1 = nullptr;
    ui::DwControl *dw_2 = nullptr;   // the header found, then the refund's
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::EditMask *em_1 = nullptr;
    ui::StaticText *st_2 = nullptr;
    ui::CommandButton *cb_5 = nullptr;
    ui::DwControl *dw_1 = nullptr;   // the receipt as the display layout shows it
    ui::DwControl *dw_3 = nullptr;   // the print layout

    void find();
    // `confirmed`: asked already (the close's question); true when the refund was posted.
    bool post(bool confirmed = false);
    void print();

protected:
    void beforeOpen() override;
    bool holdsTypedWork() const override;

private:
    void construct();
    void opened();
    // Filler rows with a fee code of n blanks for n from `from` to the receipt's lines.
    void fill(ui::DwControl *dw, int from, int to, const QString &column);
    bool m_constructed = false;
    QString m_dateFound;   // the refund date as the find set it
};

} // namespace vq
