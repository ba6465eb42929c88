#include "syslib/templates/w_wztz.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/core/Message.h"
#include "runtime/core/Paths.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/templates/uo_tdset.h"

#include <QFile>

namespace vq {

w_wztz::w_wztz() : ui::Window(QStringLiteral("w_wztz"), ui::WindowType::Response)
{
    setTitle(QStringLiteral("套打位置调整"));
    typedWorkOptOut(this, "each page is stored by its own save; 关闭, Esc and the close box drop unsaved moves");
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(3397, 2264);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&X)"));
    cb_1->setPosition(2766, 2044, 402, 84);
    cb_1->setCancelButton(true);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(9, 0, 3333, 2028);
    tab_1->setFocusPolicy(Qt::ClickFocus);

    // Esc on the window or its tab strip reaches the cancel button.
    cb_1->on(QStringLiteral("clicked"), [this] { close(); });
    replace(QStringLiteral("open"), [this] { open(); });
}

QString w_wztz::libraryPath(const QString &workpath)
{
    const QString last = workpath.right(1).trimmed();
    if (last == QLatin1String("\\") || last == QLatin1String("/"))
        return workpath + QStringLiteral("vqwy_td.pbl");
    return workpath + QStringLiteral("\\vqwy_td.pbl");
}

void w_wztz::open()
{
    setIcon(QStringLiteral("bmp\\vq2.ico"));
    const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
    is_tdbm = parm.s.value(1);
    is_yzmc = parm.s.value(2);

    QVariant flag = 0;
    {
        QVariantList row;
        if (sqlca().selectInto(QStringLiteral("select fdb_dyfs from tb_gy_tdmc where fds_tdbm = ?"), {is_tdbm}, row) == 0 && !row.isEmpty())
            flag = row.value(0);
    }
    const bool fromLibrary = !flag.isNull() && flag.toInt() == 0;
    is_pbl = libraryPath(gs_workpath);
    if (!QFile::exists(normalizeSeparators(is_pbl))) {
        ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("文件") + is_pbl + QStringLiteral("不存在\r\n不能调整打印位置!"));
        close();
        return;
    }
    // A damaged file is told as a missing one is, rather than opening blank pages: checked whole,
    // for a page damaged in the middle reads as sound until it is reached.
    QString why;
    QStringList entries;
    if (dw::libraryWhole(is_pbl, &why))
        entries = dw::libraryEntries(is_pbl, &why);
    if (!why.isEmpty()) {
        damaged(why);
        return;
    }

    struct Page { QString name, layout, type; };
    QList<Page> pages;
    {
        auto c = sqlca().open(QStringLiteral("select fds_ys, fds_sjck, fdb_yzlx from tb_gy_tdyz "
                                             "where fds_tdbm = ? and fds_yzmc = ? order by fdn_szym"),
                              {is_tdbm, is_yzmc});
        while (c && c->fetch() == 0)
            pages.append({c->value(0).toString(), c->value(1).toString(), c->value(2).toString()});
    }
    int counter = 0;
    for (const Page &p : pages) {
        ++counter;
        auto *page = static_cast<uo_tdset *>(tab_1->openTab(QStringLiteral("uo_tdset"), counter));
        uo_tdset_last = page;
        QString syntax;
        if (fromLibrary) {
            // An entry the library lacks opens blank, as before; one it holds and cannot give is damage.
            syntax = dw::libraryExport(is_pbl, p.layout, &why);
            if (!why.isEmpty() && entries.contains(p.layout.trimmed(), Qt::CaseInsensitive)) {
                damaged(why);
                return;
            }
        } else {
            const QVariant blob = sqlca().selectValue(QStringLiteral("select fdt_tdyf from tb_gy_tdyz "
                                                                     "where fds_tdbm = ? and fds_ys = ? and fds_yzmc = ?"),
                                                      {is_tdbm, p.name, is_yzmc});
            if (!blob.isNull())
                syntax = text::fromCp936(blob.toByteArray());
        }
        // A layout that cannot be created is no layout: saving would store the empty canvas.
        page->ib_cl = !syntax.isEmpty() && page->loadLayout(syntax) == 1;
        if (page->ib_cl)
            page->uf_setini(page->dw_1);
        page->uf_zt();
        page->dw_1->show();
        page->sle_dw->setText(p.layout);
        page->sle_bz->setText(p.type);
        page->sle_path->setText(is_pbl);
        page->setText(p.name);
        if (p.type == QLatin1String("2"))
            page->cb_xm->show();
        wf_sz(page);
    }
    if (uo_tdset_last)
        uo_tdset_last->uf_tdfz();
    f_center(this);
    tab_1->selectTab(1);
}

void w_wztz::damaged(const QString &why)
{
    ui::logDatabaseError(QStringLiteral("套打位置调整"), why, is_pbl);
    ui::messageBox(QStringLiteral("信息提示"), damagedText(is_pbl));
    close();
}

QString w_wztz::damagedText(const QString &pbl)
{
    return QStringLiteral("文件") + pbl + QStringLiteral("已损坏\r\n不能调整打印位置!");
}

void w_wztz::wf_sz(uo_tdset *uo_set)
{
    if (is_tdbm != QLatin1String("03"))
        return;
    const QString inUse = sqlca().selectValue(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = '03'")).toString();
    if (!inUse.contains(QStringLiteral("(宽行)")) || inUse != QStringLiteral("成都市购房预售合同(宽行)"))
        return;
    bool number = false;
    uo_set->dw_1->describe(QStringLiteral("fds_hth.width")).toDouble(&number);
    if (!number) {
        uo_set->cbx_2->hide();
        return;
    }
    uo_set->cbx_2->show();
    const QString visible = uo_set->dw_1->describe(QStringLiteral("fds_hth.Visible"));
    uo_set->cbx_2->setChecked(!(visible == QLatin1String("1") || visible.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0));
}

VQ_REGISTER_WINDOW(w_wztz);

} // namespace vq
