#pragma once
// The stock document sheet: one document, its header in dw_1 and its lines in dw_2, with the
// totals under the grid and a row of picture buttons. Each document type is a descendant that
// gives the type code; the type's row of tb_kcgl_rcklx gives the title, the direction (ii_rcbz)
// and so the letter of the number. A save takes the document key and the line codes inside its
// own transaction, runs the number's duplicate test and the approval test there again, and keeps
// both layouts' update flags until the commit, so a refused or failed save can simply be run again.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QList>
#include <QPair>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

namespace ui {
class Menu;
}

class uo_cmd_edit;
class uo_cmd_help;
class uo_cmd_pic;
struct CodeSequence;

class w_rck_root : public ui::wroot_sheet {
    Q_OBJECT
public:
    // Which price columns the lines show: the one of the type's direction, or both.
    enum class LinePrices { ByDirection, Both };
    // `rcklx`: the type code, given before any control is built; `header` the type's header layout.
    w_rck_root(const QString &className, const QString &rcklx, const QString &title = QStringLiteral("建帐入库"),
               const QString &header = QStringLiteral("d_kcgl_rckzd_jzrk"), LinePrices prices = LinePrices::ByDirection);

    ui::DwControl *dw_1;
    ui::DwControl *dw_2;
    uo_cmd_pic *pb_1;   // 保存
    uo_cmd_pic *pb_2;   // 打开
    uo_cmd_pic *pb_3;   // 删除
    uo_cmd_help *pb_4;  // 帮助
    uo_cmd_pic *pb_5;   // 退出
    uo_cmd_pic *pb_6;   // 新增
    uo_cmd_pic *pb_7;   // 打印
    uo_cmd_pic *pb_8;   // 复核
    uo_cmd_edit *pb_9;  // 编辑
    ui::StaticText *st_1, *st_2, *st_3, *st_4, *st_5, *st_6, *st_7, *st_8, *st_9, *st_10, *st_11;

    QString is_fds_rcklx;
    bool ib_need_save = false;
    int ii_rcbz = 0;

    // The document keys of this business point and the server's day: point, "yyyymmdd", four digits.
    static CodeSequence documentKeys();
    // The numbers of a type's direction and the server's day: "R" or "C", "yyyymmdd", four digits.
    static CodeSequence documentNumbers(const QString &rcklx);
    // The line codes of a document: its key and four digits.
    static CodeSequence lineCodes(const QString &key);

    QString wf_getrckdbm();
    QString wf_getrckdbh(const QString &as_rcklx);
    bool wf_check_root();
    // Before the document shown is left (a new one, another opened, the close): false when it stays.
    bool wf_need_save();

    // The lines' Enter: the walk through a line's fields, the part search from the code column.
    int ue_enter();
    // Fills the current line with the part's catalogue data and prices it.
    void ue_setitem(const QString &as_wlbm);

    // The lines' popup as this document and its lines allow it: add, delete, find and, on an
    // issue, the purchase-price lookup.
    std::unique_ptr<ui::Menu> lineMenu() const;

protected:
    // The type's own checks, after wf_check_root; shows its refusal itself.
    virtual bool wf_save_check();
    // Whether the operator holds the right of that tag ("02") in the module the sheet was opened for.
    bool holdsRight(const char *tag) const;
    // That right's id.
    QString rightOf(const char *tag) const;
    // The refusal of a command whose right the operator does not hold.
    static inline const QString kNoRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    void ue_sethj();
    // The document's code on screen, when it is stored and has no pending change; otherwise the
    // operator is told "请先输入数据保存后再" + `action` and nothing comes back.
    QString savedDocument(const QString &action);
    // Writes the header row's `values` in one serializable transaction after `check` (run inside
    // it, on what is stored: nothing goes on, a text stops with that text told, an empty one stops
    // silently); a refusal or a failure puts the fields back as they were and is told after the
    // rollback (`failure` when the write failed).
    bool writeHeader(const QList<QPair<QString, QVariant>> &values, const std::function<std::optional<QString>()> &check,
                     const QString &failure);
    std::optional<long long> count(const QString &sql, const QVariantList &params) const;
    // The header's supplier list: the suppliers in use after the entry that adds one, read once.
    void loadSuppliers();
    // New's supplier: the only one in use, when there is only one.
    void takeOnlySupplier();

private:
    void construct(const QString &header, LinePrices prices);
    void constructLines(LinePrices prices);
    int partEntry();
    void appendLine();
    void linesKey(int key);
    int linesClicked(int row, const QString &object);
    int linesItemChanged(int row, const QString &column, const QString &data);
    int refuseEdit(const QString &message);
    void ue_action_new();
    void ue_action_openedit();
    void ue_action_print();
    void ue_action_save();
    void ue_action_del();
    void ue_postopen();
    void retrieveEnd();
    int closeQuery();
    void enableButtons();
    QString label(const QString &column) const;
    // Inside the save's transaction: the checks run again, the key and the codes given, both written.
    bool writeDocument(QString &refusal);
    void ue_approve();
    // The first line of the stored document short of free stock, by its position; 0 when none.
    std::optional<int> shortLine(const QString &key) const;
    void editClicked();
    bool m_saving = false;
    // The module the sheet was opened for: its rights hold whatever module is chosen later.
    QString m_module;
    LinePrices m_prices = LinePrices::ByDirection;
};

} // namespace vq
