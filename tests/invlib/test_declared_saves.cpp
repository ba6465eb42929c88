// Every dialog of this library that declares a save is driven through every answer at its close.
#include "support/DeclaredSaves.h"
#include "support/UiHarness.h"

namespace {

class DeclaredSavesDb : public vq::test::UiDbTest {};

TEST_F(DeclaredSavesDb, EveryDeclaredSaveOfTheLibraryIsDriven)
{
    vq::test::expectEveryDeclaredSaveDriven(QStringLiteral("src/invlib/"));
}

} // namespace
