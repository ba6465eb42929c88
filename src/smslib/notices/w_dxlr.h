#pragma once
// The compose window "短信群发": a list of messages, each a number and a text, built from a typed
// number, a text file of numbers and names (tab-separated, code page 936) or customers picked in
// w_dx_khcz, then stored in the queue in one transaction. It never talks to the gateway.
// Each row carries the session's operator and business point.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

namespace vq {

class uo_cmd_pic;

class w_dxlr : public ui::Window {
    Q_OBJECT
public:
    w_dxlr();

    // Appends one message row; the picker adds its customers through it too.
    void addMessage(const QString &tel, const QString &name, const QString &text);

    ui::StaticText *st_1, *st_2;
    ui::SingleLineEdit *sle_1;
    ui::MultiLineEdit *mle_1;
    ui::DwControl *dw_1, *dw_2;
    uo_cmd_pic *pb_1, *pb_2, *pb_3, *pb_4, *pb_6, *pb_5;

private:
    // False, told, when the number or the text is missing.
    bool addTyped();
    // A number or a text typed that no row of the list carries (a number with the text shown).
    bool typedNotListed() const;
    void importFile();
    void pickCustomers();
    // The list built and not yet queued is the operator's work, however its rows came.
    bool holdsTypedWork() const override;
    void save();
    // The list into the queue in one transaction; false, told, when it failed.
    bool send();
};

} // namespace vq
