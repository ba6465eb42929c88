#include "reclib/drawings/uo_tz.h"

#include <QPalette>

namespace vq {

uo_tz::uo_tz(QWidget *parent, const gs_blob &parm) : ui::UserObject(parent, QStringLiteral("uo_tz"))
{
    setText(QStringLiteral("none"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setPosition(0, 0, 2331, 1876);
    p_1 = new ui::PictureLink(this, QStringLiteral("p_1"), QString());
    p_1->setPosition(0, 4, 2267, 1816);
    p_1->setFocusPolicy(Qt::NoFocus);
    ue_setpic(parm.lb1);
}

QPoint uo_tz::placement(QSize holder, QSize picture)
{
    const auto axis = [](int room, int size) { return size >= room ? 0 : static_cast<int>(room * 0.5 - size * 0.5); };
    return {axis(holder.width(), picture.width()), axis(holder.height(), picture.height())};
}

void uo_tz::ue_setpic(const QByteArray &ab_pic)
{
    p_1->setPicture(ab_pic);
    place();
}

void uo_tz::place()
{
    p_1->move(placement(size(), p_1->size()));
}

// The tab control sizes its page: the picture keeps its place in the page as shown.
void uo_tz::resizeEvent(QResizeEvent *e)
{
    ui::UserObject::resizeEvent(e);
    place();
}

} // namespace vq
