#pragma once
// The picture holder: one picture from a blob at its own size, centred in the holder when smaller,
// from the top left when not. It never scales, scrolls or touches the database.

#include "runtime/ui/Controls.h"

#include <QByteArray>
#include <QMetaType>

namespace vq {

struct gs_blob {
    QByteArray lb1;   // the picture: an image file's bytes as stored
    QByteArray lb2;
};

class uo_tz : public ui::UserObject {
public:
    uo_tz(QWidget *parent, const gs_blob &parm);

    // Shows another picture; bytes that hold no image leave the one shown.
    void ue_setpic(const QByteArray &ab_pic);
    // Where the picture stands: centred on an axis where it is smaller than the holder, else at 0.
    static QPoint placement(QSize holder, QSize picture);

    ui::Picture *p_1;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void place();
};

} // namespace vq

Q_DECLARE_METATYPE(vq::gs_blob)
