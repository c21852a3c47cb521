// The tunedock host run as a user runs it, on a project made by "new".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace tunedock::testing {

inline ProcessResult Host(std::vector<std::string> args) {
    args.insert(args.begin(), TUNEDOCK_HOST_PATH);
    return RunProcess(args);
}

// A temporary folder holding player.tunedock, a new player's project.
class NewProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_project = m_folder / "player.tunedock";
        ASSERT_EQ(Host({"new", m_project}).exitCode, 0);
    }
    TemporaryFolder m_folder;
    std::string m_project;
};

}  // namespace tunedock::testing
