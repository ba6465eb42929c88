#pragma once
// The entry window of the stock registers: one record in the form dw_1, new (an empty row) or
// fetched by the key the opener passes first. OK checks the record and saves it in one transaction
// on sqlca, run again when another workstation's save came first: the checks' counts run again
// inside it, a new record takes its code there, and nothing is told before the transaction has
// ended. A failed save gives its code back. The close value is the saved key, or empty.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

#include <initializer_list>
#include <optional>

namespace vq {

class uo_cmd_pic;
struct CodesUsedUp;

// The dictionary columns of a layout, in object order: each column whose header ("<column>_t") has
// a number as its Tag (the dictionary type) and which has a drop-down list.
struct DictionaryColumn {
    QString header;
    QString column;
    QString type;
};
QList<DictionaryColumn> dictionaryColumns(ui::DwControl *dw);
// Fills each dictionary column's drop-down with the live entries of its type and the entry the
// current row holds, under a first row "000000" that adds one ("新增" and the header's text);
// `withClear` puts above it an empty code "取消选择".
void fillDictionaries(ui::DwControl *dw, bool withClear);

class wroot_detail : public ui::wroot_sheet {
    Q_OBJECT
public:
    wroot_detail(const QString &className, const QString &title, const QString &dataObject, const QString &primary);

    ui::DwControl *dw_1;
    uo_cmd_pic *pb_1;
    uo_cmd_pic *pb_2;

    gstru_cs istru_cs;
    QString is_bm;
    QString is_primary;
    bool ib_need_save = false;
    QString is_save;

protected:
    // What a check refused: the message and the column given the focus. An empty message with a
    // false check means a count could not be read.
    struct Refusal {
        QString message;
        QString column;
    };
    // Runs before the save and again inside its transaction; shows nothing.
    virtual bool wf_save_check(Refusal &refusal);
    // The new record's code, read inside the save's transaction: empty when the register makes
    // none, nullopt when it could not be read or the sequence is used up (`usedUp`).
    virtual std::optional<QString> wf_getbm(CodesUsedUp &usedUp);
    // Puts a new record's key and business point into the current row.
    virtual void ue_setitem(const QString &as_bm);

    // An accepted change the operator made (a dictionary column's add row aside).
    // 0 accepts the value, 1 refuses it.
    virtual int ue_itemchanged(int row, const QString &column, const QString &text);
    // Reads again the drop-down of `as_dwoname` where the opener shows it.
    virtual void ue_childretrieve(const QString &as_dwoname);
    // After an add row has put a value into the row: the cell's editor shows it instead of the
    // add row's code, so that no later accept opens the entry again.
    void showStored(int row, const QString &column);
    // A column whose header's Tag is a dictionary type and which has a drop-down.
    bool isDictionaryColumn(const QString &column) const;

    // A count on sqlca; nullopt when it could not be read.
    static std::optional<long long> count(const QString &sql, const QVariantList &params);
    // One text column's entry rule: required, and unique among the live rows of `table`.
    struct UniqueText {
        const char *column;
        const char *emptyMessage;
        const char *repeatedMessage;
    };
    // The rules in order, the first failure refused; false also when a count cannot be read.
    bool requiredAndUnique(Refusal &refusal, const QString &table, std::initializer_list<UniqueText> rules) const;

    // The live rows of `table` other than the record (`key` column) whose `column` is `text` trimmed.
    std::optional<long long> liveDuplicates(const QString &table, const QString &column, const QString &text) const;

private:
    void wf_setwhere();
    bool save();
    void dictionaries();
    int closeQuery();
    void refuse(const Refusal &r);
    bool m_saving = false;
};

} // namespace vq
