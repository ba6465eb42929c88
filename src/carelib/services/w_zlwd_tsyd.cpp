#include "carelib/services/w_zlwd_tsyd.h"

#include "main/kit/save_question.h"

#include "carelib/services/service_common.h"
#include "fun/forms/f_center.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

#include <QRegularExpression>

namespace vq {

using namespace service;

namespace {

// The bytes a char(n) column holds; 0 when the column is not of that type.
int widthOf(ui::DwControl *dw, const QString &column)
{
    static const QRegularExpression kChar(QStringLiteral("^char\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kChar.match(dw->describe(column + QStringLiteral(".ColType")).trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

w_zlwd_tsyd::w_zlwd_tsyd() : ui::wroot_sheet(QStringLiteral("w_zlwd_tsyd"), ui::WindowType::Response)
{
    declarePicker(this, "the agreement text is handed back to the opener");
    setTitle(QStringLiteral("特殊约定详情信息"));
    setSize(2354, 1504);
    setMenuClassName(QString());
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1783, 1236, 402, 84);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&Y)"));
    cb_1->setPosition(1358, 1236, 402, 84);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(27, 12, 2249, 1200);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("特殊约定详情信息"));
    tab_1->openTab(tabpage_1);
    tab_1->selectTab(1);
    mle_1 = new ui::MultiLineEdit(tabpage_1, QStringLiteral("mle_1"));
    mle_1->setPosition(69, 32, 2117, 1016);
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mle_1->raise();
    setTabOrder(mle_1, tab_1);
    setTabOrder(tab_1, cb_1);
    setTabOrder(cb_1, cb_2);
    cb_1->on(QStringLiteral("clicked"), [this] { writeBack(); });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_zlwd_tsyd::opened()
{
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        istru_cs = message().PowerObjectParm.value<gstru_cs>();
    ui::DwControl *dw = istru_cs.dw.value(1);
    const QString column = istru_cs.s.value(1);
    const int row = dw ? dw->getRow() : 0;
    mle_1->setText(row > 0 ? dw->dataStore()->getItemString(row, column) : QString());
    const QString caption = istru_cs.s.value(2);
    setTitle(caption);
    tabpage_1->setText(caption);
    tab_1->refreshPage(tabpage_1);
    // Display only for any whole part other than 0: 0.6 stays editable.
    if (istru_cs.d.size() >= 2 && long(istru_cs.d.value(2)) != 0) {
        mle_1->setReadOnly(true);
        cb_1->setEnabled(false);
    }
    f_center(this);
    mle_1->setFocus();
}

void w_zlwd_tsyd::writeBack()
{
    ui::DwControl *dw = istru_cs.dw.value(1);
    const QString column = istru_cs.s.value(1);
    const int row = dw ? dw->getRow() : 0;
    if (row < 1) {
        close();
        return;
    }
    // An empty box is written as empty text, never null.
    const QString text = mle_1->text().isNull() ? QStringLiteral("") : mle_1->text();
    const int width = widthOf(dw, column);
    if (width > 0 && text::len(text) > width) {
        say(QStringLiteral("内容不能超过") + QString::number(width) + QStringLiteral("个字节！"));
        mle_1->setFocus();
        return;
    }
    dw->dataStore()->setItem(row, column, text);
    dw->trigger(QStringLiteral("editchanged"), {row, column, text});
    close();
}

VQ_REGISTER_WINDOW(w_zlwd_tsyd);

} // namespace vq
