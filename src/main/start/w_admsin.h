#pragma once
// The first-run set-up: creates the super user "00000000" (login number "GUEST") with the
// password typed twice. Closing it while the super user is still missing ends the program.

#include "runtime/ui/Window.h"

namespace vq::ui {
class SingleLineEdit;
}

namespace vq {

class w_admsin : public ui::Window {
    Q_OBJECT
public:
    w_admsin();

    // Whether tb_gy_czyb holds the super user's code; a failed read answers false.
    static bool superUserExists();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void passwordEntered();
    void confirmationEntered();
    void save();

    ui::SingleLineEdit *sle_2;
    ui::SingleLineEdit *sle_3;
    QString is_pass;
};

} // namespace vq
