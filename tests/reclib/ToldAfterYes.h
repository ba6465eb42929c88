#pragma once
// A dialog whose save tells its outcome in a box ("保存成功!"), driven by driveDeclaredSave, which
// scripts only the close's question: just before the driver scripts its last Yes (after its second
// typing where no right guards the save, else after the refused Yes has been read back), the Yes
// is scripted here, and while the question stands the driver's own answer gives way to the save's
// telling. Every earlier answer stays the driver's.

#include "support/DeclaredSaves.h"
#include "support/Responder.h"

#include <memory>

namespace vq::test {

inline DeclaredSaveCase toldAfterYes(Responder &responder, DeclaredSaveCase c, const QString &told)
{
    const QString question = c.question.isEmpty() ? QStringLiteral("有数据未存盘") : c.question;
    auto arm = [&responder, question, told] {
        responder.answer(1, question, [&responder, told] {
            responder.clear();
            responder.answer(1, told);
        });
    };
    const bool guarded = !c.saveRight.isEmpty();
    auto typed = std::make_shared<int>(0);
    auto read = std::make_shared<int>(0);
    c.type = [type = c.type, typed, guarded, arm](ui::Window *w) {
        type(w);
        if (!guarded && ++*typed == 2)
            arm();
    };
    // Read before anything, after Cancel, after No, after the refused Yes, after the last Yes.
    c.stored = [stored = c.stored, read, guarded, arm] {
        const QString now = stored();
        if (guarded && ++*read == 4)
            arm();
        return now;
    };
    return c;
}

} // namespace vq::test
