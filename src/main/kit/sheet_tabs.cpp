#include "main/kit/sheet_tabs.h"

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

namespace vq {

void openTabPages(ui::Tab *tab, std::initializer_list<TabPageSpec> pages)
{
    for (const TabPageSpec &p : pages) {
        auto *page = new ui::UserObject(tab, QString::fromLatin1(p.name));
        page->setObjectName(QString::fromLatin1(p.name));
        page->setText(QString::fromUtf8(p.text));
        page->setPictureName(QString::fromLatin1(p.picture));
        tab->openTab(page);
        *p.page = page;
    }
}

void forwardRecordCommands(ui::Window *sheet, ui::DwControl *const *current)
{
    for (const char *e : {"ue_action_new", "ue_action_save", "ue_action_del", "ue_action_refresh", "ue_action_query"})
        sheet->replace(QString::fromLatin1(e), [current, e] {
            if (*current)
                (*current)->trigger(QString::fromLatin1(e));
        });
    auto edit = [sheet, current](const char *event, const char *pageEvent, bool readOnly) {
        sheet->replace(QString::fromLatin1(event), [current, pageEvent, readOnly] {
            if (!*current)
                return;
            (*current)->setReadOnly(readOnly);
            (*current)->trigger(QString::fromLatin1(pageEvent));
        });
    };
    edit("ue_action_openedit", "ue_action_OpenEdit", false);
    edit("ue_action_closeedit", "ue_action_CloseEdit", true);
}

} // namespace vq
