#include "reclib/drawings/drawing_store.h"

#include "fun/globals.h"
#include "reclib/drawings/read_file.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/PictureBytes.h"

#include <QFileInfo>

namespace vq {

namespace {

void say(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

std::optional<QByteArray> readTold(const QString &path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        say(QStringLiteral("文件") + path + QStringLiteral("不能完整读出，未保存！"));
        return bytes;
    }
    // Stored, a file that reads as no picture would be a drawing no one can see.
    if (ui::pictureFromBytes(*bytes).isNull()) {
        say(QStringLiteral("文件") + path + QStringLiteral("不是可以显示的图片（BMP、GIF、JPEG、RLE或WMF），未保存！"));
        return std::nullopt;
    }
    return bytes;
}

bool writePicture(Transaction &t, const QString &table, const QString &code, const QByteArray &bytes)
{
    return t.execute(QStringLiteral("update %1 set fdi_tznr = ? where fds_tzbm = ?").arg(table), {bytes, code}) == 0 &&
           t.SQLNRows == 1;
}

} // namespace

QString choosePictureFile()
{
    ui::FileRequest req;
    req.title = QStringLiteral("打开文件");
    req.defaultExtension = QStringLiteral("BMP");
    req.filter = QStringLiteral("位图文件(*.bmp),*.bmp,GIF动画文件,*.gif,") + QStringLiteral("JPG/JPEG格式文件,*.jpg,RLE格式文件,*.rle,") +
                 QStringLiteral("WMF格式文件,*.wmf");
    if (ui::dialogs().fileOpen(req) != 1)
        return QString();
    return req.path;
}

bool storePicture(const QString &table, const QString &code, const QString &path)
{
    const auto bytes = readTold(path);
    if (!bytes)
        return false;
    Transaction &t = sqlca();
    if (writePicture(t, table, code, *bytes) && t.commit() == 0)
        return true;
    t.rollback();
    say(QStringLiteral("保存数据失败...!"));
    return false;
}

bool saveDrawing(ui::DwControl *dw, const QString &table, const CodeSequence &seq, const QString &path)
{
    const int row = std::max(1, dw->getRow());
    Transaction &t = sqlca();
    if (dw->getItemStatus(row, QString()) != dw::ItemStatus::NewModified) {
        // Name and description only.
        if (saveRetrying(t, [&] { return dw->update(true, false) == 1; }) == 0) {
            dw->dataStore()->resetUpdate();
            return true;
        }
        say(QStringLiteral("保存数据失败...!1"));
        return false;
    }
    if (path.isEmpty()) {
        say(QStringLiteral("请选择图纸...1"));
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        say(QStringLiteral("文件") + path + QStringLiteral("不存在"));
        return false;
    }
    const auto bytes = readTold(path);
    if (!bytes)
        return false;
    // Row and picture in one transaction: a failure leaves neither, and the next save draws afresh.
    CodesUsedUp usedUp;
    bool pictureFailed = false;
    const int rc = saveRetrying(t, [&] {
        pictureFailed = false;
        const QString code = nextCode(t, seq, usedUp);
        if (code.isNull())
            return false;
        dw->setItem(row, QStringLiteral("fds_tzbm"), code);
        if (dw->update(true, false) != 1)
            return false;
        pictureFailed = true;
        if (!writePicture(t, table, code, *bytes))
            return false;
        pictureFailed = false;
        return true;
    });
    if (rc == 0) {
        dw->dataStore()->resetUpdate();
        return true;
    }
    dw->setItem(row, QStringLiteral("fds_tzbm"), QVariant());
    if (!usedUp.tell())
        say(pictureFailed ? QStringLiteral("保存数据失败...!2") : QStringLiteral("保存数据失败...!1"));
    return false;
}

} // namespace vq
