#pragma once
// What the module and the function rights windows share: a modal window with a list of ticks on
// the left and, on the right, the group box "操作说明：" with its text above the buttons "复位",
// "全选", "确定" and "取消". A tick changed by hand, "全选" or "复位" marks the list changed;
// "取消" closes without writing. The window centres itself whenever it is resized.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

#include <QSet>

namespace vq {

class RightsTickDialog : public ui::Window {
    Q_OBJECT
public:
    // `listY`, `boxY`: the tops of the list and the group box; `tick`: the list's tick column.
    RightsTickDialog(const QString &className, const QString &title, const QString &dataObject, int listY, int boxY,
                     const QString &instruction, const QString &tick);

    bool ib_need_save = false;
    ui::DwControl *dw_1;

protected:
    // A command button of the right-hand column, in the window's font.
    ui::CommandButton *button(const char *name, const QString &text, int y);
    void setAllTicks(const QString &value);
    // The rows whose tick the administrator set since the ticks were last read (clearChosen).
    const QSet<int> &chosenRows() const { return m_chosen; }
    void clearChosen() { m_chosen.clear(); }
    // "确定" runs it once the pending tick is taken and something changed.
    virtual void save() = 0;

    ui::CommandButton *cb_ok;
    ui::CommandButton *cb_cancel;

private:
    QString m_tick;
    QSet<int> m_chosen;
};

} // namespace vq
