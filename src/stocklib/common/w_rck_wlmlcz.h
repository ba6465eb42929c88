#pragma once
// "配件检索": the dialog through which a document line gets its part. Opened with a gstru_cs: s[1]
// the warehouse, s[2] the first search text, s[3] the document type, d[1] the mode (0 the parts
// catalogue; 1 to 9 the parts in stock in the warehouse; ten and above the parts of repair order
// d[1]). Closes with the chosen part's code, or an empty text.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

class QKeyEvent;

namespace vq {

class uo_cmd_pic;

class w_rck_wlmlcz : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_rck_wlmlcz();

    ui::DwControl *dw_1;
    ui::SingleLineEdit *sle_1;
    uo_cmd_pic *pb_1;   // 确定
    uo_cmd_pic *pb_5;   // 退出
    ui::StaticText *st_1;
    uo_cmd_pic *pb_2;   // 查找
    uo_cmd_pic *pb_3;   // 新增

    QString is_fds_ckbm;
    QString is_fds_rcklx;

    virtual void wf_setwhere(const QString &as_text);
    virtual void ue_rowcopy(const QString &as_bm);

protected:
    // The zero-stock dialog shares the layout and the handlers.
    w_rck_wlmlcz(const QString &className, const QString &title);
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void opened();
    virtual void choose();
    virtual void addPart();
    // Opens the part entry dialog for a new part: its code, or an empty text.
    QString newPart();
    // The condition of a search for `as_text` on the catalogue columns, its pattern the first value.
    static QString textCondition(const QString &as_text, bool stock, QVariantList &values);

private:
    bool stockList() const;
    QString keyColumn() const;
};

} // namespace vq
