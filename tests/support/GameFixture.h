// A game started for one test, standing at the start with its first view at rest, and
// quit with Escape at the end, which must end it cleanly with code 0.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/Picture.h"

namespace hofwelt::test {

class GameFixture : public ::testing::Test {
 protected:
  // `environment`: "NAME=value" entries for the game, beside the test's own.
  explicit GameFixture(std::vector<std::string> environment = {});

  void SetUp() override;
  void TearDown() override;

  // Called once the window shows its first picture, before the view comes to rest.
  virtual void firstFrameShown() {}

  // Quits with Escape now and checks the end; the tear-down then leaves the game be.
  void quit();

  // Saves what the window shows as build/screenshots/<name>.png and returns it.
  Picture capture(const std::string& name);

  // Captures the window under `name` after each presented frame until it shows what
  // `shown` looks for, and returns that picture; empty after the timeout.
  Picture waitUntilShown(const std::string& name, const std::function<bool(const Picture&)>& shown,
                         std::chrono::seconds timeout = std::chrono::seconds(30));

  GameProcess game;

 private:
  bool ended = false;
};

}  // namespace hofwelt::test
