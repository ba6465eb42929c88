#pragma once
// The print options dialog: opened modally with a stru_cw_sksj, it sets the copies, the page
// range, the orientation and where the print goes (the printer, or a PDF file: the layout's
// print.filename) of the DataWindow it receives, offers the printer set-up, and closes with 1 when
// printing is to go ahead (0 on 取消).

#include "Controls.h"

#include <QMetaType>
#include <QSpinBox>

namespace vq::ui {

class DwControl;

// The print set-up parameter: the DataWindow, the kind ("报表" and the like) and a report code.
struct stru_cw_sksj {
    DwControl *dw1 = nullptr;
    QString sklx;
    QString bbbm;
};

class w_dw_print_options : public Window {
    Q_OBJECT
public:
    w_dw_print_options();
    stru_cw_sksj parm;
    QSpinBox *em_copies;
    SingleLineEdit *sle_range;
    RadioButton *rb_portrait;
    RadioButton *rb_landscape;
    RadioButton *rb_printer;
    RadioButton *rb_pdf;
    SingleLineEdit *sle_file;
    CommandButton *cb_file;
    CommandButton *cb_ok;
    CommandButton *cb_cancel;
    CommandButton *cb_printer;

private:
    QString m_replaceAsked;   // the file the save dialog was answered for, replacing it
};

} // namespace vq::ui

Q_DECLARE_METATYPE(vq::ui::stru_cw_sksj)
