// The popup menu of record operations that lists open with the right mouse button. It holds no
// logic: a chosen item leaves its word in message().StringParm, which the owner reads when the
// popup has returned (the owner empties it before each popup).
#include "runtime/core/Message.h"
#include "runtime/ui/Menu.h"

namespace vq {

class m_keymenu : public ui::Menu {
public:
    m_keymenu() : ui::Menu(QStringLiteral("m_keymenu"))
    {
        ui::MenuItem *m_a1 = addItem(QStringLiteral("m_a1"), QStringLiteral("a1"));
        struct Entry { const char *name; QString text; const char *word; };
        const Entry entries[] = {
            {"m_add", QStringLiteral("&A.新增"), "add"},         {"m_edit", QStringLiteral("&E.修改"), "edit"},
            {"m_del", QStringLiteral("&D.删除"), "del"},         {"m_-1", QStringLiteral("-"), nullptr},
            {"m_retrieve", QStringLiteral("&R.刷新"), "retrieve"}, {"m_find", QStringLiteral("&F.查找"), "find"},
            {"m_-2", QStringLiteral("-"), nullptr},              {"m_export", QStringLiteral("&X.导出"), "export"},
            {"m_print", QStringLiteral("&P.打印"), "print"},
        };
        for (const Entry &e : entries) {
            const QString name = QString::fromLatin1(e.name);
            if (!e.word) {
                m_a1->addSeparator(name);
                continue;
            }
            ui::MenuItem *item = m_a1->addItem(name, e.text);
            item->on(QStringLiteral("clicked"), [word = QString::fromLatin1(e.word)] { message().StringParm = word; });
        }
    }
};

static const bool m_keymenu_registered = ui::registerMenu(QStringLiteral("m_keymenu"), [] { return new m_keymenu; });

} // namespace vq
