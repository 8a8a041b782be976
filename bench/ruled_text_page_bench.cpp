// Layout speed of the ruled-paper text renderer: SetText of a 100 KB text
// (prose in paragraphs of a few hundred characters) on a page the width of
// a warning box, reported as characters laid out per second. A second case
// lays out the same amount of text as one paragraph, the worst case for
// line breaking, which measures the rest of the paragraph at every cut.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <string>

#include "text/ruled_text_page.h"

namespace {

// About `bytes` characters of prose: sentences with accented letters,
// tabs now and then, and a line feed after every few sentences (or none).
wxString MakeText(size_t bytes, bool paragraphs) {
    static const char* const kSentences[] = {
        "The lighthouse keeper wrote every evening, whatever the weather. ",
        "Her caf\xC3\xA9 notes were na\xC3\xAFve at first, then sharper. ",
        "\tA tab opens this one, as some writers still like. ",
        "Twenty-three gulls sat on the rail and watched the boat come in. ",
        "It cost 5 \xE2\x82\xAC and a long walk back over the dunes. ",
        "Nothing happened for a while; then everything did, all at once. ",
    };
    std::string text;
    for (size_t i = 0; text.size() < bytes; ++i) {
        text += kSentences[i % 6];
        if (paragraphs && i % 7 == 6) {
            text += "\n";
        }
    }
    return wxString::FromUTF8(text);
}

void LayOut(benchmark::State& state, bool paragraphs) {
    const wxString text = MakeText(100 * 1024, paragraphs);
    RuledTextPage page(nullptr, "Verdana", 20, 400, 400);
    for (auto _ : state) {
        page.SetText(text);
        benchmark::DoNotOptimize(page.TotalLines());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.length()));
    state.counters["lines"] = page.TotalLines();
}

void BM_SetText100KB(benchmark::State& state) {
    LayOut(state, true);
}
void BM_SetText100KBOneParagraph(benchmark::State& state) {
    LayOut(state, false);
}

BENCHMARK(BM_SetText100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetText100KBOneParagraph)->Unit(benchmark::kMillisecond);

}  // namespace
