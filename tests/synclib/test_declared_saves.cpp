// Every dialog of this library that declares a save is driven through every answer at its close
// (the test's name is the library's: one name per test across the test programs).
#include "support/DeclaredSaves.h"
#include "support/UiHarness.h"

namespace {

class DeclaredSavesDb : public vq::test::UiDbTest {};

TEST_F(DeclaredSavesDb, EveryDeclaredSaveOfSynclibIsDriven)
{
    vq::test::expectEveryDeclaredSaveDriven(QStringLiteral("src/synclib/"));
}

} // namespace
