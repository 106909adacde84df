// The dialog behaviour, owner-drawing and owner-drawn input suites on the Qt backend.

#include "QtHarness.h"

#include "../DialogBehaviourTest.h"
#include "../OwnerDrawInputTest.h"
#include "../OwnerDrawTest.h"

namespace {

BackendHarness& Harness()
{
    return QtHarness::Get();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Qt, DialogBehaviourTest, ::testing::Values(&Harness), HarnessName);
INSTANTIATE_TEST_SUITE_P(Qt, OwnerDrawTest, ::testing::Values(&Harness), HarnessName);
INSTANTIATE_TEST_SUITE_P(Qt, OwnerDrawInputTest, ::testing::Values(&Harness), HarnessName);
