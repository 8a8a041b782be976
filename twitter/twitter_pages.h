#pragma once

#include <optional>
#include <string>
#include <vector>

// The answers of the Twitter server turned into the small HTML pages the
// Twitter window shows, and the sign-in answer read.
namespace twitter {

class TwitterCache;

// What a page needs besides the answer file.
struct PageContext {
    TwitterCache& cache;
    // Picture addresses still to download; new ones are pushed at the back
    // and downloaded from the back.
    std::vector<std::string>& picture_queue;
    // The picture of a row's "drop into a note" arrow ("to_sticky.png").
    std::string arrow_picture;
};

// The answer file's path with ".xml" replaced by ".html".
std::string PagePathFor(const std::string& answer_path);

// The friends timeline: one row per complete status of the answer, the
// row colour flipping after every status (also a skipped one, `row_flag`
// keeps the state). The picture queue is cleared first and refilled with
// the pictures not yet cached. An answer that is missing or not XML gives
// a page with no rows. Returns the page's path, empty when it could not be
// written.
std::string WriteStatusesPage(const std::string& answer_path, PageContext& context, bool& row_flag);

// The user's own latest status: one white row when the answer has it.
std::string WriteUserPage(const std::string& answer_path, PageContext& context);

// A row of a page (the row attribute is written as given).
std::string PageRow(const std::string& row_attribute, const std::string& status_text,
                    const std::string& arrow_picture, const std::string& picture_path,
                    const std::string& screen_name);

struct SignedInUser {
    std::string name;
    std::string screen_name;
    std::string id;
};

// The answer of the credentials check: the user when it has a screen name,
// a name and an id; nothing when the file is missing or lacks any.
std::optional<SignedInUser> ReadSignInAnswer(const std::string& answer_path);

}  // namespace twitter
