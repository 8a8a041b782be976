#pragma once

// Runs the toolkit until it has nothing left to do: every pending event
// handled, every window drawn, and closed windows deleted.
void DrainEvents();
