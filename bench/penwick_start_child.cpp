// Penwick, started once by the start-up benchmark: "penwick_start_child FD".
#include "penwick_start.h"
#include "platform/font_aliases.h"
#include "start_child.h"

int main(int argc, char** argv) {
    platform::StartLoadingFontAliases();  // as the program's application object does
    PenwickStart penwick;
    return RunStartChild(
        argc, argv, [&] { penwick.Open(); }, [&] { penwick.Close(); });
}
