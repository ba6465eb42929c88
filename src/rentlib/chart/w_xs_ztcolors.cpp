// The colour of one room state: the legend box's colour in the picker, answered as a colour number,
// or -1 when the operator leaves without one.
#include "fun/globals.h"

#include "main/kit/save_question.h"
#include "rentlib/chart/w_xs_twzx.h"
#include "rentlib/common/u_color_selection.h"
#include "rentlib/common/w_center.h"

namespace vq {

namespace {

class w_xs_ztcolors : public w_center {
public:
    w_xs_ztcolors() : w_center(QStringLiteral("w_xs_ztcolors"), ui::WindowType::Response)
    {
        declarePicker(this, "the colour chosen is handed back to the opener");
        setTitle(QStringLiteral("图文咨询--颜色修改"));
        setSize(1330, 700);
        setFixedSize(size());
        gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
        gb_1->setPosition(30, 20, 860, 600);
        uo_back_color = new u_color_selection(gb_1);
        uo_back_color->setObjectName(QStringLiteral("uo_back_color"));
        uo_back_color->move(ui::units::toPixelsX(40), ui::units::toPixelsY(90));
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&Y)"));
        cb_1->setPosition(980, 60, 300, 100);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(980, 200, 300, 100);
        setTabOrder(cb_2, cb_1);
        setTabOrder(cb_1, uo_back_color);

        on(QStringLiteral("open"), [this] {
            auto *chart = dynamic_cast<w_xs_twzx *>(ui::findOpenWindow(QStringLiteral("w_xs_twzx")));
            if (!chart || !chart->ist_1)
                return;
            ist_1 = chart->ist_1;
            gb_1->setTitle((chart->ist_2 ? chart->ist_2->text() : QString()) + QStringLiteral("显示颜色"));
            uo_back_color->uf_set_rgb(ist_1->backColor());
        });
        cb_1->on(QStringLiteral("clicked"), [this] { answer(uo_back_color->uf_get_rgb()); });
        cb_2->on(QStringLiteral("clicked"), [this] { answer(-1); });
        // The close box answers as leaving does.
        on(QStringLiteral("close"), [this] {
            if (!m_answered)
                ui::putIntoMessage(double(-1));
        });
    }

    ChartLegendText *ist_1 = nullptr;
    ui::GroupBox *gb_1;
    u_color_selection *uo_back_color;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

private:
    void answer(long rgb)
    {
        m_answered = true;
        closeWithReturn(double(rgb));
    }
    bool m_answered = false;
};

} // namespace

VQ_REGISTER_WINDOW(w_xs_ztcolors);

} // namespace vq
