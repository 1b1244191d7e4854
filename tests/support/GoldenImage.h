#pragma once
// Golden screenshots: an image compared pixel for pixel with
// tests/fixtures/golden/<name>.png, our own unsmoothed rendering on the
// offscreen platform. A mismatch names the first differing pixel and writes
// the actual image to golden-actual/<name>.png in the build folder for review.
// With VEXEL_UPDATE_GOLDEN=1 in the environment the golden is written instead
// (scripts/make-golden does so); each new golden is looked at before it is
// committed.

#include <gtest/gtest.h>

#include <string>

#include "platform/Dib.h"

::testing::AssertionResult MatchesGolden(const CDib& image, const std::string& name);

// The PNG a screenshot program wrote, decoded; an empty image, and a failed
// expectation, when there is none.
CDib ReadShot(const std::string& path);

// The first pixel, row by row, where the two images differ (colour only);
// false when they are equal. Images of different sizes differ at (0, 0).
bool FirstDifference(const CDib& actual, const CDib& expected, CPoint* at);
