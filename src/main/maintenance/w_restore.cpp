// The restore of the whole database from a backup file.
#include "fun/globals.h"
#include "main/maintenance/copy_dialog.h"
#include "runtime/db/Backup.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

class w_restore : public copy_dialog {
    Q_OBJECT
public:
    w_restore()
        : copy_dialog(QStringLiteral("w_restore"),
                      {QStringLiteral("数据库恢复"), QStringLiteral("数据恢复"), QStringLiteral("数据恢复"),
                       {QStringLiteral("st_3"), QStringLiteral("st_4"), QStringLiteral("st_5")},
                       {QStringLiteral("将备份在硬盘或网络上的数据恢复到系统中。在执行"),
                        QStringLiteral("了恢复操作以后，最近一次备份以后的操作都将会无效。"),
                        QStringLiteral("所以建议在恢复操作以前先做一次数据备份。")},
                       QStringLiteral("st_mess"), QStringLiteral("请在恢复前关闭其他工作站！"), QStringLiteral("确定(&O)")},
                      1800)
    {
        cb_ok->on(QStringLiteral("clicked"), [this] { restore(); });
        // However the window closes, the session goes on with a working connection.
        on(QStringLiteral("close"), [] {
            if (!sqlca().isConnected())
                sqlca().connect();
        });
    }

private:
    static int ask(const QString &title, const QString &text)
    {
        return ui::messageBox(title, text, ui::Icon::Question, ui::Buttons::YesNo, 2);
    }

    void restore()
    {
        if (ask(QStringLiteral("问题"), QStringLiteral("你确定要恢复数据吗?")) != 1)
            return;
        // The default backup folder is the work folder.
        QString folder = gs_workpath.trimmed();
        if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
            folder += u'/';
        const QString defaultPath = folder + QStringLiteral("zoma.dmp");
        ui::FileRequest r;
        r.title = QStringLiteral("选择恢复文件");
        r.path = folder;
        r.filter = QStringLiteral("Dmp Files (*.DMP),*.DMP");
        r.defaultExtension = QStringLiteral("DMP");
        QString path;
        if (ui::dialogs().fileOpen(r) == 1 && !r.path.isEmpty()) {
            path = r.path;
            if (ask(QStringLiteral("警告"), QStringLiteral("\n系统将按路径：") + path + QStringLiteral(" 恢复数据!\n\n\t\t 请 确 定!\n\n")) != 1)
                return;
        } else {
            path = defaultPath;
            if (ask(QStringLiteral("警告"), QStringLiteral("\n系统将按其默认路径恢复数据!\n\n\t 请 确 定!\n\n")) != 1)
                return;
        }
        status->setText(QStringLiteral("数据正在恢复，请等候……"));
        RestoreOutcome out;
        {
            ui::WaitCursor wait;
            out = restoreDatabase(sqlca(), path);
        }
        if (out.result != RestoreResult::Done) {
            ui::logDatabaseError(QStringLiteral("数据恢复"), out.detail, path);
            ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("备份数据恢复失败,可能没有关闭其他工作站或者路径错误！\n\n原因：%1\n文件：%2")
                                                         .arg(restoreReason(out.result), path));
            status->setText(QStringLiteral("备份数据恢复失败!"));
            return;
        }
        status->setText(QStringLiteral("备份数据恢复成功!"));
        ui::messageBox(gs_ts, QStringLiteral("备份数据恢复成功!"));
        close();
    }
};

VQ_REGISTER_WINDOW(w_restore);

} // namespace vq

#include "w_restore.moc"
