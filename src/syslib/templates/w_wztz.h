#pragma once
// "套打位置调整": every page of one sample sheet of a print template (gstru_cs s[1] the template
// code, s[2] the sample sheet), in page order, each in its own page editor loaded from the
// template library file of the work folder or from the page record, as the template keeps them.
// Nothing is saved on closing: each page is saved by its own editor.

#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

#include <QPointer>

namespace vq {

class uo_tdset;

class w_wztz : public ui::Window {
public:
    w_wztz();

    // The template library file in `workpath`, with exactly one separator before its name.
    static QString libraryPath(const QString &workpath);
    // The message of a damaged library file.
    static QString damagedText(const QString &pbl);

    QString is_tdbm;
    QString is_yzmc;
    QString is_pbl;
    // The editor of the last page opened.
    QPointer<uo_tdset> uo_tdset_last;

    ui::Tab *tab_1;
    ui::CommandButton *cb_1;

    void wf_sz(uo_tdset *uo_set);

private:
    void open();
    // Tells the library damaged (the reason logged) and closes.
    void damaged(const QString &why);
};

} // namespace vq
