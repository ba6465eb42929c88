#include "smslib/notices/sms_controls.h"

#include "rentlib/common/uo_cmd_pic.h"

namespace vq {

void labelledEdit(QWidget *parent, ui::StaticText *&st, ui::SingleLineEdit *&sle, const char *n, const char *label, int y,
                  int labelX, int editX, int editWidth)
{
    st = new ui::StaticText(parent, QStringLiteral("st_%1").arg(QLatin1String(n)), QString::fromUtf8(label));
    st->setPosition(labelX, y + 8, editX - labelX - 20, 64);
    st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sle = new ui::SingleLineEdit(parent, QStringLiteral("sle_%1").arg(QLatin1String(n)));
    sle->setPosition(editX, y, editWidth, 80);
}

uo_cmd_pic *pictureButton(QWidget *parent, const char *name, const char *caption, const char *picture, int x, int y,
                          int width, int height)
{
    auto *b = new uo_cmd_pic(parent, QString::fromLatin1(name), QString::fromUtf8(caption));
    b->setPictureName(QString::fromLatin1(picture));
    b->setPosition(x, y, width, height);
    return b;
}

} // namespace vq
