#pragma once
// "物业数据传输处理": the download of the central database's shared tables into the site and the
// full or incremental upload of the site's own rows to the centre, table by table after the
// catalogue tb_gy_systable, over the destination connection i_dst kept while the window is open.

#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

#include <QDateTime>
#include <memory>

namespace vq {

class w_xt_sjsc : public ui::Window {
    Q_OBJECT
public:
    w_xt_sjsc();
    ~w_xt_sjsc() override;

    // 1 when i_dst is connected (already or now); -1 after telling the operator why not.
    int wf_connect();

    std::unique_ptr<Transaction> i_dst;
    QString is_ywdbm;
    QString is_ini = QStringLiteral("sjsc.ini");
    QDateTime idt_last;

    ui::GroupBox *gb_1 = nullptr, *gb_2 = nullptr;
    ui::RadioButton *rb_11 = nullptr, *rb_12 = nullptr, *rb_20 = nullptr, *rb_21 = nullptr, *rb_22 = nullptr, *rb_23 = nullptr;
    ui::Picture *p_1 = nullptr;
    ui::StaticText *st_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr, *cb_2 = nullptr, *cb_3 = nullptr, *cb_4 = nullptr;

    bool running() const { return m_running; }

private:
    void opened();
    void settings();
    void download();
    void upload();
    // A transfer under way: the buttons off and closing refused until it ends.
    void setRunning(bool on);
    bool m_running = false;
};

} // namespace vq
