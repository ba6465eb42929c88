#pragma once
// What the stock inquiry sheets share: the list, the search box with its label and query button,
// the warehouse chooser, the help, print, export and exit buttons, and the sort service. The box's
// Up and Down move the list's current row; a changed box runs the query as the button does; export
// and print act only on a list with rows. The search rule and the warehouse condition are written
// once here, their texts and codes bound as values.

#include "fun/conditions/conditions.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <initializer_list>

namespace vq {

namespace ui {
class pfc_sort;
}
class uo_ckxz;
class uo_cmd_help;
class uo_cmd_pic;

class inquiry_sheet : public ui::wroot_sheet {
    Q_OBJECT
public:
    ui::DwControl *dw_1;
    uo_cmd_pic *pb_2;   // 查找
    ui::SingleLineEdit *sle_1;
    ui::StaticText *st_3;
    uo_cmd_help *pb_4;  // 帮助
    uo_cmd_pic *pb_5;   // 退出
    uo_cmd_pic *pb_1;   // 打印
    uo_cmd_pic *pb_6;   // 导出; null on a sheet without one
    uo_ckxz *uo_1;
    ui::pfc_sort *ipfc_sort;

    // The query of the sheet with the box's text, already trimmed.
    virtual void wf_setwhere(const QString &as_text) = 0;

    // The part search of the box: a Chinese text (f_ischinese) in the name, a number in the part
    // number, any other text (an empty one too) in the mnemonic; each a contains test whose "%" and
    // "_" keep their meaning.
    static BoundCondition searchCondition(const QString &text, const QString &nameColumn, const QString &numberColumn,
                                          const QString &mnemonicColumn);
    // Which of the three columns that rule searches for `text`.
    static QString searchColumn(const QString &text, const QString &nameColumn, const QString &numberColumn,
                                const QString &mnemonicColumn);
    // The warehouse code `ckbm` ("00000": every warehouse in use, as gs_sqck names them).
    static BoundCondition warehouseCondition(const QString &column, const QString &ckbm);
    // The category of level code `level` and those below it; none for the root "000".
    static BoundCondition categoryCondition(const QString &column, const QString &level);
    // The conditions joined by AND, empty ones left out.
    static BoundCondition allOf(std::initializer_list<BoundCondition> parts);

protected:
    // `exportButton`: whether the sheet has pb_6.
    inquiry_sheet(const QString &className, const QString &title, bool exportButton);
    // Hears every pick of the chooser once the sheet sets it (the chooser's first pick comes while
    // the sheet is still being built: a sheet reads is_fds_ckbm itself after that).
    std::function<void(const QString &as_ckbm)> ue_editchanged;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // "请先选择仓库！" with the focus on the chooser when none is chosen; false then.
    bool warehouseChosen();
    // Retrieves the list with the condition added for this retrieval only.
    void retrieveWith(const BoundCondition &where);
    // A click passes by the sort service first; a data row becomes current and keeps the focus out.
    int listClicked(const QVariantList &args);
};

} // namespace vq
