// Penwick, started once by the start-up benchmark: "penwick_start_child FD".
#include "penwick_start.h"
#include "start_child.h"

int main(int argc, char** argv) {
    PenwickStart penwick;
    return RunStartChild(
        argc, argv, [&] { penwick.Open(); }, [&] { penwick.Close(); });
}
