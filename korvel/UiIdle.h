#pragma once
// Lets the event loop run until nothing is left to do: posted messages,
// layout and painting, so that what the form shows is complete.

void WaitUntilIdle();
