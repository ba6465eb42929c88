#pragma once
// The picture command button of the working windows. Its picture is taken from "bmp\cmd\" under the
// work folder by file name alone, whatever folder the design named. A click first checks the
// operator's function right named by the Tag ("08_07_01"; empty: unguarded); a refused click is
// told to the operator, sets ib_czyqx to false for good, and goes no further: the holder's
// "clicked" script does not run. The super user is never refused.

#include "runtime/ui/Controls.h"

namespace vq {

class uo_cmd_pic : public ui::CommandButton {
public:
    uo_cmd_pic(QWidget *parent, const QString &name, const QString &text = QStringLiteral("None"),
               const QString &picture = QString());

    // The designed picture name becomes gs_workpath + "bmp\cmd\" + its file name.
    void setPictureName(const QString &designed);
    QString pictureName() const { return m_picture; }

    bool ib_czyqx = true;

private:
    // True when the click may go on to the holder's script.
    bool rightCheck();
    QString m_picture;
};

// The picture name a designed one becomes under `workPath`.
QString uo_cmd_pic_path(const QString &workPath, const QString &designed);

} // namespace vq
