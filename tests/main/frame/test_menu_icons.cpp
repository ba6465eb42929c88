// The stock pictures of the program's menus are icons of the desktop's icon theme, found without a
// desktop session too, each chosen by what its item does.
#include "runtime/ui/Menu.h"
#include "runtime/ui/StockPictures.h"
#include "support/UiHarness.h"

#include <QAction>

using namespace vq::ui;

namespace {

void collectItems(MenuItem *from, QList<MenuItem *> &out)
{
    for (MenuItem *i : from->items()) {
        out << i;
        collectItems(i, out);
    }
}

class MenuIcons : public vq::test::UiTest {};

TEST_F(MenuIcons, EveryStockPictureOfTheMenusIsAThemeIcon)
{
    int checked = 0;
    for (const char *className : {"m_frame", "m_work", "m_work_query"}) {
        std::unique_ptr<Menu> menu(createMenu(QString::fromLatin1(className)));
        QList<MenuItem *> items;
        collectItems(menu.get(), items);
        for (MenuItem *i : items) {
            const QString picture = i->toolbarPicture();
            if (!isStockPicture(picture))
                continue;
            ++checked;
            const std::string where = std::string(className) + "." + i->objectName().toStdString() + " " + picture.toStdString();
            const QString themed = stockThemeIconName(picture);
            ASSERT_FALSE(themed.isEmpty()) << where << " has no theme icon";
            const QIcon icon = pictureIcon(picture);
            EXPECT_FALSE(icon.isNull()) << where;
            EXPECT_EQ(icon.name(), themed) << where;
            EXPECT_FALSE(icon.pixmap(24, 24).isNull()) << where;
            EXPECT_EQ(i->toolbarAction()->icon().name(), themed) << where << " on its toolbar button";
        }
    }
    EXPECT_GE(checked, 20);
    EXPECT_EQ(QIcon::themeName(), QString::fromLatin1(iconThemeName));
}

TEST_F(MenuIcons, TheThemeIconFollowsWhatTheItemDoes)
{
    struct Case { const char *picture; const char *icon; };
    for (const Case &c : {Case{"Save!", "document-save"}, Case{"Print!", "document-print"},
                          Case{"Preview!", "document-print-preview"}, Case{"VCRFirst!", "go-first"},
                          Case{"VCRPrior!", "go-previous"}, Case{"VCRNext!", "go-next"}, Case{"VCRLast!", "go-last"},
                          Case{"SelectScript!", "list-add"}, Case{"Clear!", "edit-delete"},
                          Case{"Custom072!", "accessories-text-editor"}, Case{"Find!", "edit-find"},
                          Case{"Retrieve!", "view-refresh"}, Case{"Help!", "help-browser"},
                          Case{"Exit!", "application-exit"}}) {
        EXPECT_EQ(stockThemeIconName(QString::fromLatin1(c.picture)), QString::fromLatin1(c.icon)) << c.picture;
        EXPECT_FALSE(stockThemeIcon(QString::fromLatin1(c.picture)).isNull()) << c.picture;
    }
    // A picture no theme icon fits keeps its drawn tile; a file name is no stock picture.
    EXPECT_TRUE(stockThemeIconName(QStringLiteral("Custom035!")).isEmpty());
    EXPECT_FALSE(pictureIcon(QStringLiteral("Custom035!")).isNull());
    EXPECT_TRUE(stockThemeIconName(QStringLiteral("bmp\\save.ico")).isEmpty());
}

} // namespace
