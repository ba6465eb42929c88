// The backup of the whole database into a file the operator names.
#include "fun/globals.h"
#include "main/maintenance/copy_dialog.h"
#include "runtime/db/Backup.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

#include <QFileInfo>

namespace vq {

class w_backup : public copy_dialog {
    Q_OBJECT
public:
    w_backup()
        : copy_dialog(QStringLiteral("w_backup"),
                      {QStringLiteral("数据备份窗口"), QStringLiteral("数据备份"), QStringLiteral("数据备份"),
                       {QStringLiteral("st_2"), QStringLiteral("st_3"), QStringLiteral("st_4")},
                       {QStringLiteral("将系统数据备份到硬盘或软盘上。由于操作错误或"),
                        QStringLiteral("机器硬件故障等原因，数据可能被破坏，所以建议定期"), QStringLiteral("进行备份。")},
                       QStringLiteral("st_1"), QStringLiteral("请在备份前关闭其他工作站"), QStringLiteral("备份(&C)")},
                      1650)
    {
        cb_ok->on(QStringLiteral("clicked"), [this] { backup(); });
    }

private:
    void backup()
    {
        ui::FileRequest r;
        r.title = QStringLiteral("Select File");
        r.filter = QStringLiteral("Dmp Files (*.DMP),*.DMP");
        r.defaultExtension = QStringLiteral("DMP");
        if (ui::dialogs().fileSave(r) != 1 || r.path.isEmpty())
            return;
        QString backpath = r.path;
        // A name typed without an extension is one the restore's filter lists.
        if (QFileInfo(backpath).suffix().isEmpty())
            backpath += QStringLiteral(".DMP");
        BackupOutcome out;
        {
            ui::WaitCursor wait;
            out = backupDatabase(sqlca(), backpath);
        }
        switch (out.result) {
        case BackupResult::NoTarget:
            ui::logDatabaseError(QStringLiteral("数据备份"), out.detail, backpath);
            ui::messageBox(QStringLiteral("提示"), QStringLiteral("创建备份设备失败!"));
            break;
        case BackupResult::Failed:
            ui::logDatabaseError(QStringLiteral("数据备份"), out.detail, backpath);
            ui::messageBox(QStringLiteral("提示"), QStringLiteral("备份数据库失败!"));
            break;
        case BackupResult::Done:
            ui::messageBox(QStringLiteral("提示"), QStringLiteral("数据备份成功!"));
            break;
        }
    }
};

VQ_REGISTER_WINDOW(w_backup);

} // namespace vq

#include "w_backup.moc"
