// The Twitter server's answers: any bytes as an answer file turned into the
// timeline page, the user's page and the sign-in answer. No text of the
// answer may become markup of a page, and a picture is only ever given a
// plain file name in the cache folder.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "twitter/twitter_cache.h"
#include "twitter/twitter_pages.h"

namespace {

// The tags the page writer itself writes; anything else is markup that came
// from the answer.
bool IsPageTag(std::string_view rest) {
    static const char* const kTags[] = {
        "html>",  "/html>",    "head>",  "/head>",  "meta ", "body>", "/body>",
        "table>", "/table>",   "tbody>", "/tbody>", "tr ",   "/tr>",  "td>",
        "/td>",   "a href=\"", "/a>",    "img ",    "b>",    "/b>",   "BR>"};
    for (const char* tag : kTags) {
        if (rest.substr(0, std::strlen(tag)) == tag) {
            return true;
        }
    }
    return false;
}

// Walks the page as a browser would split it into text and tags: every tag
// is one of the writer's, no text holds ">", and no quoted value holds "<"
// or ">", which escaped answer text never does.
void CheckPage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz::Require(!page.empty(), "the page is written");
    enum class State { text, tag, quoted } state = State::text;
    for (size_t i = 0; i < page.size(); ++i) {
        const char c = page[i];
        switch (state) {
            case State::text:
                fuzz::Require(c != '>', "no text of the page holds \">\"");
                if (c == '<') {
                    fuzz::Require(IsPageTag(std::string_view(page).substr(i + 1)),
                                  "every tag of the page is the writer's own");
                    state = State::tag;
                }
                break;
            case State::tag:
                fuzz::Require(c != '<', "no tag holds \"<\"");
                state = c == '"' ? State::quoted : c == '>' ? State::text : State::tag;
                break;
            case State::quoted:
                fuzz::Require(c != '<' && c != '>', "no quoted value holds \"<\" or \">\"");
                state = c == '"' ? State::tag : State::quoted;
                break;
        }
    }
    fuzz::Require(state == State::text, "the page ends outside any tag");
}

// A picture's local file is a plain name, of letters, digits, "-" and one
// ".", directly in the cache folder.
void CheckPictureFiles(const twitter::TwitterCache& cache) {
    for (const auto& [url, path] : cache.Entries()) {
        const std::filesystem::path file(path);
        fuzz::Require(file.parent_path() == cache.Folder(), "a picture lies in the cache folder");
        const std::string name = file.filename().string();
        size_t dots = 0;
        for (const char c : name) {
            dots += c == '.';
            fuzz::Require(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.',
                          "a picture's name holds letters, digits, \"-\" and \".\" only");
        }
        fuzz::Require(dots <= 1, "a picture's name has one extension at most");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::ScratchFolder() + "/twitter";
    std::filesystem::create_directories(folder);
    fuzz::EmptyFolder(folder);
    const std::string answer = folder + "/answer.xml";
    fuzz::WriteBytes(answer, fuzz::AsText(data, size));

    twitter::TwitterCache cache(folder);
    std::vector<std::string> queue;
    twitter::PageContext context{cache, queue, "to_sticky.png"};
    bool row_flag = false;
    CheckPage(twitter::WriteStatusesPage(answer, context, row_flag));
    CheckPage(twitter::WriteUserPage(answer, context));
    CheckPictureFiles(cache);
    twitter::ReadSignInAnswer(answer);
    return 0;
}
