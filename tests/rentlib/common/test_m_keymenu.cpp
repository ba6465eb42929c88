// The keyboard popup menu: the chosen item's word reaches the owner in the message object's
// string parameter; a dismissed popup leaves it empty.
#include "runtime/core/Message.h"
#include "runtime/ui/Menu.h"
#include "support/UiHarness.h"

#include <memory>

using namespace vq;

namespace {

class KeyMenu : public vq::test::UiTest {};

TEST_F(KeyMenu, TheChosenItemsWordReachesTheOwner)
{
    struct Case { const char *name; QString item; QString word; };
    const Case cases[] = {
        {"add", QStringLiteral("m_add"), QStringLiteral("add")},
        {"edit", QStringLiteral("m_edit"), QStringLiteral("edit")},
        {"delete", QStringLiteral("m_del"), QStringLiteral("del")},
        {"refresh", QStringLiteral("m_retrieve"), QStringLiteral("retrieve")},
        {"find", QStringLiteral("m_find"), QStringLiteral("find")},
        {"export", QStringLiteral("m_export"), QStringLiteral("export")},
        {"print", QStringLiteral("m_print"), QStringLiteral("print")},
        {"dismissed", QString(), QString()},
        {"a separator", QStringLiteral("m_-1"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ui::Menu> menu(ui::createMenu(QStringLiteral("m_keymenu")));
        ASSERT_TRUE(menu);
        ui::MenuItem *m_a1 = menu->item(QStringLiteral("m_a1"));
        ASSERT_TRUE(m_a1);
        message().StringParm = QStringLiteral("");
        responder.answerPopup(c.item);
        menu->popup(QPoint(10, 10), m_a1);
        EXPECT_EQ(message().StringParm, c.word.isNull() ? QStringLiteral("") : c.word);
    }
    std::unique_ptr<ui::Menu> menu(ui::createMenu(QStringLiteral("m_keymenu")));
    QStringList texts;
    for (ui::MenuItem *i : menu->item(QStringLiteral("m_a1"))->items())
        texts << i->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&A.新增"), QStringLiteral("&E.修改"), QStringLiteral("&D.删除"),
                                  QStringLiteral("-"), QStringLiteral("&R.刷新"), QStringLiteral("&F.查找"),
                                  QStringLiteral("-"), QStringLiteral("&X.导出"), QStringLiteral("&P.打印")}));
}

} // namespace
