// A helper process that a test starts runs until the test closes its standard input.
#pragma once

namespace StandardInput {

// Quits the application once standard input is closed (or fails).
void quitWhenClosed();

} // namespace StandardInput
