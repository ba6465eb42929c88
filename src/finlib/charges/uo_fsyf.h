#pragma once
// The month input "发生月份：": a "yyyy-mm" edit whose month the holder reads from is_rq. A key
// pressed in the edit first compares the trimmed text with is_rq: when they differ is_rq takes the
// text and ue_editchanged (scny) is raised, before the key itself is handled; leaving the edit sets
// is_rq to the text as it stands, raising nothing. While the edit holds no whole valid month is_rq
// reads empty, which holders take as no month chosen. Holders preset both with setMonth.

#include "runtime/ui/Controls.h"

namespace vq {

class uo_fsyf : public ui::UserObject {
public:
    explicit uo_fsyf(QWidget *parent);

    QString is_rq;
    ui::StaticText *st_1;
    ui::EditMask *em_1;

    // Shows the month "yyyy-mm" and keeps it in is_rq; raises nothing.
    void setMonth(const QString &as_rq);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ue_keydown();
};

} // namespace vq
