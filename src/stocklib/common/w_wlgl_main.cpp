#include "stocklib/common/w_wlgl_main.h"

#include "fun/globals.h"
#include "main/kit/mainwindow.h"
#include "main/kit/save_question.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Paths.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Units.h"
#include "runtime/ui/Window.h"

#include <QFont>

namespace vq {

namespace {

struct Target {
    const char *window;
    enum Parm { None, Frame, Zero, One } parm;
};

// By tag "1" to "18".
const Target kTargets[] = {
    {"w_zl_ckwh", Target::None},       {"w_zl_gyswh", Target::None},     {"w_zl_pzflwh", Target::None},
    {"w_zl_wlmlwh", Target::None},     {"w_rck_jzrk", Target::None},     {"w_rck_cgrk", Target::Frame},
    {"w_rck_thck", Target::None},      {"w_rck_zlck", Target::None},     {"w_rck_zltk", Target::None},
    {"w_rck_rckdcx", Target::None},    {"w_rck_llrckmxcx", Target::None}, {"w_kcgl_wlbs", Target::None},
    {"w_kcgl_kcpd", Target::None},     {"w_kcgl_kcb", Target::Frame},    {"w_kcgl_rcklxz", Target::None},
    {"w_cw_rckhzcx", Target::Zero},    {"w_cw_rckhzcx", Target::One},    {"w_cw_wltz", Target::None},
};

bool isChartObject(const QString &name, const QString &kind)
{
    return (kind == QLatin1String("text") && name.startsWith(QLatin1String("tmk")))
           || (kind == QLatin1String("bitmap") && name.startsWith(QLatin1String("mk")));
}

} // namespace

w_wlgl_main::w_wlgl_main() : ui::wroot_sheet(QStringLiteral("w_wlgl_main"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("物料管理"));
    typedWorkOptOut(this, "a page of choices: the typing is done in the sheets it opens");
    setSize(3090, 1780);
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setGeometry(ui::units::toPixels(18, 16, 3040, 1660));
    dw_1->setFrameStyle(QFrame::NoFrame);
    dw_1->setDataObject(QStringLiteral("d_wlgl_main"));
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setFont(QFont(QStringLiteral("楷体_GB2312"), 9));
    st_1->setPosition(18, 1690, 1200, 56);

    // The pictures are files of the work folder.
    dw_1->insertRow(0);
    for (int n = 1; n <= 18; ++n) {
        const QString pic = QStringLiteral("mk_%1").arg(n);
        const QString stored = dw_1->describe(pic + QStringLiteral(".Filename"));
        dw_1->modify(pic + QStringLiteral(".Filename='") + workPath(gs_workpath, stored) + QLatin1Char('\''));
    }

    dw_1->on(QStringLiteral("mousemove"), [this] { hover(dw_1->getObjectAtPointer().section(QLatin1Char('\t'), 0, 0)); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) { clicked(a.value(3).toString()); });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
    });
}

QString w_wlgl_main::kindOf(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    const QString kind = dw_1->describe(name + QStringLiteral(".type"));
    return kind == QLatin1String("!") || kind == QLatin1String("?") ? QString() : kind;
}

void w_wlgl_main::setCaption(const QString &caption, bool highlighted)
{
    dw_1->modify(caption + (highlighted ? QStringLiteral(".font.weight = 700") : QStringLiteral(".font.weight = 400")));
    // Blue is red 0, green 0, blue 255 as one number.
    dw_1->modify(caption + (highlighted ? QStringLiteral(".Color = %1").arg(255 * 65536) : QStringLiteral(".Color = 0")));
}

void w_wlgl_main::hover(const QString &name)
{
    if (name == is_col)
        return;
    const QString kind = kindOf(name);
    QString caption;
    if (kind == QLatin1String("text"))
        caption = name;
    else if (kind == QLatin1String("bitmap") && name.startsWith(QLatin1String("mk")))
        caption = QLatin1Char('t') + name;
    // From a caption onto its own picture.
    if (caption == is_col)
        return;
    if (isChartObject(name, kind)) {
        setCaption(caption, true);
        if (!is_col.isEmpty()) {
            if (kindOf(is_col) == QLatin1String("text")) {
                setCaption(is_col, false);
            } else {
                const QString before = QLatin1Char('t') + is_col;
                // From a picture onto its own caption.
                if (before == caption)
                    return;
                setCaption(before, false);
            }
        }
        is_col = name;
        return;
    }
    if (is_col.startsWith(QLatin1String("tmk")))
        setCaption(is_col, false);
    else if (is_col.startsWith(QLatin1String("mk")))
        setCaption(QStringLiteral("tmk_") + is_col.mid(3), false);
    is_col.clear();
}

void w_wlgl_main::clicked(const QString &name)
{
    if (!isChartObject(name, kindOf(name)))
        return;
    const QString tag = dw_1->describe(name + QStringLiteral(".Tag"));
    for (int n = 1; n <= 18; ++n) {
        if (tag != QString::number(n))
            continue;
        const Target &t = kTargets[n - 1];
        const QString window = QString::fromLatin1(t.window);
        if (!windowProvided(window))
            return;
        // The page is modal: standing, it would keep the operator from the window it opens. It
        // goes first, so that window belongs to the frame; the menu brings the page back.
        close();
        switch (t.parm) {
        case Target::None:
            ui::openSheet(window);
            break;
        case Target::Frame:
            ui::openSheet(window, QVariant::fromValue<QObject *>(mainwindow.data()));
            break;
        case Target::Zero:
            ui::openSheet(window, 0);
            break;
        case Target::One:
            ui::openSheet(window, 1);
            break;
        }
        return;
    }
}

VQ_REGISTER_WINDOW(w_wlgl_main);

} // namespace vq
