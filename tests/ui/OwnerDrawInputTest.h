#pragma once

// Owner-drawn controls that are played on, with the mouse and the keyboard,
// on a real window system, written once and run on every backend:
//
//   INSTANTIATE_TEST_SUITE_P(Qt, OwnerDrawInputTest, ::testing::Values(&Harness), HarnessName);

#include "DialogBehaviourTest.h"

#include <functional>

class BoardDialog;

class OwnerDrawInputTest : public ::testing::TestWithParam<HarnessAccessor> {
protected:
    void SetUp() override;

    // Turns the event loop until `condition` holds; false when it never does.
    bool WaitFor(const std::function<bool()>& condition);
    // Makes the dialog, shows and activates it, runs `check` once it has
    // been drawn, and destroys it again.
    void WithDialog(BoardDialog& dialog, const std::function<void()>& check);
    // Gives the focus to `window` and waits until it has it.
    bool Focus(HWND window);

    BackendHarness* m_harness = nullptr;
    WindowBackend* m_backend = nullptr;
};
