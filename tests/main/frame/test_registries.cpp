// The program's registries as every library fills them: a layout the program ships under its own
// resource folder keeps its name against a second registration, which is refused naming both.
#include "support/UiHarness.h"
#include "runtime/dw/DwRegistry.h"

using namespace vq;

namespace {

TEST(ShippedLayouts, ASecondLayoutUnderAShippedNameIsRefusedNamingBoth)
{
    ASSERT_TRUE(dw::hasLayout(QStringLiteral("d_tb_czy_usesys_log")));
    const QString shipped = dw::layoutText(QStringLiteral("d_tb_czy_usesys_log"));
    try {
        dw::registerLayout(QStringLiteral("d_tb_czy_usesys_log"), QStringLiteral("table(column=(type=char(4) name=a ) )"));
        ADD_FAILURE() << "a second layout took a shipped name";
    } catch (const RegistryError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("DataWindow object d_tb_czy_usesys_log is registered twice: "
                                                       "at :/dw/main/d_tb_czy_usesys_log.dw and at "
                                                       "tests/main/frame/test_registries.cpp:")))
            << e.what();
    }
    EXPECT_EQ(dw::layoutText(QStringLiteral("d_tb_czy_usesys_log")), shipped);
}

} // namespace
