#pragma once
// The payment-notice designer as the clerk reaches it: "缴款通知单" from the main menu (its query
// dialog cancelled), then "设计缴款单", on a copy of the shipped template library file.

#include "NoticeFixture.h"

#include "finlib/designer/w_jktzd.h"
#include "finlib/notices/w_jktzd_dy.h"
#include "runtime/ui/DwControl.h"

#include <QFile>

namespace vq::test {

class DesignerDb : public NoticeDb {
protected:
    void SetUp() override
    {
        NoticeDb::SetUp();
        createNoticeView();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), library()));
        QFile::setPermissions(library(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString library() const { return workDir() + QStringLiteral("vqwy_td.pbl"); }

    // The notice window, its dialog cancelled.
    w_jktzd_dy *notices()
    {
        if (!frame && !loginClerk())
            return nullptr;
        responder.onWindow(QStringLiteral("w_jktzd_query"), [](ui::Window *q) { click(q, QStringLiteral("cb_2")); });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_缴款通知单")));
        processEvents();
        return qobject_cast<w_jktzd_dy *>(ui::findOpenWindow(QStringLiteral("w_jktzd_dy")));
    }
    // The designer opened from the notice window's "设计缴款单"; null when it did not stay open.
    w_jktzd *designer()
    {
        w_jktzd_dy *n = notices();
        if (!n)
            return nullptr;
        EXPECT_TRUE(chooseMenu(n, QStringLiteral("m_sj")));
        processEvents();
        return qobject_cast<w_jktzd *>(ui::findOpenWindow(QStringLiteral("w_jktzd")));
    }
};

} // namespace vq::test
