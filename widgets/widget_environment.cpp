/*
 * Keeps one process-wide pointer that the setter swaps and both lookups read.
 */
#include "widgets/widget_environment.h"

namespace {
// Not owned: replacing it deletes nothing.
IWidgetEnvironment* g_environment = nullptr;
}  // namespace

IWidgetEnvironment* WidgetEnvironment() {
    return g_environment;
}

void SetWidgetEnvironment(IWidgetEnvironment* environment) {
    g_environment = environment;
}

const platform::TilePicture* CurrentMoodPicture() {
    return g_environment ? g_environment->MoodPicture() : nullptr;
}
