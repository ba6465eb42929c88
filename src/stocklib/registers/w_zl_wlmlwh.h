#pragma once
// "配件目录维护": the parts catalogue. The category tree on the left decides which parts the list
// shows (the selected category and every category below it) and carries the category's own new,
// change and delete; the page "详情信息" shows the current part's form and its aliases, which
// are added, changed and deleted there. A part used on a stock document is never deleted, only
// stopped; stopping and restoring commit at once.

#include "stocklib/registers/wroot_singledw.h"

namespace vq {

class uo_wlfj;

class w_zl_wlmlwh : public wroot_singledw {
    Q_OBJECT
public:
    w_zl_wlmlwh();

    int ii_tab = 1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::DwControl *dw_2;
    ui::DwControl *dw_3;
    ui::GroupBox *gb_1;
    uo_cmd_pic *pb_4;
    uo_wlfj *tv_1;
    uo_cmd_edit *pb_10;
    uo_cmd_pic *pb_5;
    uo_cmd_pic *pb_6;
    uo_cmd_pic *pb_7;
    uo_cmd_pic *pb_8;
    uo_cmd_pic *pb_9;

    // The category popup as it would show now.
    std::unique_ptr<ui::Menu> categoryMenu() const;

protected:
    int wf_del(QString &refusal) override;
    void ue_rowcopy(const QString &bm) override;

private:
    void opening();
    void addPart();
    void stopOrRestore();
    void stopCaption();
    void detailRead();

    // The tree's events (categories edited from the catalogue).
    void treeEvents();
    void retrieveParts();
    void categoryCommand();
    void categoryEntry(bool adding);
    void deleteCategory();

    // The alias page.
    void aliasPage();
    void pageSelected(int newindex);
    void aliasButtons();
    void addAlias();
    void modifyAlias();
    void saveAliases();
    void deleteAlias();
    void cancelAliases();
    void editing();
    // Aliases typed and not saved, before another part's are read over them: "数据已更改,是否保存?";
    // Yes saves them for their own part. False when they stay (Cancel, or a save that failed).
    bool aliasesLeft(bool cancellable);

    // The part the alias rows were read for: typed ones are saved under it, whichever part is current.
    QString m_aliasesOf;
};

} // namespace vq
