#pragma once

// Owner-drawn controls on a real window system, written once and run on every
// backend, as the dialog behaviour suite is:
//
//   INSTANTIATE_TEST_SUITE_P(Qt, OwnerDrawTest, ::testing::Values(&Harness), HarnessName);

#include "DialogBehaviourTest.h"

#include <functional>

class DrawingDialog;

class OwnerDrawTest : public ::testing::TestWithParam<HarnessAccessor> {
protected:
    void SetUp() override;

    // Turns the event loop until `condition` holds; false when it never does.
    bool WaitFor(const std::function<bool()>& condition);
    void WithDialog(DrawingDialog& dialog, const std::function<void(HWND drawing)>& check);

    BackendHarness* m_harness = nullptr;
    WindowBackend* m_backend = nullptr;
};
