// Reading speed of XmlElement next to libxml2's own parser on a large notes
// file, so the forgiving reader's cost stays visible. Both build and free a
// whole tree per iteration.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <string>

#include "settings/xml_element.h"

namespace {

// A desk file as libxml2's writer produces it (one line after the
// declaration), with texts that need escaping and accented letters. Only
// XML's own entities appear, so libxml2 accepts the file.
std::string MakeNotesFile(int items) {
    static const char* const kTexts[] = {
        "Call the printer about the proofs",
        "Chapter 3: &quot;The lighthouse&quot; &amp; the storm &lt;draft&gt;",
        "Caf\xC3\xA9 scene needs more light.&#10;Move it before the letter?",
        "",
        "Ideas: r\xC3\xA9sum\xC3\xA9, na\xC3\xAFve, fa\xC3\xA7"
        "ade &#8212; 50% done",
        "Don&apos;t forget: M\xC3\xBCller&apos;s notes &amp; the map",
    };
    static const char* const kColours[] = {"yellow", "blue", "green", "purple", "pink", "orange"};
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<notes>";
    char buffer[512];
    for (int i = 0; i < items; ++i) {
        const double x = 0.05 + (i % 97) * 0.731;
        const double y = 1.5 + (i % 53) * 0.417;
        if (i % 4 == 3) {
            std::snprintf(buffer, sizeof buffer,
                          "<Photo x=\"%g\" y=\"%g\" text=\"\" zoom=\"%f\" ox=\"%d\" oy=\"%d\" "
                          "dir=\"pic_%d.pic\"/>",
                          x, y, 1.0 + (i % 7) * 0.125, i % 40 - 20, i % 30 - 15, i);
        } else {
            std::snprintf(buffer, sizeof buffer,
                          "<Sticky x=\"%g\" y=\"%g\" text=\"%s\" colour=\"%s\" scratched=\"%d\"/>",
                          x, y, kTexts[i % 6], kColours[i % 6], i % 8);
        }
        xml += buffer;
    }
    xml += "</notes>\n";
    return xml;
}

const std::string& NotesFile() {
    static const std::string file = MakeNotesFile(20000);
    return file;
}

// libxml2 runs first: its speed drops to less than half when it runs on the
// heap another parser has just churned through, while XmlElement's barely
// moves either way. Run either one alone with --benchmark_filter.
void BM_Libxml2ReadMemory(benchmark::State& state) {
    const std::string& file = NotesFile();
    xmlInitParser();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(file.data(), static_cast<int>(file.size()), "notes.xml",
                                      nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        if (doc == nullptr) {
            state.SkipWithError("libxml2 rejected the generated file");
            break;
        }
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
    state.SetLabel(std::to_string(file.size() / 1024) + " KiB");
}
BENCHMARK(BM_Libxml2ReadMemory)->Unit(benchmark::kMillisecond);

void BM_XmlElement(benchmark::State& state) {
    const std::string& file = NotesFile();
    {
        XmlElement check("top_root", std::string_view(file));
        const XmlElement* declaration = check.Child("?xml");
        if (declaration == nullptr || declaration->Child("notes") == nullptr) {
            state.SkipWithError("XmlElement did not find the notes");
            return;
        }
    }
    for (auto _ : state) {
        XmlElement root("top_root", std::string_view(file));
        benchmark::DoNotOptimize(root.Child("?xml"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
    state.SetLabel(std::to_string(file.size() / 1024) + " KiB");
}
BENCHMARK(BM_XmlElement)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
