#include "syslib/printing/m_print.h"

#include "runtime/core/Message.h"
#include "runtime/ui/Window.h"

namespace vq {

namespace {

QPointer<m_print> &lastCreated()
{
    static QPointer<m_print> menu;
    return menu;
}

struct ItemSpec {
    const char *name;
    QString label;
    QKeySequence key;
    QString caption;      // shortcut caption after the tab
    QString microHelp;
    const char *picture;
    QString toolbarText;
    bool space;
    const char *event;    // null: a separator, or the exit item
};

QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

} // namespace

m_print *m_print::last() { return lastCreated(); }

m_print::m_print() : ui::Menu(QStringLiteral("m_print"))
{
    lastCreated() = this;
    setHiddenItemsTakeNoKeys(true);
    m_edit = addItem(QStringLiteral("m_edit"), QStringLiteral("(&E)编辑"));
    const ItemSpec items[] = {
        {"m_js", QStringLiteral("数据检索"), {}, {}, QStringLiteral("数据检索"), "retrieve!", QStringLiteral("数据检索"), false, "ue_retrieve"},
        {"m_cx", QStringLiteral("条件查询     "), ctrl(Qt::Key_F), QStringLiteral("Ctrl+F"), QStringLiteral("条件查询"), "query!",
         QStringLiteral("条件查询"), true, "ue_query"},
        {"m_zdxz", QStringLiteral("字段选择"), ctrl(Qt::Key_M), QStringLiteral("Ctrl+M"), QStringLiteral("字段选择"), "ArrangeIcons!",
         QStringLiteral("字段选择"), true, "ue_zdxz"},
        {"m_尺寸保存", QStringLiteral("尺寸保存"), ctrl(Qt::Key_S), QStringLiteral("Ctrl+S"), {}, "Save!", {}, false, "ue_save"},
        {"m_报表表头", QStringLiteral("更改表头"), ctrl(Qt::Key_R), QStringLiteral("Ctrl+R"), {}, "ComputeToday5!",
         QStringLiteral("更改表头"), false, "ue_title"},
        {"m_-1", QStringLiteral("-"), {}, {}, {}, "", {}, false, nullptr},
        {"m_dc", QStringLiteral("导出结果"), ctrl(Qt::Key_G), QStringLiteral("Ctrl+G"), QStringLiteral("导出EXCEL"), "ArrangeTables!",
         QStringLiteral("导出结果"), true, "ue_dc"},
        {"m_导出dbf", QStringLiteral("导出DBF"), {}, {}, {}, "", {}, false, "ue_dcdbf"},
        {"m_-2", QStringLiteral("-"), {}, {}, {}, "", {}, false, nullptr},
        {"m_yl", QStringLiteral("打印预览"), {}, {}, QStringLiteral("打印预览"), "Preview!", QStringLiteral("打印预览"), true, "ue_dyyl"},
        {"m_sz", QStringLiteral("打印设置"), ctrl(Qt::Key_L), QStringLiteral("Ctrl+L"), {}, "DBAdmin!", QStringLiteral("打印设置"), true,
         "ue_dysz"},
        {"m_dy", QStringLiteral("打印"), ctrl(Qt::Key_P), QStringLiteral("Ctrl+P"), QStringLiteral("打印"), "print!", QStringLiteral("打印"),
         true, "ue_dy"},
        {"m_-", QStringLiteral("-"), {}, {}, {}, "", {}, false, nullptr},
        {"m_gb", QStringLiteral("退出"), ctrl(Qt::Key_Q), QStringLiteral("Ctrl+Q"), {}, "exit!", QStringLiteral("退出"), true, nullptr},
    };
    for (const ItemSpec &e : items) {
        const QString name = QString::fromUtf8(e.name);
        if (e.label == QLatin1String("-")) {
            m_edit->addSeparator(name);
            continue;
        }
        ui::MenuItem *i = m_edit->addItem(name, e.caption.isEmpty() ? e.label : e.label + QLatin1Char('\t') + e.caption);
        i->setShortcut(e.key);
        i->setMicroHelp(e.microHelp);
        i->setToolbarPicture(QString::fromLatin1(e.picture));
        i->setToolbarText(e.toolbarText);
        i->setToolbarSpace(e.space);
        if (e.event) {
            i->on(QStringLiteral("clicked"), [i, event = QString::fromLatin1(e.event)] {
                if (ui::Window *w = i->parentWindow())
                    w->trigger(event);
            });
        } else {
            i->on(QStringLiteral("clicked"), [i] {
                if (ui::Window *w = i->parentWindow())
                    w->close();
            });
        }
    }
    // Retrieval is the opener's business: the item stays out of sight.
    ui::MenuItem *js = m_edit->item(QStringLiteral("m_js"));
    js->setVisible(false);
    js->setToolbarItemVisible(false);

    // The report choice is kept out of sight: an item hands its text to the window through the
    // message object and triggers ue_bbxz, which no window declares.
    m_bbxz = addItem(QStringLiteral("m_bbxz"), QStringLiteral("(&R)报表选择"));
    m_bbxz->setVisible(false);
    for (char c = 'a'; c <= 'l'; ++c) {
        ui::MenuItem *i = m_bbxz->addItem(QStringLiteral("m_") + QLatin1Char(c), QString(QLatin1Char(c)));
        i->setVisible(false);
        i->on(QStringLiteral("clicked"), [i] {
            message().StringParm = i->text();
            if (ui::Window *w = i->parentWindow())
                w->trigger(QStringLiteral("ue_bbxz"));
        });
    }
    m_exit = addItem(QStringLiteral("m_exit"), QStringLiteral("(&X)退出"));
    m_exit->setMicroHelp(QStringLiteral("退出"));
    ui::MenuItem *quit = m_exit->addItem(QStringLiteral("m_慞"), QStringLiteral("退出     \tCtrl+X"));
    quit->setShortcut(ctrl(Qt::Key_X));
    quit->on(QStringLiteral("clicked"), [quit] {
        if (ui::Window *w = quit->parentWindow())
            w->close();
    });
}

static const bool m_print_registered = ui::registerMenu(QStringLiteral("m_print"), [] { return new m_print; });

} // namespace vq
