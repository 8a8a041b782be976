#pragma once

class wxFrame;

// The program Penwick's start is measured against: a frame with a
// multi-line text control. Shows it and returns when it is drawn;
// Destroy() it after.
wxFrame* ShowBareFrame();
