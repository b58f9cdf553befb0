// Start of the toolkit and the exit handler with its two error screens.
#pragma once

void InitToolkit();
// Runs once at the end with the exit code: the operator screen for 255, the
// run-time error screen for any other code but 0; then the saved text attribute.
void ExitHandler(int exitCode, unsigned address);
